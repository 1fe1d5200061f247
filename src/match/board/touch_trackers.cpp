/*
 * Turns pointer events on piece and panel views into swipes and clicks for the game rules. A press
 * stores its cell in the shared dragOrigin and raises isBeingDragged. While that flag is up, the
 * pressed tracker looks for the view under the finger at each move and calls OnPointerEnter on it,
 * where the swipe is checked and handed to the game manager. That check lowers the flag, so one
 * press yields at most one swipe.
 */
#include "match/board/touch_trackers.h"

#include <optional>

#include "match/board/board.h"
#include "match/board/qrv_relay.h"
#include "match/board/qrv_utils.h"
#include "match/effects/effect_manager.h"
#include "match/elements/element_pieces.h"
#include "match/engine/game_manager.h"
#include "runtime/core/describe.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/object.h"
#include "runtime/input/picking.h"

RT_DESCRIBE(PieceTracker, rt::Component) {}
RT_DESCRIBE(PanelTracker, rt::Component) {}
namespace {
// The facing of a default tile's second arrow, written by name in its template.
const rt::EnumCodec<QRV_DIRECTION>& DirectionCodec() {
  static const rt::EnumCodec<QRV_DIRECTION> codec({{QRV_DIRECTION::NONE, "NONE"},
                                                   {QRV_DIRECTION::UP, "UP"},
                                                   {QRV_DIRECTION::UPRIGHT, "UPRIGHT"},
                                                   {QRV_DIRECTION::RIGHT, "RIGHT"},
                                                   {QRV_DIRECTION::DOWNRIGHT, "DOWNRIGHT"},
                                                   {QRV_DIRECTION::DOWN, "DOWN"},
                                                   {QRV_DIRECTION::DOWNLEFT, "DOWNLEFT"},
                                                   {QRV_DIRECTION::LEFT, "LEFT"},
                                                   {QRV_DIRECTION::UPLEFT, "UPLEFT"}});
  return codec;
}
}  // namespace

RT_DESCRIBE(DefaultPanel, Panel) {
  d.Field("directionImage2", &DefaultPanel::directionImage2);
  d.Field("spriteRenderer2", &DefaultPanel::spriteRenderer2);
  d.Field("direction2", &DefaultPanel::direction2, DirectionCodec());
}

Point PieceTracker::dragOrigin{0, 0};
bool PieceTracker::isBeingDragged = false;

namespace {

// Null without a game manager, so a non-null cell also proves that GM can be used.
Board* CellAt(Point pt) { return QRVUtils::GM != nullptr ? QRVUtils::GM->Item(pt) : nullptr; }

// A penguin is never swiped, nor swiped onto.
bool HoldsPenguin(Point pt) {
  const Board* bd = CellAt(pt);
  return bd != nullptr && bd->PD() != nullptr && bd->PD()->Is<PenguinPiece>();
}

// The piece view under a pixel of the game area, as a press there would pick it.
PieceTracker* TrackerUnder(const glm::vec2& pixel) {
  std::optional<rt::PickHit> hit = rt::Picking::Pick(pixel);
  // The picked object may be a child of the piece view, so the search climbs the parents to the
  // nearest active tracker. A miss starts at null and answers null.
  for (rt::Object* o = hit ? hit->object : nullptr; o != nullptr; o = o->Parent())
    if (auto* tracker = o->Get<PieceTracker>(); tracker != nullptr && tracker->IsActiveAndEnabled())
      return tracker;
  return nullptr;
}

}  // namespace

void PieceTracker::OnPointerDown(const rt::PointerEventData& /*e*/) {
  if (HoldsPenguin(PT)) {
    // The flag is shared, so one left up by an earlier press would let this press drag from the
    // old origin.
    isBeingDragged = false;
    return;
  }
  dragOrigin = PT;
  isBeingDragged = true;
  if (EffectManager::ins != nullptr) {
    if (const Board* bd = CellAt(PT)) EffectManager::ins->ShowTouchEffect(bd->Position());
  }
}

void PieceTracker::OnPointerEnter(const rt::PointerEventData& /*e*/) {
  // A penguin under the finger leaves the flag as it is, so the same press can still move on to
  // another neighbour.
  if (HoldsPenguin(dragOrigin) || HoldsPenguin(PT)) return;
  if (!isBeingDragged || dragOrigin == PT) return;
  const Board* origin = CellAt(dragOrigin);
  Board* here = CellAt(PT);
  if (origin != nullptr && here != nullptr) {
    // The target must be in the origin's own neighbour list. A fast finger that skips to a cell
    // outside it finds no match and makes no move.
    for (const Board* neighbour : origin->Neighbours()) {
      if (neighbour == here) {
        QRVUtils::GM->DragFromHere(dragOrigin, PT);
        break;
      }
    }
  }
  // Lowered even when no neighbour matched: the first other cell reached decides the swipe, and
  // the player must press again.
  isBeingDragged = false;
}

void PieceTracker::OnPointerUp(const rt::PointerEventData& /*e*/) { isBeingDragged = false; }

bool PieceTracker::OnDragBegin(const rt::PointerEventData& e) {
  if (!isBeingDragged) return false;
  // The move that began the drag may already be over a neighbour, so it is handled at once. The
  // swipe can then be over before true is returned, and later OnDrag calls stop at their first
  // test.
  OnDrag(e);
  return true;
}

void PieceTracker::OnDrag(const rt::PointerEventData& e) {
  if (!isBeingDragged) return;
  if (PieceTracker* under = TrackerUnder(e.position); under != nullptr && under != this)
    under->OnPointerEnter(e);
}

void PieceTracker::OnDragEnd(const rt::PointerEventData& /*e*/) {}

void PieceTracker::OnPointerTap(const rt::PointerEventData& /*e*/) {
  // Lowered before the click goes out, so its listeners find no swipe under way.
  isBeingDragged = false;
  QRVRelay::FireOnClickPiece(PT);
}

void PanelTracker::OnEnable() { QRVUtils::autoScale(Obj()); }

void PanelTracker::OnPointerTap(const rt::PointerEventData& /*e*/) { QRVRelay::FireOnClickPanel(PT); }

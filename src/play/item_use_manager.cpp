/*
 * Turns pointer input into booster uses on board cells. Update asks the overlay which booster is
 * in hand and runs the one matching handler, which picks the object under the pointer, climbs to
 * its tracker and tests the cell. An accepted cell goes straight to the overlay for the hammer,
 * into the static pick list for the lollipop, or into dragPoints for the powder. Lollipop and
 * powder picks are marked with stars through the EffectManager, and CleanSpinstarList clears them
 * when the picks are dropped or used. The overlay is told of a use only once a target is settled,
 * and for the lollipop only after the swap animation ends.
 */
#include "play/item_use_manager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>

#include "app/debugger.h"
#include "app/sound/kx_sound_helper.h"
#include "data/model.h"
#include "match/board/board.h"
#include "match/board/board_panel.h"
#include "match/board/game_piece.h"
#include "match/board/panel.h"
#include "match/board/qrv_utils.h"
#include "match/board/touch_trackers.h"
#include "match/effects/effect_manager.h"
#include "match/elements/element_pieces.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "play/item_button.h"
#include "play/play_overlay_handler.h"
#include "play/tutorial_hooks.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/input/input.h"
#include "runtime/input/picking.h"
#include "runtime/tween/tween.h"

using Kestrune::Diagnostics::Debugger;

RT_DESCRIBE(ItemUseManager, rt::Component) {
  d.Field("playOverlayHandler", &ItemUseManager::playOverlayHandler);
}

namespace {

// One list shared by all instances, which lets the static RemoveColorSwitcher empty it without a
// component at hand.
std::vector<Point>& Switcher() {
  static std::vector<Point> picks;
  return picks;
}

/// Views the powder and the hammer leave alone, by their object name.
constexpr std::array<const char*, 14> kRefusedNames{"SINKER_1",
                                                    "SINKER_2",
                                                    "SINKER_3",
                                                    "SINKER_4",
                                                    "SINKER_5",
                                                    "BOSS_PANEL",
                                                    "INCREASER_CREATOR",
                                                    "COLORPIE5",
                                                    "COLORPIE6",
                                                    "EMPTYPANEL",
                                                    "CHANGER_TO_NORMALBLOCK",
                                                    "JAMJAR",
                                                    "INVISIBLE_PANEL",
                                                    "INVISIBLE_OBSTACLE_PANEL"};

/// Creator panels: what they make may be hit, never the creator itself.
constexpr std::array<PANELTYPE, 9> kRefusedCreators{PANELTYPE::INCREASER_CREATOR,
                                                    PANELTYPE::MOVEBOMB_CREATOR,
                                                    PANELTYPE::BLOCKER_CREATOR,
                                                    PANELTYPE::SINKER_CREATOR,
                                                    PANELTYPE::BLOCKER_N_MOVEBOMB_CREATOR,
                                                    PANELTYPE::SINKER_N_MOVEBOMB_CREATOR,
                                                    PANELTYPE::SINKER_N_BLOCKER_CREATOR,
                                                    PANELTYPE::FIXED_BLOCK_CREATOR,
                                                    PANELTYPE::SPECIFIC_BLOCK_CREATOR_PANEL};

/// The first collider under the pointer.
rt::Object* Touched() {
  // Only the first hit counts: when it is refused, nothing behind it is tried.
  auto hit = rt::Picking::Pick(rt::Input::PointerPosition());
  return hit ? hit->object : nullptr;
}

template <class T>
T* FindUp(rt::Object* o) {
  // Starts at the touched object itself, so a collider on a child still finds the tracker on its
  // parent. A null start gives null, which lets callers pass Touched() unchecked.
  for (; o; o = o->Parent())
    if (T* c = o->Get<T>()) return c;
  return nullptr;
}

// False also when there is no game manager or no board at the point, so a true result tells
// callers that both exist.
bool IsStableCell(Point pt) {
  GameManager* gm = QRVUtils::GM;
  Board* bd = gm ? gm->Item(pt) : nullptr;
  return bd && bd->IsStable();
}

// The name tested is that of the tracker's object, not of the child that was touched.
std::optional<Point> AcceptPiece(rt::Object* touched) {
  auto* tracker = FindUp<PieceTracker>(touched);
  if (!tracker || !ItemUseManager::IsAvailableMysticPowder(tracker->Obj().Name())) return std::nullopt;
  if (!IsStableCell(tracker->PT)) return std::nullopt;
  return tracker->PT;
}

std::optional<Point> AcceptPanel(rt::Object* touched) {
  auto* tracker = FindUp<PanelTracker>(touched);
  if (!tracker) return std::nullopt;
  // The creator test needs a Panel on the tracker's own object; without one, only the name and the
  // stable cell decide.
  if (auto* view = tracker->Obj().Get<Panel>();
      view && std::ranges::find(kRefusedCreators, view->myPanelType) != kRefusedCreators.end())
    return std::nullopt;
  if (!ItemUseManager::IsAvailableMysticPowder(tracker->Obj().Name()) || !IsStableCell(tracker->PT))
    return std::nullopt;
  return tracker->PT;
}

/// The piece test first, the panel test only when it fails.
std::optional<Point> AcceptTarget(rt::Object* touched) {
  if (auto pt = AcceptPiece(touched)) return pt;
  return AcceptPanel(touched);
}

// Compares cells only and skips the name and creator tests, so a lesson may spotlight a target
// that AcceptTarget would refuse.
bool TrackerAt(rt::Object* touched, Point cell) {
  if (auto* piece = FindUp<PieceTracker>(touched); piece && piece->PT == cell) return true;
  auto* panel = FindUp<PanelTracker>(touched);
  return panel && panel->PT == cell;
}

/// The lollipop lesson's two cells.
constexpr Point kLessonFirstPick{2, 4};
constexpr Point kLessonLaterPick{4, 3};

}  // namespace

const std::vector<Point>& ItemUseManager::ColorSwitcher() { return Switcher(); }

void ItemUseManager::Update() {
  PlayOverlayHandler* overlay = playOverlayHandler.Get();
  if (!overlay) return;
  // Boosters without a case here need no polling, so they fall through to default.
  switch (overlay->Equipment()) {
    case GAME_ITEM::MYSTIC_POWDER:
      UpdateMysticPowder();
      break;
    case GAME_ITEM::CHANGE_LOLLIPOP:
      UpdateChangeLollipop();
      break;
    case GAME_ITEM::HAMMER:
      UpdateHammer();
      break;
    default:
      break;
  }
}

void ItemUseManager::UpdateHammer() {
  // A quick click (a press and its release within one step, as a mouse or a quick finger makes)
  // strikes as a held press does; only the release of a longer press is left alone.
  const bool held = rt::Input::IsHeld() && !rt::Input::WasReleased();
  // On the release step of a longer press, held is false because of WasReleased and clicked is
  // false because WasPressed is not set, so nothing is struck. With press and release in one step,
  // held is false but clicked is true.
  const bool clicked = rt::Input::WasPressed() && rt::Input::WasReleased();
  if (!held && !clicked) return;
  rt::Object* touched = Touched();
  if (!touched) return;
  std::optional<Point> cell;
  if (TutorialHooks::IsActive()) {
    // The lesson's spotlight is the one cell the hammer may strike.
    if (auto spot = TutorialHooks::SpotlightCell(); spot && TrackerAt(touched, *spot) && IsStableCell(*spot))
      cell = *spot;
  } else {
    cell = AcceptTarget(touched);
  }
  if (!cell) return;
  // Update has already returned when the overlay is missing; a direct caller must make sure it is
  // set.
  PlayOverlayHandler* overlay = playOverlayHandler.Get();
  overlay->UseHammer(*cell);
  // Putting the booster away stops a pointer that stays down from striking again on the next
  // frame.
  overlay->ResetToggleItem();
}

void ItemUseManager::UpdateChangeLollipop() {
  if (!rt::Input::WasPressed()) return;
  auto* tracker = FindUp<PieceTracker>(Touched());
  if (!tracker || !IsStableCell(tracker->PT)) return;
  GameManager* gm = QRVUtils::GM;
  // IsStableCell has just shown that the manager and this board exist.
  Board* bd = gm->Item(tracker->PT);
  if (bd->PD() && bd->PD()->Is<PenguinPiece>()) return;
  if (TutorialHooks::IsActive()) {
    // The wanted cell follows from the list: (2, 4) while it is empty, (4, 3) after that. A second
    // press on (2, 4) is therefore refused, and the lesson's first pick cannot be undone.
    const Point wanted = Switcher().empty() ? kLessonFirstPick : kLessonLaterPick;
    if (!(tracker->PT == wanted)) return;
  }
  PositionSwitcher(tracker->PT);
}

// Between calls the list holds at most one pick. Picking A gives [A]; A again gives []; B instead
// gives [A, B], which starts the swap and leaves [] again.
void ItemUseManager::PositionSwitcher(Point pt) {
  std::vector<Point>& picks = Switcher();
  if (auto it = std::ranges::find(picks, pt); it != picks.end()) {
    picks.erase(it);
    // The unpicked cell was the only one held, so clearing all stars removes just its own.
    if (EffectManager* fx = EffectManager::ins) fx->CleanSpinstarList();
    return;
  }
  if (picks.size() < 2) {
    GameManager* gm = QRVUtils::GM;
    if (EffectManager* fx = EffectManager::ins; fx && gm && gm->Item(pt))
      fx->ShowContinueSpinstar(gm->Item(pt)->Position());
    picks.push_back(pt);
  }
  if (picks.size() == 2) {
    const Point a = picks[0];
    const Point b = picks[1];
    SwapPiece(a, b);
    // The picks are dropped as soon as the swap starts, not when it ends; SwapPiece has its own
    // copies of both points.
    RemoveColorSwitcher();
  }
}

void ItemUseManager::SwapPiece(Point ptA, Point ptB) {
  KXSoundHelper::Play("blockchange");
  GameManager* gm = QRVUtils::GM;
  Board* a = gm ? gm->Item(ptA) : nullptr;
  Board* b = gm ? gm->Item(ptB) : nullptr;
  // Both cells need a board, a piece and a view for that piece, since the tweens below use all
  // three.
  const bool pieces = a && b && a->Piece() && b->Piece() && a->Piece()->GO() && b->Piece()->GO();
  Debugger::Assert(pieces,
                   "GameManager.SwapPiece error ViewLV." +
                       std::to_string(gm && gm->CurrentLevel() ? gm->CurrentLevel()->ViewIndex() : -1));
  if (!pieces) return;
  // Both cells leave STABLE for the length of the move, and the completion sets them back.
  a->SetState(Board::STATE::SWAP);
  b->SetState(Board::STATE::SWAP);
  rt::Ref<rt::Object> viewA = a->Piece()->GO();
  rt::Ref<rt::Object> viewB = b->Piece()->GO();
  rt::Tween seq = rt::tween::Sequence();
  // Both moves are inserted at time 0, so they run together and not one after the other. Only the
  // views move here; the boards keep their pieces until the completion.
  seq.Insert(0.0f, viewA->MoveTo(b->Position(), gm->switchSpeed));
  seq.Insert(0.0f, viewB->MoveTo(a->Position(), gm->switchSpeed));
  seq.OnComplete([gm, ptA, ptB, overlay = playOverlayHandler] {
    // The level may have been replaced during the move. The captured manager is compared with the
    // current one before it is used, and the swap is dropped if they differ.
    if (QRVUtils::GM != gm) return;
    Board* a = gm->Item(ptA);
    Board* b = gm->Item(ptB);
    a->SetState(Board::STATE::STABLE);
    b->SetState(Board::STATE::STABLE);
    // Both pieces are held before either board is written; otherwise the first SetPiece would
    // overwrite the piece that the second one needs.
    std::shared_ptr<GamePiece> pa = a->Piece();
    std::shared_ptr<GamePiece> pb = b->Piece();
    a->SetPiece(pb);
    b->SetPiece(pa);
    a->IsNeedMatchCheck = true;
    b->IsNeedMatchCheck = true;
    // The lollipop is spent last, once the pieces have really changed places.
    if (PlayOverlayHandler* o = overlay.Get()) o->UseChangeLollipop();
  });
  seq.SetTarget(this).Play();
}

void ItemUseManager::RemoveColorSwitcher() {
  if (EffectManager* fx = EffectManager::ins) fx->CleanSpinstarList();
  Switcher() = {};
}

// Each frame samples one point, so cells that a fast drag jumps over between two frames are not
// added.
void ItemUseManager::UpdateMysticPowder() {
  if (rt::Input::WasPressed()) {
    // The drag starts on the pressed cell, so that a tap dusts the one cell under it whether its
    // release comes in the same step (a quick click) or in a later one.
    ResetDragPoints();
    if (auto cell = AcceptTarget(Touched())) AddDragPoint(*cell);
    if (rt::Input::WasReleased()) EndDrag();
    return;
  }
  // The release step ends the drag without picking, so the cell under the pointer at that moment
  // is not added.
  if (rt::Input::WasReleased()) {
    EndDrag();
    return;
  }
  if (!rt::Input::IsHeld()) return;
  rt::Object* touched = Touched();
  if (!touched) return;
  // Dragging back onto the button named "CandyShovel" cancels: the points are dropped before
  // EndDrag could use them, and the booster is put away.
  if (auto* button = FindUp<ItemButton>(touched); button && button->Obj().Name() == "CandyShovel") {
    ResetDragPoints();
    if (PlayOverlayHandler* overlay = playOverlayHandler.Get()) overlay->ResetToggleItem();
    return;
  }
  if (auto cell = AcceptTarget(touched)) AddDragPoint(*cell);
}

// Empties the list only; the stars are cleared in EndDrag.
void ItemUseManager::ResetDragPoints() { dragPoints = {}; }

void ItemUseManager::AddDragPoint(Point pt) {
  GameManager* gm = QRVUtils::GM;
  Board* bd = gm ? gm->Item(pt) : nullptr;
  if (!bd || (bd->PND() && bd->PND()->Is<EmptyPanel>())) return;
  // A cell crossed twice counts once. After five cells further ones are ignored, but the drag goes
  // on and the first five stay.
  if (std::ranges::find(dragPoints, pt) != dragPoints.end() || dragPoints.size() >= kMaxDragPoints) return;
  if (EffectManager* fx = EffectManager::ins) fx->ShowContinueSpinstar(bd->Position());
  dragPoints.push_back(pt);
}

void ItemUseManager::EndDrag() {
  if (EffectManager* fx = EffectManager::ins) fx->CleanSpinstarList();
  // A drag that gathered no cell spends nothing.
  if (!dragPoints.empty())
    if (PlayOverlayHandler* overlay = playOverlayHandler.Get()) overlay->UseMysticPowder(dragPoints);
  // Emptied only after the overlay has been handed the list.
  dragPoints = {};
}

bool ItemUseManager::IsAvailableMysticPowder(std::string_view objName) {
  std::string upper(objName);
  // The cast to unsigned char matters: toupper is undefined for negative values, which a plain
  // char may hold. Whole names are compared, so "JamJar" is refused while "JAMJAR_2" passes.
  std::ranges::transform(upper, upper.begin(),
                         [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return std::ranges::none_of(kRefusedNames, [&](const char* refused) { return upper == refused; });
}

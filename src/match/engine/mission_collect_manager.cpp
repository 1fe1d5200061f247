// Goal counting: each collection raises the engine's counter at once and sends a goal icon from the
// board to its slot; the slot learns the new remaining count when the icon arrives.
#include "match/engine/mission_collect_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>

#include "app/debugger.h"
#include "app/pool/kx_pool.h"
#include "app/sound/kx_sound_helper.h"
#include "data/model.h"
#include "match/board/board.h"
#include "match/board/piece_images.h"
#include "match/board/qrv_relay.h"
#include "match/board/qrv_utils.h"
#include "match/effects/effect_manager.h"
#include "match/elements/blocker_pieces.h"
#include "match/elements/element_views.h"
#include "match/engine/game_manager.h"
#include "match/engine/goal_targets.h"
#include "match/engine/mission.h"
#include "match/pieces/treasure_pieces.h"
#include "runtime/core/describe.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/tween/tween.h"

using goal_targets::At;
using Kestrune::Diagnostics::Debugger;

RT_DESCRIBE(MissionCollectManager, rt::Component) {}

// Starts empty until a handler is installed. Fly and CollectPuzzle test for that before calling,
// since calling an empty std::function throws.
MissionCollectManager::AnimateMissionItem MissionCollectManager::MissionCollecting;

namespace {

MissionCollectManager* gInstance = nullptr;
// Raised by every level set-up: an icon still flying for an earlier attempt shows nothing.
uint64_t gAttempt = 0;

constexpr const char* kIconTemplate = "GainedMissionItem2";
// Name of a child object inside the pooled icon. Icons without that child are accepted, and
// SetCoating leaves them as they are.
constexpr const char* kCoating = "Fonduechoco";
// Sinker icons are drawn in front of the board and pop three quarters of a cell along the fall.
constexpr float kSinkerFrontZ = 11.0f;
constexpr float kSinkerPopCells = -0.75f;
constexpr float kSinkerPopSeconds = 0.3f;
constexpr glm::vec3 kSinkerPopScale{0.5f, 0.5f, 1.0f};
constexpr int32_t kPieMinColors = 4;
constexpr int32_t kColorKinds = kColorCount;

// The characters go through unsigned char because toupper is undefined for negative values other
// than EOF, which a plain char may hold for non-ASCII bytes. Lower does the same. CollectBlock
// relies on this to turn "block_red" into the slot name "BLOCK_RED".
std::string Upper(std::string_view text) {
  std::string out(text);
  std::ranges::transform(out, out.begin(),
                         [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return out;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  std::ranges::transform(out, out.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

void SetCoating(rt::Object& icon, bool shown) {
  if (rt::Object* coating = icon.Find(kCoating)) coating->SetActive(shown);
}

/// A fresh goal icon showing `sprite` at `position`, fitted to a cell; null when the pool has none.
rt::Object* TakeIcon(const std::string& sprite, glm::vec3 position) {
  rt::Object* icon = KXPool::GetItem(kIconTemplate);
  if (!icon) return nullptr;
  // Pooled icons come back in the state of their last use. A sinker flight leaves its coating
  // switched on, so without this line the next goal icon could appear coated.
  SetCoating(*icon, false);
  if (auto* renderer = icon->Get<rt::SpriteRenderer>()) renderer->SetSprite(sprite);
  icon->SetPosition(position);
  QRVUtils::autoScale(*icon);
  return icon;
}

/// Runs `onArrive` only if no level was set up since the collection.
Callback ForThisAttempt(Callback onArrive) {
  // The attempt number is copied when the flight is requested and compared when it lands. A flight
  // begun in attempt 3 does nothing once CancelPending has moved the number to 4. An empty
  // callback is skipped too.
  return [attempt = gAttempt, onArrive = std::move(onArrive)] {
    if (attempt == gAttempt && onArrive) onArrive();
  };
}

/// Hands the icon to the overlay's flight; without one installed the icon goes back and the slot
/// is never told (the counters are right all the same).
void Fly(rt::Object* icon, const std::string& mode, Callback onArrive) {
  // With no icon the arrival callback is dropped, so the slot misses this step. Where the callback
  // carries a remaining count, that count is absolute and not a difference, so the next arrival
  // brings the slot up to date: a lost 4 is put right by the following 3.
  if (!icon) return;
  if (!MissionCollectManager::MissionCollecting) {
    KXPool::Abandon(icon);
    return;
  }
  MissionCollectManager::MissionCollecting(*icon, mode, ForThisAttempt(std::move(onArrive)));
}

glm::vec3 CellPosition(const Board& bd) { return bd.Position(); }

/// Counts one thing for a goal that is switched on: the counter goes up and the remaining count
/// (target - counter) is answered; nullopt when the goal is off or is already met, so that nothing
/// is shown.
std::optional<int32_t> Count(bool goalOn, int32_t& counter, int32_t target) {
  // With a target of 2, the first two calls answer 1 and 0, and 0 is still shown because it
  // completes the goal. A third call raises the counter to 3 and answers nullopt. The counter is
  // therefore not capped at the target, and code that reads it must expect larger values. While
  // the goal is off, the counter stays untouched.
  if (!goalOn) return std::nullopt;
  ++counter;
  const int32_t remain = target - counter;
  if (remain < 0) return std::nullopt;
  return remain;
}

}  // namespace

MissionCollectManager* MissionCollectManager::ins() { return gInstance; }
void MissionCollectManager::SetIns(MissionCollectManager* instance) { gInstance = instance; }
// The component started last becomes the instance, replacing an earlier one without notice.
void MissionCollectManager::Start() { gInstance = this; }
void MissionCollectManager::OnDestroy() {
  // The check matters when a new manager has started before the old one is destroyed: the old one
  // must not clear the pointer that now belongs to its successor.
  if (gInstance == this) gInstance = nullptr;
}
// The flying icons themselves are not touched. Only the number they were stamped with goes out of
// date, which is enough for the wrapped callbacks to do nothing on arrival.
void MissionCollectManager::CancelPending() { ++gAttempt; }
GameManager* MissionCollectManager::GM() const { return QRVUtils::GM; }

// Count and fly ------------------------------------------------------------------------------------

void MissionCollectManager::CollectBlocker(rt::Object* view, PieceDefinition& pd, Point cell) {
  // The goal switch is tested before counting, which is why Count is passed true. The hub hears
  // the new remaining count at once, and the display event follows when the icon lands. If the
  // cell cannot be found, the blocker is still counted and announced, but nothing flies.
  GameManager* gm = GM();
  const Data::Level* lv = gm ? gm->CurrentLevel() : nullptr;
  auto* blocker = dynamic_cast<BlockerPiece*>(&pd);
  if (!lv || !lv->isClearBlockerGame || !blocker) return;
  const BLOCKER_TYPE kind = blocker->BlockerType();
  const auto index = static_cast<size_t>(kind);
  // The kind is used as an array index, so a value beyond the counters is ignored here instead of
  // writing outside them.
  if (index >= gm->BlockerCounts.size()) return;
  auto remain = Count(true, gm->BlockerCounts[index], At(lv->blockers, index));
  if (!remain) return;
  QRVRelay::FireOnCollectBlocker(kind, *remain);
  if (Board* bd = gm->Item(cell)) AnimateGainBlocker(view, *bd, pd, kind, *remain);
}

void MissionCollectManager::AnimateGainBlocker(rt::Object* /*view*/, Board& cell, PieceDefinition& /*pd*/,
                                               BLOCKER_TYPE type, int32_t remain) {
  // The blocker's picture is named after its kind in lower case, so it finds the slot of that
  // kind. It is taken from the kind, since the cell has already let go of the destroyed piece.
  Fly(TakeIcon(MissionHelper::GetBlockerSpriteName(type), CellPosition(cell)), std::string(Name(type)),
      [type, remain] { QRVRelay::FireOnCollectBlockerForDisplay(type, remain); });
}

// The hub is told once, on arrival, and not also at the moment of collection as for blockers. If
// no icon can fly, JewelMatchCounts is still right but FireOnCollectJewel is not raised for this
// piece.
void MissionCollectManager::CollectBlock(Board& cell, PieceDefinition& /*pd*/, int32_t colorIndex) {
  GameManager* gm = GM();
  const Data::Level* lv = gm ? gm->CurrentLevel() : nullptr;
  if (!lv || !lv->isClearNormalBlockGame) return;
  // This runs before the cast to size_t, where -1 would become a huge index. Levels without this
  // goal have already returned, so a bad colour is reported only where it would be counted.
  if (colorIndex < 0 || colorIndex >= kColorKinds) {
    Debugger::Assert(false, fmt::format("MissionCollectManager.CollectBlock : colorIndex is {}", colorIndex));
    return;
  }
  const auto index = static_cast<size_t>(colorIndex);
  auto remain = Count(true, gm->JewelMatchCounts[index], At(lv->numToGet, index));
  if (!remain) return;
  // The destroyed plain piece's picture ("block_red" ...), upper-cased, is its colour's slot name.
  const std::string sprite = MissionHelper::GetNormalBlockSpriteName(colorIndex);
  Fly(TakeIcon(sprite, CellPosition(cell)), Upper(sprite),
      [colorIndex, r = *remain] { QRVRelay::FireOnCollectJewel(colorIndex, r); });
}

void MissionCollectManager::CollectBoosterBlock(Board& cell, PieceDefinition* /*pd*/, SJ_COMBINE_TYPE type) {
  GameManager* gm = GM();
  const Data::Level* lv = gm ? gm->CurrentLevel() : nullptr;
  // The cast alone does no harm with an odd type. The index is compared with the size of
  // SpecialMatchCounts before it is used, and a type outside it is neither counted nor flown.
  const auto index = static_cast<size_t>(type);
  if (!lv || !lv->isCollectBoosterGame || index >= gm->SpecialMatchCounts.size()) return;
  auto remain = Count(true, gm->SpecialMatchCounts[index], At(lv->specialPieces, index));
  if (!remain) return;
  // The picture and the slot are named separately: the sprite comes from the helper, while the
  // slot name is the enum's name behind "BOOSTER_". Renaming an enum value therefore changes which
  // slot name the flight asks for.
  Fly(TakeIcon(MissionHelper::GetBoosterSpriteName(type, nullptr, -1), CellPosition(cell)),
      fmt::format("BOOSTER_{}", Name(type)),
      [type, r = *remain] { QRVRelay::FireOnCollectSpecialJewel(type, r); });
}

void MissionCollectManager::CollectFixedMultiBlocker(glm::vec3 position) {
  GameManager* gm = GM();
  const Data::Level* lv = gm ? gm->CurrentLevel() : nullptr;
  if (!lv) return;
  // The goal switch goes into Count here instead of being tested first, so a level without this
  // goal leaves the counter alone and returns just below. The chameleon, pie, hidden block, mole
  // and Twotwo collectors follow the same pattern.
  auto remain =
      Count(lv->isClearFixedMultiBlocker, gm->fixedMultiBlockerCount, lv->fixedMultiBlockerTargetCount);
  if (!remain) return;
  Fly(TakeIcon("obstacle_snow_01", position), "FIXED_MULTI_BLOCKER",
      [r = *remain] { QRVRelay::onChangeRemainSnow(r); });
}

void MissionCollectManager::CollectChameleon(Board& cell) {
  GameManager* gm = GM();
  const Data::Level* lv = gm ? gm->CurrentLevel() : nullptr;
  if (!lv) return;
  auto remain = Count(lv->isClearChameleonGame, gm->ChameleonCount, lv->chameleonTargetCount);
  if (!remain) return;
  Fly(TakeIcon("icon_goal_ch", CellPosition(cell)), "CHAMELEON",
      [r = *remain] { QRVRelay::FireOnChangeRemainChameleon(r); });
}

void MissionCollectManager::CollectMultiColorBlocker(Board& cell) {
  GameManager* gm = GM();
  const Data::Level* lv = gm ? gm->CurrentLevel() : nullptr;
  if (!lv) return;
  auto remain =
      Count(lv->isClearMultiColorBlocker, gm->multiColorBlockerMatchCount, lv->multiColorBlockerTargetCount);
  if (!remain) return;
  const int32_t colors = gm->ColorCount();
  Debugger::Assert(colors > kPieMinColors, fmt::format("colorpie error - lv : {}", lv->GlobalIndex()));
  // The picture depends on how many colours the level plays with: 5 colours ask for
  // "icon_goal_colorpie5". Each colour count in use needs a sprite of that name.
  Fly(TakeIcon(fmt::format("icon_goal_colorpie{}", colors), CellPosition(cell)), "MULTI_COLOR_BLOCKER",
      [r = *remain] { QRVRelay::FireOnChangeRemainPie(r); });
}

void MissionCollectManager::CollectHiddenBlock(Board& cell) {
  GameManager* gm = GM();
  const Data::Level* lv = gm ? gm->CurrentLevel() : nullptr;
  if (!lv) return;
  auto remain = Count(lv->isClearHiddenPiece, gm->collectHiddenBlockCount, lv->hiddnePieceTargetCount);
  if (!remain) return;
  // Placed after the count, so the sound stays silent once the goal is met or when the level does
  // not have it.
  KXSoundHelper::Play("yeti_attack");
  Fly(TakeIcon("hidden_block", CellPosition(cell)), "HIDDEN_BLOCK",
      [r = *remain] { QRVRelay::FireOnChangeRemainGold(r); });
}

void MissionCollectManager::CollectMovingMole(glm::vec3 position) {
  GameManager* gm = GM();
  const Data::Level* lv = gm ? gm->CurrentLevel() : nullptr;
  if (!lv) return;
  auto remain = Count(lv->isMovingMoleGame, gm->movingMoleCount, lv->movingMoleTargetCount);
  if (!remain) return;
  Fly(TakeIcon("movingmole_closemouth", position), "MOVING_MOLE",
      [r = *remain] { QRVRelay::onChangeRemainCocoaMarshmallow(r); });
}

void MissionCollectManager::CollectTwotwo(glm::vec3 position) {
  GameManager* gm = GM();
  const Data::Level* lv = gm ? gm->CurrentLevel() : nullptr;
  if (!lv) return;
  auto remain = Count(lv->isTwoTwoGame, gm->twotwoCount, lv->twoTwoPieceCount);
  if (!remain) return;
  Fly(TakeIcon("Twotwo", position), "TWOTWO", [r = *remain] { QRVRelay::onChangeRemainTwotwo(r); });
}

// Counts nothing itself: the caller has already worked out the remaining number and passes it in.
// The piece must still be on its cell, because the cell gives the icon its starting point; without
// an owner nothing is shown.
void MissionCollectManager::CollectClimber(GamePiece& gp, int32_t remain) {
  const Board* bd = gp.Owner();
  if (!bd) return;
  Fly(TakeIcon("icon_goal_marsh", CellPosition(*bd)), "CLIMBER",
      [remain] { QRVRelay::FireOnChangeRemainPenguinForDisplay(remain); });
}

void MissionCollectManager::CollectPuzzle(Board& cell) {
  GameManager* gm = GM();
  if (!gm) return;
  // This counter runs the other way from the others: it holds what is left and goes down. From 1
  // it reaches 0, which is still shown; the next call makes it -1 and returns before the sound.
  gm->PuzzleCount -= 1;
  const int32_t remain = gm->PuzzleCount;
  if (remain < 0) return;
  // The picture itself flies; it is the cell's own, not a pooled icon.
  rt::Object* picture = cell.PuzzleView().Get();
  KXSoundHelper::Play("find_marshmallow");
  // Fly is not used because without a handler it would hand the object to KXPool::Abandon, and
  // this picture did not come from the pool. The attempt check that Fly would add is therefore
  // wrapped on by hand below.
  if (!picture || !MissionCollecting) return;
  MissionCollecting(*picture, "PUZZLE",
                    ForThisAttempt([remain] { QRVRelay::FireOnChangeRemainPuzzle(remain); }));
}

// No goal counter changes here. The callback carries no number and asks the display to recount, so
// several icons landing close together need no order among them.
void MissionCollectManager::CollectGravityUp(Board& cell, int32_t colorIndex, const rt::Object* pieceView) {
  rt::Object* icon = TakeIcon("gravityUp_" + piece_images::LowerColorName(colorIndex), CellPosition(cell));
  // Must follow TakeIcon, whose fit to the cell it replaces, so the icon takes off at the size the
  // piece had on the board.
  if (icon && pieceView) icon->SetLocalScale(pieceView->LocalScale());
  static const Callback kRecount = [] { QRVRelay::FireOnChangeGravityUpCountForDisplay(); };
  // The shared callback holds no attempt number of its own. Fly wraps it anew for each flight, so
  // sharing it does not defeat CancelPending.
  Fly(icon, "GravityUp", kRecount);
}

void MissionCollectManager::CollectUnderLayer(Board& cell) {
  // This icon is a different pooled object, so TakeIcon cannot supply it, and its sprite, position
  // and fit are set here. Fly treats it like the others, including giving it back when no handler
  // is installed.
  rt::Object* shaded = KXPool::GetItem("Shaded");
  if (!shaded) return;
  if (auto* view = shaded->Get<Shaded>()) view->SetSprite(0);
  shaded->SetPosition(CellPosition(cell));
  QRVUtils::autoScale(*shaded);
  // The slot reads the engine's live under-layer count, so every arrival shares one callback.
  static const Callback kShowRemain = [] { QRVRelay::FireOnChangeRemainShadeForDisplay(); };
  Fly(shaded, "UNDER_LAYER", kShowRemain);
}

// Sinkers ------------------------------------------------------------------------------------------

namespace {

TreasurePiece* SinkerOn(const Board* bd) { return bd ? dynamic_cast<TreasurePiece*>(bd->PD()) : nullptr; }

/// The goal cells of the level's `sinkerGoal` pairs, in order; a lone last coordinate and cells off
/// the board are left out.
std::vector<Board*> SinkerGoalCells(const GameManager& gm) {
  std::vector<Board*> cells;
  const Data::Level* lv = gm.CurrentLevel();
  if (!lv || !lv->sinkerGoal) return cells;
  const std::vector<int32_t>& goal = *lv->sinkerGoal;
  // Coordinates are read two at a time as x and y. The list {3, 8, 5} yields only cell (3, 8),
  // because i + 1 has to stay inside the list.
  for (size_t i = 0; i + 1 < goal.size(); i += 2)
    if (Board* bd = gm.Item(goal[i], goal[i + 1])) cells.push_back(bd);
  return cells;
}

}  // namespace

bool MissionCollectManager::CollectSinker() {
  GameManager* gm = GM();
  const Data::Level* lv = gm ? gm->CurrentLevel() : nullptr;
  if (!lv || !lv->sinkerGoal) return false;
  // Reports removal, not counting. On a level that has goal cells but is not a sinker-collecting
  // game, the sinkers are still taken off the board and the answer is true, while TreasureCounts
  // stays as it was.
  bool taken = false;
  for (Board* bd : SinkerGoalCells(*gm)) {
    TreasurePiece* sinker = SinkerOn(bd);
    if (!sinker) continue;
    // Has to come before RemovePiece: the type is read from the piece that is about to leave the
    // cell.
    if (lv->isCollectSinkerGame) IncreaseSinker(*bd, sinker->SinkerType());
    bd->RemovePiece(false);
    taken = true;
  }
  return taken;
}

void MissionCollectManager::DelectCollectSinker(Board& cell) {
  GameManager* gm = GM();
  const Data::Level* lv = gm ? gm->CurrentLevel() : nullptr;
  if (!lv || !lv->sinkerGoal) return;
  if (TreasurePiece* sinker = SinkerOn(&cell); sinker && lv->isCollectSinkerGame)
    IncreaseSinker(cell, sinker->SinkerType());
  // Runs whether or not a sinker was found, so on a level with a goal list the cell loses whatever
  // piece it holds. Check what stands there before calling this.
  cell.RemovePiece(false);
}

void MissionCollectManager::IncreaseSinker(Board& cell, SINKER_TYPE type) {
  GameManager* gm = GM();
  const auto index = static_cast<size_t>(type);
  if (!gm || index >= gm->TreasureCounts.size()) return;
  const Data::Level* lv = gm->CurrentLevel();
  // Count is not used because a surplus sinker still gets an animation. With a target of 2, the
  // third one gives remain = -1: no hub event is raised, but AnimateGainSinker runs and ends in a
  // splash instead of a flight.
  gm->TreasureCounts[index] += 1;
  const int32_t remain = (lv ? At(lv->sinkers, index) : 0) - gm->TreasureCounts[index];
  if (remain >= 0) QRVRelay::FireOnCollectTreasure(type, remain);
  AnimateGainSinker(cell, type, remain);
}

void MissionCollectManager::AnimateGainSinker(Board& cell, SINKER_TYPE type, int32_t remain) {
  GameManager* gm = GM();
  glm::vec3 at = CellPosition(cell);
  // Only the depth changes: a cell at z = 0 gives an icon at z = -11. The pop's end point is
  // worked out from this shifted position, so the icon keeps its depth while it moves.
  at.z -= kSinkerFrontZ;
  rt::Object* icon = TakeIcon(Lower(Name(type)), at);
  if (!icon || !gm) return;
  // Saved before the pop shrinks the icon to half size. The flight must begin at the fitted scale,
  // so it is put back just before Fly.
  const glm::vec3 scale = icon->LocalScale();
  // The sinker drops out of the board: three quarters of a cell further along the fall.
  const glm::vec3 popTo =
      at + GameManager::GetDropDirection(cell.dropDirection) * gm->Size() * kSinkerPopCells;
  // Both tweens are inserted at time 0, so the move and the shrink run side by side and the whole
  // pop lasts 0.3 s.
  rt::Tween pop = rt::tween::Sequence();
  pop.Insert(0.0f, icon->MoveTo(popTo, kSinkerPopSeconds));
  pop.Insert(0.0f, icon->ScaleTo(kSinkerPopScale, kSinkerPopSeconds));
  // The icon may be destroyed while the pop runs, so the completion looks it up through a
  // reference instead of keeping the raw pointer.
  const rt::Ref<rt::Object> ref(icon);
  pop.OnComplete([ref, type, remain, scale, attempt = gAttempt] {
    rt::Object* o = ref.Get();
    if (!o) return;
    SetCoating(*o, true);
    // The attempt has to be compared here as well as in ForThisAttempt. Fly stamps the flight with
    // the number current when it is called, so a pop that outlived a level set-up would otherwise
    // be stamped as belonging to the new attempt and reach its slot. The splash is for surplus
    // sinkers; an outdated pop with remain >= 0 just returns to the pool.
    if (remain < 0 || attempt != gAttempt) {
      if (remain < 0 && EffectManager::ins) EffectManager::ins->SplashChocoEffect(o->Position());
      KXPool::Abandon(o);
      return;
    }
    o->SetLocalScale(scale);
    Fly(o, std::string(Name(type)),
        [type, remain] { QRVRelay::FireOnCollectTreasureForDisplay(type, remain); });
  });
}

// A question without side effects: it looks at the same goal cells as CollectSinker but counts and
// removes nothing, and it does not consider whether the level collects sinkers.
bool MissionCollectManager::isRealCollectSinker() {
  GameManager* gm = GM();
  if (!gm) return false;
  const auto cells = SinkerGoalCells(*gm);
  return std::ranges::any_of(cells, [](const Board* bd) { return SinkerOn(bd) != nullptr; });
}

void MissionCollectManager::RemovePieceFinder(int32_t x) {
  GameManager* gm = GM();
  if (!gm) return;
  // Searches column x upwards from y = 0 and takes the first sinker it meets, then stops; others
  // in the column stay. Neither the goal cells nor the level's sinker switch is consulted, so the
  // sinker is counted wherever it stands.
  for (int32_t y = 0; y < GameManager::HEIGHT; ++y) {
    Board* bd = gm->Item(x, y);
    TreasurePiece* sinker = SinkerOn(bd);
    if (!sinker) continue;
    IncreaseSinker(*bd, sinker->SinkerType());
    bd->RemovePiece(false);
    return;
  }
}

// Panel goal icons ---------------------------------------------------------------------------------

std::string MissionCollectManager::GetSpriteName(const std::string& type) {
  // The comparison is exact and case-sensitive, so "snow" does not match "Snow". A new panel kind
  // needs a line here and, if it has a slot of its own, a case in AnimateGainETC.
  if (type == "Snow") return "obstacle_snow_01";
  if (type == "Cage") return "wire_cage";
  if (type == "Cake") return "icon_goal_icecreamcake";
  if (type == "CocoaMarshmallow") return "obj_cocoamellow_marsh3";
  if (type == "BurstCake") return "icon_goal_burstcake";
  return "";
}

void MissionCollectManager::AnimateGainETC(BoardPanel& panel, const std::string& type, Callback callback) {
  const Board* bd = panel.Owner();
  if (!bd) return;
  // Picture and slot are chosen independently: `type` selects the sprite, while the panel's own
  // type selects the slot. "Snow" on a panel that is neither a burst blocker nor a cage flies to
  // "BIG_BLOCKER".
  std::string mode = "BIG_BLOCKER";
  switch (BoardPanel::GetPanelType(panel.PND())) {
    case PANELTYPE::BIG_BURST_BLOCKER_A:
    case PANELTYPE::BIG_BURST_BLOCKER_B:
    case PANELTYPE::BIG_BURST_BLOCKER_C:
    case PANELTYPE::BIG_BURST_BLOCKER_D:
      mode = "BIG_BURST_BLOCKER";
      break;
    case PANELTYPE::CAGE:
      mode = "CAGE";
      break;
    default:
      break;
  }
  // The caller's callback gets the same attempt check as the others, and it is dropped if no icon
  // is available or no handler is installed.
  Fly(TakeIcon(GetSpriteName(type), CellPosition(*bd)), mode, std::move(callback));
}

void MissionCollectManager::AnimateGainColorBlocker(BoardPanel& panel, const std::string& modeName,
                                                    Callback callback) {
  const Board* bd = panel.Owner();
  if (!bd) return;
  Fly(TakeIcon("icon_goal_gum", CellPosition(*bd)), modeName, std::move(callback));
}

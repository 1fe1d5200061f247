// The in-play boosters' own operations on the board: the tap path (brush, stick, wand), the hammer,
// the powder and the lollipop's spend.
#include <algorithm>
#include <string>

#include "app/debugger.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "economy/wallet.h"
#include "match/board/board.h"
#include "match/board/board_panel.h"
#include "match/board/game_piece.h"
#include "match/board/qrv_utils.h"
#include "match/effects/effect_manager.h"
#include "match/elements/multi_cell_panels.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_enums.h"
#include "match/engine/game_manager.h"
#include "match/pieces/piece_kinds.h"
#include "play/item_button.h"
#include "play/play_overlay_handler.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"

using Kestrune::Diagnostics::Debugger;

namespace {

constexpr const char* kHammerButton = "item_hammer";
constexpr float kHammerDelay = 1.2f;
constexpr float kSweepDelay = 1.6f;
constexpr float kWandDelay = 0.1f;
constexpr float kLineEffectSeconds = 0.8f;
constexpr float kChangeBlockSeconds = 1.0f;
constexpr const char* kChangeBlock = "Change_block";
constexpr const char* kLine = "line";
/// Effects of the overlay's boosters stand just in front of what they hit.
constexpr float kEffectZOffset = -1.0f;

GameManager* GM() { return QRVUtils::GM; }

// A cell with no panel definition does not count as empty here.
bool IsEmptyPanelCell(const Board& bd) {
  const PanelDefinition* pnd = bd.PND();
  return pnd && pnd->Is<EmptyPanel>();
}

// Rules out negative coordinates only. A point that yields no board is caught by the null checks
// after gm->Item.
bool ValidPoint(Point pt) { return pt.X >= 0 && pt.Y >= 0; }

/// The booster hit of a cell: not by a match, with the piece's power, after `delay`.
void BoosterHit(Board& bd, float delay, GAME_ITEM item) {
  bd.Hit({.isByMatch = false, .performPower = true, .delay = delay, .item = item});
}

/// Tells the play screen which booster was used (it keeps the count for the level's records).
void MarkOnUseItem(const std::string& useName) {
  if (rt::Object* scene = Scene::CurrentScene())
    scene->SendMessage("MarkOnUseItem", useName, rt::Receiver::Optional);
}

// Takes one unit from the wallet under the booster's item name and counts the use in the engine,
// if there is one. The methods that aim at a single cell look it up before they call this, so a
// point without a board costs nothing.
void Spend(GAME_ITEM item) {
  Kestrune::Wallet::Use(PlayOverlayHandler::GetItemName(item), 1);
  if (GameManager* gm = GM()) gm->UseItemCnt += 1;
}

}  // namespace

// Handles a tap for the brush, the stick and the wand. Hammer, lollipop and powder return early
// because their own methods spend and unequip them. A tap on an empty panel, or while the board is
// still moving, also returns before Unequip, so the chosen booster stays in hand for the next tap.
void PlayOverlayHandler::OnClickPanel(Point pt) {
  GameManager* gm = GM();
  if (!gm) return;
  gm->SetAvailableDestroyForLavaCake();
  gm->SetAvailableDestroyForPancakeFountain();
  gm->SetAvailableDestroyForBoss();
  if (equipment == GAME_ITEM::HAMMER || equipment == GAME_ITEM::CHANGE_LOLLIPOP ||
      equipment == GAME_ITEM::MYSTIC_POWDER)
    return;
  // A point without a board passes this test; the Use methods look it up again and return before
  // spending.
  Board* bd = gm->Item(pt);
  if (bd && IsEmptyPanelCell(*bd)) return;
  if (!gm->IsAllBoardStable()) return;
  Debugger::Assert(ValidPoint(pt), "PlayOverlayHandler.OnClickPanel : pt is " + pt.ToString());
  switch (equipment) {
    case GAME_ITEM::HONEY_BRUSH:
      UseHoneyBrush(pt);
      // The column of a brush use is part of the brush: no honey stick is spent for it.
      SweepColumn(pt, false);
      break;
    case GAME_ITEM::HONEY_STICK:
      UseHoneyStick(pt);
      break;
    case GAME_ITEM::MAGIC_WAND:
      UseMagicWand(pt, kWandDelay);
      break;
    default:
      break;
  }
  // Reached also when the wand met a piece it cannot match: nothing was spent, but the booster is
  // put away.
  UpdateItems();
  Unequip();
}

// Looks among the overlay's own buttons first and then searches the engine by object name; with
// neither found, the origin serves as the starting point.
glm::vec3 PlayOverlayHandler::HammerButtonPosition() const {
  for (const auto& button : itemButtons)
    if (ItemButton* b = button.Get(); b && b->Obj().Name() == kHammerButton) return b->Obj().Position();
  rt::Object* button = rt::Engine::FindObject(kHammerButton);
  return button ? button->Position() : glm::vec3(0.0f);
}

void PlayOverlayHandler::UseHammer(Point pt) {
  Debugger::Assert(ValidPoint(pt), "PlayOverlayHandler.UseHammer : pt is " + pt.ToString());
  GameManager* gm = GM();
  Board* bd = gm ? gm->Item(pt) : nullptr;
  if (!bd) return;
  Spend(GAME_ITEM::HAMMER);
  BoosterHit(*bd, kHammerDelay, GAME_ITEM::HAMMER);
  if (EffectManager* fx = EffectManager::ins) {
    glm::vec3 from = HammerButtonPosition();
    from.z += kEffectZOffset;
    // Carries the board's position from the scene's space to the overlay's. Along x, with the
    // scene at 100, its camera at 2 within it and the overlay at 50, the offset is 52, so a cell
    // at 103, one unit right of the camera, lands at 51, one unit right of the overlay.
    glm::vec3 offset(0.0f);
    if (rt::Object* scene = Scene::CurrentScene()) offset += scene->Position();
    if (rt::Camera* sceneCam = Scene::CurrentScene() ? Scene::GetCamera(Scene::CurrentScene()) : nullptr)
      offset += sceneCam->Obj().LocalPosition();
    offset -= Obj().Position();
    glm::vec3 to = bd->Position() - offset;
    to.z += kEffectZOffset;
    fx->ShowHammerCrushEffect(from, to);
  }
  MarkOnUseItem("Hammer");
  UpdateItems();
  Unequip();
}

// Walks from bd, itself included, to the end of the board and hits what it passes, adding each hit
// cell to boards. The caller passes the same two lists to both halves of a sweep, so a cell or
// cake met in the first half is not hit again in the second.
void PlayOverlayHandler::GetBoardByDirection(std::vector<Board*>& boards, Board* bd, QRV_DIRECTION direction,
                                             float startTime, float delayTime, GAME_ITEM item,
                                             std::vector<Board*>& burstCakes) {
  Debugger::Assert(bd != nullptr, "PlayOverlayHandler.GetBoardByDirection : Board is null.");
  for (Board* cell = bd; cell; cell = (*cell)[direction]) {
    // The delay grows before any cell is skipped, so a gap still takes its share of time. Starting
    // at 1.6 with a step of 0.1, the first cell is hit at 1.7 and the third at 1.9; the sweeps
    // here use a step of 0, so all their hits come at 1.6.
    startTime += delayTime;
    if (IsEmptyPanelCell(*cell) || std::ranges::find(boards, cell) != boards.end()) continue;
    PanelDefinition* pnd = cell->PND();
    // A cake covers several cells that share one root. The first cell met stands for the whole
    // cake; its other cells are neither hit nor listed, in this direction or the opposite one.
    if (auto* cake = pnd ? dynamic_cast<BurstCakePanel*>(pnd) : nullptr) {
      Board* root = cell->Panel() ? cake->GetRootCake(*cell->Panel()) : nullptr;
      if (root && std::ranges::find(burstCakes, root) == burstCakes.end()) {
        burstCakes.push_back(root);
        boards.push_back(cell);
        BoosterHit(*cell, startTime, item);
      }
      continue;
    }
    // An absorber ends the walk: it is not hit itself, and the cells behind it are out of the
    // sweep's reach.
    if (PieceDefinition* pd = cell->PD(); pd && pd->Is<BoosterEffectAbsorberPiece>()) break;
    boards.push_back(cell);
    BoosterHit(*cell, startTime, item);
  }
}

void PlayOverlayHandler::UseHoneyBrush(Point pt, float) {
  Debugger::Assert(ValidPoint(pt), "PlayOverlayHandler.UseHoneyBrush : pt is " + pt.ToString());
  GameManager* gm = GM();
  Board* bd = gm ? gm->Item(pt) : nullptr;
  if (!bd) return;
  Spend(GAME_ITEM::HONEY_BRUSH);
  std::vector<Board*> swept;
  std::vector<Board*> cakes;
  GetBoardByDirection(swept, bd, QRV_DIRECTION::LEFT, kSweepDelay, 0.0f, GAME_ITEM::HONEY_BRUSH, cakes);
  GetBoardByDirection(swept, bd, QRV_DIRECTION::RIGHT, kSweepDelay, 0.0f, GAME_ITEM::HONEY_BRUSH, cakes);
  // Both ends start at the tapped column, so an empty sweep gives a length of 0. With cells from X
  // = 2 to X = 7 the effect gets 7 - 2 = 5, the distance between the outermost cells.
  int lo = pt.X;
  int hi = pt.X;
  for (Board* cell : swept) {
    lo = std::min(lo, cell->X());
    hi = std::max(hi, cell->X());
  }
  if (EffectManager* fx = EffectManager::ins)
    fx->NewCrushBlocksUsingIngameBlueLineBreaker(bd->Position(), hi - lo, true, kLineEffectSeconds);
  KXSoundHelper::Play(kLine);
  MarkOnUseItem("HoneyBrush");
}

void PlayOverlayHandler::UseHoneyStick(Point pt, float) {
  Debugger::Assert(ValidPoint(pt), "PlayOverlayHandler.UseHoneyStick : pt is " + pt.ToString());
  SweepColumn(pt, true);
}

void PlayOverlayHandler::SweepColumn(Point pt, bool spend) {
  GameManager* gm = GM();
  Board* bd = gm ? gm->Item(pt) : nullptr;
  if (!bd) return;
  if (spend) {
    Spend(GAME_ITEM::HONEY_STICK);
  } else if (gm) {
    // The free column still counts as a use, so one brush tap raises UseItemCnt by 2: once in
    // Spend for the row and once here.
    gm->UseItemCnt += 1;
  }
  std::vector<Board*> swept;
  std::vector<Board*> cakes;
  GetBoardByDirection(swept, bd, QRV_DIRECTION::UP, kSweepDelay, 0.0f, GAME_ITEM::HONEY_STICK, cakes);
  GetBoardByDirection(swept, bd, QRV_DIRECTION::DOWN, kSweepDelay, 0.0f, GAME_ITEM::HONEY_STICK, cakes);
  KXSoundHelper::Play(kLine);
  MarkOnUseItem("HoneyStick");
}

void PlayOverlayHandler::UseMagicWand(Point pt, float delayTime) {
  Debugger::Assert(ValidPoint(pt), "PlayOverlayHandler.UseMagicWand : pt is " + pt.ToString());
  GameManager* gm = GM();
  Board* bd = gm ? gm->Item(pt) : nullptr;
  // All checks come before Spend, so tapping a cell without a matchable piece costs no wand.
  if (!bd || !bd->Piece() || !bd->PD() || !bd->Piece()->IsMatchable()) return;
  Spend(GAME_ITEM::MAGIC_WAND);
  // Copied before the first hit, so the comparison below does not depend on what a hit does to the
  // tapped cell.
  const int32_t colour = bd->ColorIndex();
  for (const auto& cell : gm->boards) {
    if (!cell->IsFilled() || !cell->Piece()->IsMatchable() || cell->ColorIndex() != colour) continue;
    if (EffectManager* fx = EffectManager::ins)
      fx->ShowEffect(cell->Position(), kChangeBlock, kChangeBlockSeconds);
    BoosterHit(*cell, delayTime, GAME_ITEM::MYSTIC_POWDER);
  }
  KXSoundHelper::Play("snow_attack");
  KXSoundHelper::Play("combo1");
  MarkOnUseItem("MagicWand");
}

// One powder pays for the whole list, however many points it holds. Points without a board are
// passed over, and the hits carry no delay.
void PlayOverlayHandler::UseMysticPowder(const std::vector<Point>& points) {
  GameManager* gm = GM();
  if (!gm) return;
  gm->SetAvailableDestroyForLavaCake();
  gm->SetAvailableDestroyForPancakeFountain();
  gm->SetAvailableDestroyForBoss();
  Spend(GAME_ITEM::MYSTIC_POWDER);
  MarkOnUseItem("MysticPowder");
  for (Point pt : points)
    if (Board* bd = gm->Item(pt)) BoosterHit(*bd, 0.0f, GAME_ITEM::MYSTIC_POWDER);
  UpdateItems();
  Unequip();
}

// Does the paying and bookkeeping only; no cell is touched here.
void PlayOverlayHandler::UseChangeLollipop() {
  Spend(GAME_ITEM::CHANGE_LOLLIPOP);
  KXSoundHelper::Play("combo1");
  MarkOnUseItem("ChangeLollipop");
  UpdateItems();
  Unequip();
}

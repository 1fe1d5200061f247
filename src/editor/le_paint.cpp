// Painting and erasing one layer of a cell with a palette item.
#include <fmt/format.h>
#include <algorithm>

#include <array>

#include "data/level_codes.h"
#include "editor/le_helper.h"
#include "runtime/core/log.h"

namespace Editor {
namespace {

namespace panel = Data::panel_code;

/// The panels a piece may stand on.
constexpr std::array kPieceHolders{panel::kBasic, panel::kFrost,   panel::kLock,
                                   panel::kCage,  panel::kChanger, panel::kSwitch,
                                   panel::kGlass, panel::kGlazer,  panel::kLand};
/// The bosses of 2 x 2 cells.
constexpr std::array kBossPanels{panel::kBoss1, panel::kBoss2, panel::kBoss3, panel::kBoss5, panel::kBoss6};

/// The palette item type's name, as the pointer's log line gives it.
std::string_view TypeName(LEItem::TYPE type) {
  static constexpr std::array<std::string_view, 10> kNames{
      "PIECE",    "PANEL",          "SHADE",  "ETC",          "PORTAL",
      "CONVEYOR", "DROP_DIRECTION", "PUZZLE", "BOSS_BLOCKER", "PAWS"};
  // The enum value is the index, so the names must stay in the order of `LEItem::TYPE`; a value
  // past the table gives "?".
  const auto at = static_cast<size_t>(type);
  return at < kNames.size() ? kNames[at] : "?";
}

}  // namespace

bool LEHelper::CanPlacePiece(int panel) {
  return std::ranges::find(kPieceHolders, panel) != kPieceHolders.end();
}

std::optional<int> LEHelper::EntryOf(KXCommon::Point p) {
  if (p.X < 0 || p.Y < 0 || p.X >= kGridSize || p.Y >= kGridSize) return std::nullopt;
  // The inverse of `PT`: entries count rows from the top, y counts from the bottom. Point (2, 7)
  // gives (8 - 7) * 9 + 2 = 11, and entry 11 leads back to x 2, y 8 - 1 = 7.
  return (kGridSize - 1 - p.Y) * kGridSize + p.X;
}

void LEHelper::OnPointerEnter(int cell, bool leftHeld) {
  // Set ahead of the early return, because `Update` serves the cells with this flag even when
  // nothing is painted; the wheel works without a tool in hand.
  mouseOver_.at(static_cast<size_t>(cell)) = true;
  // With nothing chosen yet there is nothing to paint.
  if (!leftHeld || !CurrentItem) return;
  // Has to run before the path checks below, which read the record and the mark that painting
  // leaves in the cell.
  UpdateCell(cell);
  rt::log::Info("OnPointerEnter : type :: {} / index :: {}", TypeName(CurrentItem->type), CurrentItem->index);
  // A plate is whole as it is laid: its cells take no part in the path being drawn, which would
  // write its records over the plate's.
  const LECell& c = At(cell);
  if (CurrentItem->type == LEItem::TYPE::CONVEYOR && c.conveyorInfo.empty()) conveyorList.push_back(cell);
  // `IsPaws` is asked as well, so a cell that shows no paw path after the painting stays out of
  // the list.
  if (CurrentItem->type == LEItem::TYPE::PAWS && c.pawsInfo.empty() && IsPaws(cell)) pawsList.push_back(cell);
}

void LEHelper::Update(const LEInput& input) {
  for (int cell = 0; cell < kCellCount; ++cell) {
    if (!IsMouseOver(cell)) continue;
    TrackingMouseWheel(cell, input);
    TrackingConveyorDrawing(cell, input);
    TrackingPawsDrawing(cell, input);
    // Last in the frame, so that erasing wins over what the wheel changed in the same cell.
    TrackingEraser(cell, input);
  }
}

void LEHelper::TrackingEraser(int cell, const LEInput& input) {
  if (!input.rightHeld) return;
  // With Left Control the right button clears the whole cell, whatever tool is in hand.
  if (input.leftControl) {
    RemoveAll(cell);
  } else {
    Remove(cell, input.shift);
  }
}

void LEHelper::UpdateCell(int cell) {
  if (!CurrentItem) return;
  const LEItem& item = *CurrentItem;
  switch (item.type) {
    case LEItem::TYPE::PIECE:
      // Gold laid on land goes its own way and leaves the cell's colour and strength alone; on
      // another panel it is painted like an ordinary piece.
      if (LECell::IsGoldPiece(item.index) && At(cell).panelIndex == panel::kLand) {
        UpdateGold(cell, item);
      } else {
        UpdatePiece(cell, item);
      }
      break;
    case LEItem::TYPE::PANEL:
      UpdatePanel(cell, item);
      break;
    case LEItem::TYPE::SHADE:
      UpdateShade(cell, item);
      break;
    case LEItem::TYPE::ETC:
      UpdateETC(cell, item);
      break;
    case LEItem::TYPE::PORTAL:
      UpdatePortal(cell, item);
      break;
    case LEItem::TYPE::CONVEYOR:
      UpdateConveyor(cell, item);
      break;
    case LEItem::TYPE::DROP_DIRECTION:
      UpdateDropDirection(cell, item);
      break;
    case LEItem::TYPE::PUZZLE:
      UpdatePuzzle(cell, item);
      break;
    case LEItem::TYPE::BOSS_BLOCKER:
      UpdateBossBlocker(cell, item);
      break;
    case LEItem::TYPE::PAWS:
      UpdatePaws(cell, item);
      break;
  }
}

void LEHelper::UpdatePiece(int cell, const LEItem& item) {
  LECell& c = At(cell);
  // Tested before the first write, so a refused piece leaves the cell exactly as it was.
  if (!CanPlacePiece(c.panelIndex)) return;
  c.startPiece = true;
  if (c.panelIndex != panel::kFrost) c.pStrength = item.strength;  // frost keeps the strength it has
  c.pieceIndex = item.index;
  c.colorIndex = item.color;
}

void LEHelper::UpdateGold(int cell, const LEItem& item) {
  LECell& c = At(cell);
  c.startPiece = true;
  c.pieceIndex = item.index;
}

void LEHelper::UpdateShade(int cell, const LEItem& item) { At(cell).backlayers = item.backlayers; }

void LEHelper::UpdateETC(int cell, const LEItem& item) {
  // The two marks are separate flags: painting one keeps the other, and a cell can carry both.
  if (item.index == 0) At(cell).hasTreaserGoal = true;
  if (item.index == 1) At(cell).hasPenguinSpawn = true;
}

void LEHelper::UpdatePortal(int cell, const LEItem& item) { At(cell).portalType = item.portal; }

void LEHelper::UpdateDropDirection(int cell, const LEItem& item) {
  At(cell).dropDirection = item.dropDirection;
}

void LEHelper::UpdateBossBlocker(int cell, const LEItem& item) {
  rt::log::Info("UpdateBossBlocker");
  if (item.bossBlocker == LEItem::ANGRY) At(cell).isBossAngryBlocker = true;
  if (item.bossBlocker == LEItem::START) At(cell).isBossStartBlocker = true;
}

void LEHelper::UpdatePanel(int cell, const LEItem& item) {
  LECell& c = At(cell);
  const KXCommon::Point p = PT(cell);
  // Piece and panel share this one colour number, so painting a panel also takes the colour of the
  // piece on it back to 0. Only the last branch below writes a colour again.
  c.colorIndex = 0;
  c.panelInfo.clear();
  // The time belongs to a time bomb piece, so it outlives a change of the panel beneath it.
  if (!LECell::IsTimeBomb(c.pieceIndex)) c.FallbackTime = 0;
  const int code = item.index;
  // Room for the element above and to the right of its anchor, as the game lays it.
  const bool fits2x2 = p.X <= kGridSize - 2 && p.Y <= kGridSize - 2;
  if (code == panel::kBasic) {
    c.startPiece = true;
    c.panelIndex = panel::kBasic;
    c.pStrength = item.strength;
  } else if (code == panel::kHole) {
    c.backlayers = -1;
    ResetPanel(cell, panel::kHole);
  } else if (code == panel::kInvisible) {
    c.backlayers = -1;
    ResetPanel(cell, panel::kInvisible);
  } else if (code == panel::kCreator) {
    c.panelIndex = panel::kCreator;
    c.pStrength = item.strength;
  } else if (code == panel::kCave) {
    // The old panel goes before the room is checked, so an anchor without room ends as a basic
    // panel. A cave needs two more columns and one more row: entry 15, point (6, 7), fits, while
    // entry 16, point (7, 7), does not.
    RemovePanel(cell);
    if (p.X <= kGridSize - 3 && p.Y <= kGridSize - 2) MakeWholeCave(cell, item);
  } else if (code == panel::kCakeA || code == panel::kBurstCakeA) {
    RemovePanel(cell);
    // Entry 16, point (7, 7), still has room; entry 17, point (8, 7), lacks the column to its
    // right, and entry 7, point (7, 8), the row above.
    if (fits2x2) MakeWholeCake(cell, item);
  } else if (code == panel::kLavaPlate || code == panel::kFountain) {
    RemovePanel(cell);
    if (fits2x2) MakeWholeLavaCake(cell, item);
  } else if (std::ranges::find(kBossPanels, code) != kBossPanels.end()) {
    RemovePanel(cell);
    if (fits2x2) MakeBoss(cell, item);
  } else {
    // Clears the switch and glass numbers of the former panel, so a repainted switch starts again
    // at number 0.
    RemovePanel(cell);
    c.panelIndex = code;
    c.pStrength = item.strength;
    if (LECell::IsColorIcing(code) || LECell::IsJamJar(code) || LECell::IsCookieCutter(code))
      c.colorIndex = item.color;
  }
  // Looks at the panel the cell ended up with, not at the tool's code: where a large element found
  // no room the cell is basic and its piece stays.
  if (!CanPlacePiece(c.panelIndex)) ResetPiece(cell);
  if (LECell::IsSwitchPanel(c.panelIndex)) {
    c.SwitchPanelGroupIndex = item.switchPanelGroupIndex;
    // The group is kept from the moment the switch is painted, not only once its number turns.
    TrackingSwitchPanel(cell);
  }
  if (LECell::IsGlassPanel(c.panelIndex)) DrawCreatorPieceGlass(cell);
}

void LEHelper::Remove(int cell, bool shiftHeld) {
  if (!CurrentItem) return;
  LECell& c = At(cell);
  switch (CurrentItem->type) {
    case LEItem::TYPE::PIECE:
      RemovePiece(cell, shiftHeld);
      break;
    case LEItem::TYPE::PANEL:
      // The eraser runs on every frame the right button is held. A creator turns into a hole on
      // the first frame, and the test for holes below keeps the next frame from turning that hole
      // into a basic panel.
      if (c.panelIndex == panel::kCreator) {
        ResetPanel(cell, panel::kHole);
      } else if (c.panelIndex != panel::kBasic && c.panelIndex != panel::kHole) {
        RemovePanel(cell);
      }
      break;
    case LEItem::TYPE::SHADE:
      if (c.backlayers != -1) RemoveShade(cell);
      break;
    case LEItem::TYPE::ETC:
      RemoveETC(cell);
      break;
    case LEItem::TYPE::PORTAL:
      RemovePortal(cell);
      break;
    case LEItem::TYPE::CONVEYOR:
      RemoveConveyor(cell);
      break;
    case LEItem::TYPE::DROP_DIRECTION:
      RemoveDropDirection(cell);
      break;
    case LEItem::TYPE::PUZZLE:
      RemovePuzzle(cell);
      break;
    case LEItem::TYPE::BOSS_BLOCKER:
      // The tool's own mark decides what goes: START clears the start mark, ANGRY the angry one,
      // and a tool with BOSS_BLOCKER_NONE clears both.
      RemoveBossBlocker(cell, CurrentItem->bossBlocker);
      break;
    case LEItem::TYPE::PAWS:
      RemovePaws(cell);
      break;
  }
}

void LEHelper::RemovePiece(int cell, bool shiftHeld) {
  LECell& c = At(cell);
  if (LECell::IsGoldPiece(c.pieceIndex)) rt::log::Info("RemovePiece");
  // Without Shift the cell still starts with a piece, now with code 0 and colour 0. `pStrength` is
  // not touched, as the panel uses it too.
  c.startPiece = !shiftHeld;
  c.pieceIndex = 0;
  c.colorIndex = 0;
  c.FallbackTime = 0;
  c.LineCakeDir = 0;
}

void LEHelper::RemovePanel(int cell) {
  LECell& c = At(cell);
  c.colorIndex = 0;
  c.panelIndex = panel::kBasic;
  c.pStrength = -1;
  c.panelInfo.clear();
  // Callers that also clear the piece do so first; a time bomb still in the cell keeps its time
  // here.
  if (!LECell::IsTimeBomb(c.pieceIndex)) c.FallbackTime = 0;
  c.SwitchPanelIndex = c.SwitchPanelGroupIndex = c.GlassPanelConditionIndex = 0;
}

void LEHelper::ResetPanel(int cell, int resetIndex) {
  LECell& c = At(cell);
  c.colorIndex = 0;
  c.panelIndex = resetIndex;
  c.pStrength = -1;
  c.panelInfo.clear();
  if (!LECell::IsTimeBomb(c.pieceIndex)) c.FallbackTime = 0;
  // Unlike `RemovePanel`, this can be given a switch or glass panel as the new code, and then that
  // panel's numbers survive the reset.
  if (!LECell::IsSwitchPanel(resetIndex)) c.SwitchPanelIndex = c.SwitchPanelGroupIndex = 0;
  if (!LECell::IsGlassPanel(resetIndex)) c.GlassPanelConditionIndex = 0;
}

void LEHelper::ResetPiece(int cell) {
  LECell& c = At(cell);
  // `startPiece` and the colour stay as they are; only the piece code and its time go.
  c.pieceIndex = 0;
  c.FallbackTime = 0;
}

void LEHelper::RemoveShade(int cell) { At(cell).backlayers = -1; }

void LEHelper::RemoveETC(int cell) { At(cell).hasTreaserGoal = At(cell).hasPenguinSpawn = false; }

// The number goes with the type, so a portal painted here later starts at 0. `UpdatePortal` leaves
// the number alone, so changing an entrance into an exit keeps it.
void LEHelper::RemovePortal(int cell) { At(cell).portalType = At(cell).PortalIndex = 0; }

void LEHelper::RemoveBossBlocker(int cell, int bossBlockerType) {
  LECell& c = At(cell);
  if (bossBlockerType == LEItem::ANGRY || bossBlockerType == LEItem::BOSS_BLOCKER_NONE)
    c.isBossAngryBlocker = false;
  if (bossBlockerType == LEItem::START || bossBlockerType == LEItem::BOSS_BLOCKER_NONE)
    c.isBossStartBlocker = false;
}

// Needs no current item and leaves a hole, where `ResetAll` leaves a basic panel. The piece goes
// first, so `ResetPanel` no longer finds a time bomb whose time it would keep.
void LEHelper::RemoveAll(int cell) {
  RemovePiece(cell, false);
  ResetPanel(cell, panel::kHole);
  RemoveShade(cell);
  RemoveETC(cell);
  RemoveConveyor(cell);
  RemovePaws(cell);
  RemoveBossBlocker(cell, LEItem::BOSS_BLOCKER_NONE);
  RemovePortal(cell);
  // The picture and the drop direction are layers too.
  RemovePuzzle(cell);
  RemoveDropDirection(cell);
}

void LEHelper::ActiveSelection(int cell, bool active) {
  if (active) {
    SelectedCell = cell;
  } else if (SelectedCell == cell) {
    SelectedCell.reset();
  }
}

void LEHelper::ResetAll(int cell) {
  LECell& c = At(cell);
  // Kept aside because the assignment below returns every field of the cell to its default.
  const bool startPiece = c.startPiece;
  c = LECell{};
  c.startPiece = startPiece;
  // The painted marks live in the helper, not in the cell, so the assignment above does not reach
  // them.
  conveyorPainted_.at(static_cast<size_t>(cell)) = pawsPainted_.at(static_cast<size_t>(cell)) = false;
}

void LEHelper::ChangeFallbackTime(int cell, int amount) {
  LECell& c = At(cell);
  if (LECell::IsTimeBomb(c.pieceIndex)) c.FallbackTime = std::max(0, c.FallbackTime + amount);
}

void LEHelper::TrackingMouseWheel(int cell, const LEInput& input) {
  if (input.wheel == 0) return;
  // Turning the wheel towards the designer counts up.
  const int step = input.wheel < 0 ? 1 : -1;
  LECell& c = At(cell);
  // Stops at 0 and has no upper limit.
  const auto turn = [step](int& value) { value = std::max(0, value + step); };
  // The first match takes the turn. With Left Alt a time bomb comes before everything else; a
  // switch also needs S and a glass panel G. Without those keys the turn falls through to the
  // portal number, then to the line cake's direction.
  if (input.leftAlt && LECell::IsTimeBomb(c.pieceIndex)) {
    ChangeFallbackTime(cell, step);
  } else if (LECell::IsSwitchPanel(c.panelIndex) && input.leftAlt && input.keyS) {
    turn(c.SwitchPanelIndex);
    // The record holds the number as text, so it must be written again after each turn.
    TrackingSwitchPanel(cell);
  } else if (LECell::IsGlassPanel(c.panelIndex) && input.leftAlt && input.keyG) {
    // Does not pass through `turn`, so at index 0 a downward step hands over -1.
    SetGlassPanelConditionIndex(cell, c.GlassPanelConditionIndex + step);
  } else if (c.IsPortal()) {
    turn(c.PortalIndex);
  } else if (LECell::IsLineCake(c.pieceIndex)) {
    turn(c.LineCakeDir);
  }
}

void LEHelper::TrackingSwitchPanel(int cell) {
  LECell& c = At(cell);
  // Doubled braces print as single ones. Group 2 with number 1 gives {"GroupIndex":2,"Index":1},
  // replacing whatever record the cell had.
  c.panelInfo = fmt::format(R"({{"GroupIndex":{},"Index":{}}})", c.SwitchPanelGroupIndex, c.SwitchPanelIndex);
}

}  // namespace Editor

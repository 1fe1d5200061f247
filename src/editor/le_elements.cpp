// The elements that cover several cells (caves, cakes, plates, bosses, pictures), the glass
// panel's preset record, and what a loaded cell says of the editor's own numbers.
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <string_view>

#include "data/level_codes.h"
#include "editor/le_helper.h"
#include "editor/probability_preset.h"
#include "runtime/core/log.h"

namespace Editor {
namespace {

using KXCommon::Point;

namespace panel = Data::panel_code;

constexpr int kSingleBossPanel = panel::kBoss4;
/// The panels whose cells keep a record when a level is loaded: the cave, the lava cake and pancake
/// plates, the switch, the glass creator, the glazer and the bosses, the one-cell boss 4 among them
/// (the game reads its record as the other bosses'). Any other panel's record is dropped.
constexpr std::array kPanelsWithRecords{panel::kCave,     panel::kLavaPlate, panel::kSwitch, panel::kGlass,
                                        panel::kFountain, panel::kGlazer,    panel::kBoss1,  panel::kBoss2,
                                        panel::kBoss3,    kSingleBossPanel,  panel::kBoss5,  panel::kBoss6};

bool KeepsPanelRecord(int panel) {
  return std::find(kPanelsWithRecords.begin(), kPanelsWithRecords.end(), panel) != kPanelsWithRecords.end();
}

constexpr int kSwitchGroups = 6;
// The colour palette's size: 7 is the level's one colour.
constexpr int kColors = 8;

std::string IndexInfo(int index) { return fmt::format(R"({{"Index":{}}})", index); }

struct Picture {
  std::string_view name;      ///< the palette tool's name
  std::string_view typeName;  ///< the record's `ImageType`
};
constexpr std::array<Picture, 6> kPictures{{{"Puzzle2x1", "PUZZLE2x1"},
                                            {"Puzzle2x2", "PUZZLE2x2"},
                                            {"Puzzle2x3", "PUZZLE2x3"},
                                            {"Puzzle_Bomb2x1", "PUZZLE_BOMB2x1"},
                                            {"Puzzle_Bomb2x2", "PUZZLE_BOMB2x2"},
                                            {"Puzzle_Rainbow2x1", "PUZZLE_RAINBOW2x1"}}};

/// The cells a picture of type `type` and rotation `rotate` covers from anchor `p` (the anchor
/// first, then down the board); nothing when it does not fit or the rotation is none of its.
std::vector<Point> PictureShape(int type, int rotate, Point p) {
  const bool upright = rotate == 90 || rotate == 270;
  auto fits = [&](int wide, int tall) { return p.X + wide - 1 < kGridSize && p.Y - (tall - 1) >= 0; };
  switch (type) {
    case 0:  // 2 x 1
    case 5:  // rainbow 2 x 1
    case 3:  // bomb 2 x 1, which also lies flat turned half round
      if (upright && fits(1, 2)) return {{0, 0}, {0, -1}};
      if ((rotate == 0 || (type == 3 && rotate == 180)) && fits(2, 1)) return {{0, 0}, {1, 0}};
      return {};
    case 1:  // 2 x 2
    case 4:  // bomb 2 x 2
      if ((upright || rotate == 0 || rotate == 180) && fits(2, 2)) return {{0, 0}, {1, 0}, {0, -1}, {1, -1}};
      return {};
    case 2:  // 2 x 3
      if (upright && fits(3, 2)) return {{0, 0}, {1, 0}, {2, 0}, {0, -1}, {1, -1}, {2, -1}};
      if (rotate == 0 && fits(2, 3)) return {{0, 0}, {1, 0}, {0, -1}, {1, -1}, {0, -2}, {1, -2}};
      return {};
    default:
      return {};
  }
}

int PictureType(const nlohmann::json& type) {
  if (type.is_number_integer()) return type.get<int>();
  if (type.is_string())
    for (size_t i = 0; i < kPictures.size(); ++i)
      if (type.get<std::string>() == kPictures[i].typeName) return static_cast<int>(i);
  return -1;
}

}  // namespace

void LEHelper::PlacePanelParts(int cell, const LEItem& item, const std::vector<Point>& offsets,
                               bool numberedParts, bool withInfo) {
  const Point anchor = PT(cell);
  for (size_t part = 0; part < offsets.size(); ++part) {
    const auto at = EntryOf({anchor.X + offsets[part].X, anchor.Y + offsets[part].Y});
    if (!at) continue;  // callers check the room first
    const int code = item.index + (numberedParts ? static_cast<int>(part) : 0);
    Set2X2PanelData(*at, code, item.strength, withInfo ? IndexInfo(static_cast<int>(part)) : std::string());
  }
}

void LEHelper::Set2X2PanelData(int cell, int index, int strength, const std::string& infoString) {
  RemovePanel(cell);
  LECell& c = At(cell);
  c.panelIndex = index;
  c.pStrength = strength;
  c.panelInfo = infoString;
  ResetPiece(cell);
}

void LEHelper::MakeWholeCave(int cell, const LEItem& item) {
  PlacePanelParts(cell, item, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}}, false, true);
}

void LEHelper::MakeWholeCake(int cell, const LEItem& item) {
  PlacePanelParts(cell, item, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, true, false);
}

void LEHelper::MakeWholeLavaCake(int cell, const LEItem& item) {
  PlacePanelParts(cell, item, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, false, true);
}

void LEHelper::MakeBoss(int cell, const LEItem& item) {
  if (item.index == kSingleBossPanel) {
    PlacePanelParts(cell, item, {{0, 0}}, false, true);
  } else {
    PlacePanelParts(cell, item, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, false, true);
  }
}

void LEHelper::UpdatePuzzle(int cell, const LEItem& item) {
  int type = -1;
  for (size_t i = 0; i < kPictures.size(); ++i)
    if (item.name == kPictures[i].name) type = static_cast<int>(i);
  if (type < 0) return;
  DrawPuzzle(cell, fmt::format(R"({{"ImageType":"{}","Rotate":{},"CellIndex":{}}})", kPictures[type].typeName,
                               item.puzzleRotate, CellIndex(cell)));
}

void LEHelper::DrawPuzzle(int cell, const std::string& info) {
  const auto json = nlohmann::json::parse(info, nullptr, false);
  if (!json.is_object()) return;
  const int type = PictureType(json.value("ImageType", nlohmann::json(0)));
  const auto rotate = json.value("Rotate", nlohmann::json(0));
  const auto shape = PictureShape(type, rotate.is_number_integer() ? rotate.get<int>() : -1, PT(cell));
  if (shape.empty()) return;
  const Point anchor = PT(cell);
  for (const Point& offset : shape)
    if (auto at = EntryOf({anchor.X + offset.X, anchor.Y + offset.Y})) RemovePuzzle(*at);
  At(cell).puzzleInfo = info;
}

std::vector<int> LEHelper::PictureCells(int cell) const {
  std::vector<int> cells;
  const std::string& info = Cells.cells.at(static_cast<size_t>(cell)).puzzleInfo;
  if (info.empty()) return cells;
  const auto json = nlohmann::json::parse(info, nullptr, false);
  if (!json.is_object()) return cells;
  const auto rotate = json.value("Rotate", nlohmann::json(0));
  const Point anchor = PT(cell);
  for (const Point& offset : PictureShape(PictureType(json.value("ImageType", nlohmann::json(0))),
                                          rotate.is_number_integer() ? rotate.get<int>() : -1, anchor))
    if (auto at = EntryOf({anchor.X + offset.X, anchor.Y + offset.Y})) cells.push_back(*at);
  return cells;
}

void LEHelper::SetGlassPanelConditionIndex(int cell, int value) {
  const int entries = preset ? static_cast<int>(preset->regenPieceConvertProbability.size()) : 0;
  At(cell).GlassPanelConditionIndex = std::max(0, std::min(value, entries - 1));
  DrawCreatorPieceGlass(cell);
}

void LEHelper::DrawCreatorPieceGlass(int cell) {
  LECell& c = At(cell);
  if (!LECell::IsGlassPanel(c.panelIndex)) {
    c.panelInfo.clear();
    return;
  }
  // Without presets there is nothing to choose from: the glass keeps the record it has.
  if (!preset || preset->regenPieceConvertProbability.empty()) return;
  const auto& entry =
      preset->regenPieceConvertProbability.at(static_cast<size_t>(c.GlassPanelConditionIndex));
  c.panelInfo = nlohmann::json{{"PieceInfo", entry.prob}}.dump();
  preset->regenPieceConvertProbabilityIdx = c.GlassPanelConditionIndex;
  if (Repaint) Repaint();
}

int LEHelper::UpdateForLoadedLevelData() {
  conveyorPainted_ = {};
  pawsPainted_ = {};
  conveyorList.clear();
  pawsList.clear();
  int dropped = 0;
  for (int cell = 0; cell < kCellCount; ++cell) dropped += UpdateForLoadedLevelData(cell) ? 1 : 0;
  return dropped;
}

bool LEHelper::UpdateForLoadedLevelData(int cell) {
  LECell& c = At(cell);
  // Codes no palette item shows are drawn as nothing and kept as they are.
  if (c.pieceIndex < 0 || c.pieceIndex >= Data::piece_code::kCount)
    rt::log::Warning("cell {}: piece {} has no palette item; kept", cell, c.pieceIndex);
  if (c.panelIndex < 0 || c.panelIndex >= Data::panel_code::kCount)
    rt::log::Warning("cell {}: panel {} has no palette item; kept", cell, c.panelIndex);
  if (c.colorIndex < 0 || c.colorIndex >= kColors)
    rt::log::Warning("cell {}: colour {} has no palette item; kept", cell, c.colorIndex);
  // A panel the palette knows that takes no record loses it; an unknown code keeps all it has.
  bool dropped = false;
  if (!c.panelInfo.empty() && c.panelIndex >= 0 && c.panelIndex < Data::panel_code::kCount &&
      !KeepsPanelRecord(c.panelIndex)) {
    rt::log::Warning("cell {}: panel {} takes no record; its record {} is dropped", cell, c.panelIndex,
                     c.panelInfo);
    c.panelInfo.clear();
    dropped = true;
  }
  if (!c.panelInfo.empty()) {
    const auto json = nlohmann::json::parse(c.panelInfo, nullptr, false);
    if (LECell::IsSwitchPanel(c.panelIndex) && json.is_object()) {
      // A member of another type reads as 0, as a missing one does; the record itself is kept.
      const auto number = [&json](const char* key) {
        const auto it = json.find(key);
        return it != json.end() && it->is_number_integer() ? it->get<int>() : 0;
      };
      c.SwitchPanelGroupIndex = number("GroupIndex");
      c.SwitchPanelIndex = number("Index");
      if (c.SwitchPanelGroupIndex < 1 || c.SwitchPanelGroupIndex > kSwitchGroups)
        rt::log::Warning("cell {}: switch group {} has no palette item; kept", cell, c.SwitchPanelGroupIndex);
    } else if (LECell::IsGlassPanel(c.panelIndex) && json.is_object() && json.contains("PieceInfo") &&
               json["PieceInfo"].is_array()) {
      std::vector<int> pieces;
      for (const auto& v : json["PieceInfo"]) pieces.push_back(v.is_number_integer() ? v.get<int>() : 0);
      const int entry = preset ? preset->GetRegenPieceConvertProbabilityIdx(pieces) : -1;
      // A record that matches no preset stays as stored until the designer picks one; one that
      // matches is that preset's, as stored.
      c.GlassPanelConditionIndex = std::max(0, entry);
      if (entry >= 0) {
        preset->regenPieceConvertProbabilityIdx = entry;
        if (Repaint) Repaint();
      }
    }
  }
  if (auto info = PathInfo::Parse(c.conveyorInfo)) c.ConveyorPortalIndex = info->PortalIndex;
  if (auto info = PathInfo::Parse(c.pawsInfo)) c.PawsPortalIndex = info->PortalIndex;
  return dropped;
}

}  // namespace Editor

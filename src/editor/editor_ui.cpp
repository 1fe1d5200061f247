/*
 * Draws the level editor with ImGui, afresh each frame, and turns mouse and keys into edits of one
 * EditorSession. The palette sets the helper's current item; the grid then reports to that helper
 * which cell the pointer enters, leaves or presses, and the helper changes the cells. Edits made
 * through the grid are found by comparing the cells before and after, and the session is told of
 * them. Pointer gathers the SDL mouse events between frames, so it has to be fed before the frame
 * is drawn. State that must outlive a frame, such as the hovered cell or a typed level number,
 * sits in function statics.
 */
#include "editor/editor_ui.h"

#include <SDL.h>
#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_session.h"
#include "editor/editor_sprites.h"
#include "editor/level_editor_scene_handler.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/draw/texture_store.h"

namespace Editor {
namespace {

using T = LEItem::TYPE;

// Area subtracts these sizes from the screen to place the grid, and the palette and level bar take
// their window sizes from them, so a change here moves both together.
constexpr float kPaletteWidth = 330, kInspectorWidth = 380, kBarHeight = 64;
constexpr float kToolIcon = 34;
constexpr ImU32 kTileOdd = IM_COL32(0, 47, 107, 255), kTileEven = IM_COL32(0, 55, 138, 255);
constexpr ImU32 kFindingColor = IM_COL32(255, 70, 70, 255), kHoverColor = IM_COL32(255, 255, 255, 160);
constexpr ImU32 kBeltColor = IM_COL32(255, 200, 60, 255), kPawColor = IM_COL32(120, 255, 160, 255);
constexpr ImU32 kPictureColor = IM_COL32(255, 120, 220, 255);

// Declared ahead because the two functions call each other: RandomColourMark draws a kind's shape
// through Sprite, and Sprite hands mark names to RandomColourMark. The recursion ends because the
// shape passed on is the name after the separator, without the mark.
bool Sprite(ImDrawList* list, const std::string& name, ImVec2 a, ImVec2 b, ImU32 tint = IM_COL32_WHITE);

/// A piece or panel left to the game's colour bag: a ring of the six colours round a question mark,
/// on a grey pebble, or on the dimmed outline of the kind's own picture (`shape`).
void RandomColourMark(ImDrawList* list, ImVec2 a, ImVec2 b, const std::string& shape) {
  static constexpr std::array<ImU32, 6> kSix{IM_COL32(235, 70, 80, 255),   IM_COL32(250, 210, 60, 255),
                                             IM_COL32(90, 200, 90, 255),   IM_COL32(70, 150, 240, 255),
                                             IM_COL32(170, 100, 220, 255), IM_COL32(250, 150, 50, 255)};
  static constexpr ImU32 kDimmed = IM_COL32(70, 70, 78, 255);
  const ImVec2 c((a.x + b.x) / 2, (a.y + b.y) / 2);
  const float r = std::min(b.x - a.x, b.y - a.y) / 2;
  // The dark tint multiplies the picture's colours, which leaves a dim outline under the ring.
  // When there is no shape, or its sprite can't be drawn, the pebble takes its place.
  if (shape.empty() || !Sprite(list, shape, a, b, kDimmed)) {
    list->AddCircleFilled(c, r * .78f, IM_COL32(150, 156, 166, 255));
    list->AddCircle(c, r * .78f, IM_COL32(95, 100, 110, 255), 0, 2);
    list->AddCircleFilled(ImVec2(c.x - r * .25f, c.y - r * .3f), r * .2f, IM_COL32(255, 255, 255, 90));
  }
  for (size_t k = 0; k < kSix.size(); ++k) {
    // The dots are a sixth of a turn apart, clockwise from the top, as screen y grows downwards: k
    // = 0 is straight up and k = 1 is 60 degrees to the right of it. With r = 20 they sit 11
    // pixels from the centre.
    const float turn = static_cast<float>(k) * 6.2831853f / static_cast<float>(kSix.size());
    list->AddCircleFilled(ImVec2(c.x + std::sin(turn) * r * .55f, c.y - std::cos(turn) * r * .55f), r * .14f,
                          kSix[k]);
  }
  const ImVec2 glyph = ImGui::CalcTextSize("?");
  list->AddText(ImVec2(c.x - glyph.x / 2, c.y - glyph.y / 2), IM_COL32_WHITE, "?");
}

/// Draws sprite `name` into the rectangle, keeping its shape; false when there is no such sprite.
bool Sprite(ImDrawList* list, const std::string& name, ImVec2 a, ImVec2 b, ImU32 tint) {
  if (name.empty()) return false;
  // Marks are handled before the sprite lookup, as they are drawn and not loaded. The mark
  // followed by ":over:" and "lock" would give the shape "lock"; the mark alone gives an empty
  // shape, and so the pebble.
  if (name.starts_with(kRandomColourMark)) {
    const size_t shape = name.find(kRandomColourShape);
    RandomColourMark(list, a, b,
                     shape == std::string::npos
                         ? std::string()
                         : name.substr(shape + std::string_view(kRandomColourShape).size()));
    return true;
  }
  const rt::SpriteFrame* frame = rt::Sprites::Find(name);
  if (!frame) return false;
  SDL_Texture* texture = rt::draw::SdlTexture(frame->texture);
  if (!texture) return false;
  const float w = b.x - a.x, h = b.y - a.y;
  // A frame of no height counts as square, which avoids a division by zero.
  const float aspect = frame->pixelSize.y > 0 ? frame->pixelSize.x / frame->pixelSize.y : 1;
  // In a 30 by 30 box, a frame 100 wide and 50 high has aspect 2 and is drawn 30 by 15; the next
  // step centres it, 7.5 pixels down.
  ImVec2 size = aspect >= 1 ? ImVec2(w, h / aspect) : ImVec2(w * aspect, h);
  const ImVec2 at(a.x + (w - size.x) / 2, a.y + (h - size.y) / 2);
  list->AddImage(texture, at, ImVec2(at.x + size.x, at.y + size.y), ImVec2(frame->uvMin.x, frame->uvMin.y),
                 ImVec2(frame->uvMax.x, frame->uvMax.y), tint);
  return true;
}

// An invisible button takes the click and the look is painted over its rectangle. Painting adds no
// ImGui item, so after the call the button is still the last item and the caller can ask whether
// it is hovered. `id` must differ between tools, since each button inside is called "tool".
bool SpriteButton(const std::string& id, const std::string& sprite, bool selected) {
  ImGui::PushID(id.c_str());
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const bool pressed = ImGui::InvisibleButton("tool", ImVec2(kToolIcon, kToolIcon));
  ImDrawList* list = ImGui::GetWindowDrawList();
  list->AddRectFilled(at, ImVec2(at.x + kToolIcon, at.y + kToolIcon),
                      selected ? IM_COL32(90, 170, 90, 255) : IM_COL32(40, 60, 90, 255), 4);
  // A tool whose sprite can't be drawn shows the first three characters of its id instead.
  if (!Sprite(list, sprite, ImVec2(at.x + 2, at.y + 2), ImVec2(at.x + kToolIcon - 2, at.y + kToolIcon - 2)))
    list->AddText(ImVec2(at.x + 3, at.y + 10), IM_COL32_WHITE, id.substr(0, 3).c_str());
  ImGui::PopID();
  return pressed;
}

// Names one value of a tool's choice for its button. Colours and drop directions outside their
// tables give "?"; for the two-way choices, whatever is not the first value gets the second label.
std::string ChoiceLabel(Choice choice, int value) {
  static constexpr std::array<const char*, 8> kColors{"random", "red",    "yellow", "green",
                                                      "blue",   "purple", "orange", "level colour"};
  // Same order as the arrows that Grid draws for `dropDirection`, so the two tables must change
  // together.
  static constexpr std::array<const char*, 4> kDrops{"down", "right", "up", "left"};
  switch (choice) {
    case Choice::Color:
      return value >= 0 && value < 8 ? kColors[static_cast<size_t>(value)] : "?";
    case Choice::Strength:
      return fmt::format("strength {}", value);
    case Choice::Shade:
      return value == LEItem::ONE ? "one layer" : "two layers";
    case Choice::DropDirection:
      return value >= 0 && value < 4 ? kDrops[static_cast<size_t>(value)] : "?";
    case Choice::SwitchGroup:
      return fmt::format("group {}", value);
    case Choice::Rotation:
      return fmt::format("{} degrees", value);
    case Choice::Etc:
      return value == 0 ? "treasure goal" : "climber spawn";
    case Choice::Portal:
      return value == LEItem::IN ? "entrance" : "exit";
    case Choice::BossBlocker:
      return value == LEItem::START ? "start blocker" : "angry blocker";
    case Choice::None:
      break;
  }
  return {};
}

// Applies a chosen value to the tool's item. Most choices go through the item's own handler, which
// also gets the helper; the portal and boss blocker cases do the steps here: store the value, make
// the item current and close its choices.
void Choose(LEHelper& helper, PaletteTool& tool, int value) {
  LEItem& item = tool.item;
  switch (tool.choice) {
    case Choice::Color:
      item.OnSelectedColor(helper, value);
      break;
    case Choice::Strength:
      item.OnSelectedStrength(helper, value);
      break;
    case Choice::Shade:
      item.OnSelectedShade(helper, value);
      break;
    case Choice::DropDirection:
      item.OnSelectedDropDirection(helper, value);
      break;
    case Choice::SwitchGroup:
      item.OnSelectedSwitchPanelGroupIndex(helper, value);
      break;
    case Choice::Rotation:
      item.OnSelectedPuzzle(helper, value);
      break;
    case Choice::Etc:
      item.OnSelectedETC(helper, value);
      break;
    case Choice::Portal:
      item.portal = value;
      // The helper keeps a pointer to an item inside the session's palette, so the palette's tools
      // must not move in memory while one of them is current.
      helper.CurrentItem = &item;
      item.SetVariantsActive(false);
      break;
    case Choice::BossBlocker:
      item.bossBlocker = value;
      helper.CurrentItem = &item;
      item.SetVariantsActive(false);
      break;
    case Choice::None:
      break;
  }
}

void Palette(EditorSession& s) {
  ImGui::SetNextWindowPos(ImVec2(0, kBarHeight));
  ImGui::SetNextWindowSize(ImVec2(kPaletteWidth, ImGui::GetIO().DisplaySize.y - kBarHeight));
  ImGui::Begin("Palette", nullptr,
               ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse);
  ImGui::TextWrapped(
      "Choose a tool, then drag over the grid with the left button; the right button erases the "
      "tool's layer, and with Left Ctrl held every layer of the cell. Hold a tool to see its choices.");
  const double now = ImGui::GetTime();
  for (PaletteGroup& group : s.palette) {
    if (!ImGui::CollapsingHeader(group.title.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
    int column = 0;
    for (PaletteTool& tool : group.tools) {
      LEItem& item = tool.item;
      // Seven tools to a row: columns 0, 7 and 14 start a new line, the others stay on the line
      // before.
      if (column++ % 7 != 0) ImGui::SameLine();
      if (SpriteButton(tool.label, ToolSprite(tool), s.helper.CurrentItem == &item)) {
        if (tool.choice == Choice::None && item.type == T::CONVEYOR) {
          item.OnSelectedConveyor(s.helper);
        } else if (tool.choice == Choice::None && item.type == T::PAWS) {
          item.OnSelectedPaws(s.helper);
        } else if (tool.choice == Choice::None) {
          // A tool without choices is ready after one click, so its strength is set to 1 here,
          // after the handler has run.
          item.OnSelectedEmpty(s.helper, item.index);
          item.strength = 1;
        } else {
          // A tool with choices keeps the value it had; becoming current makes its choices appear
          // below the group.
          s.helper.CurrentItem = &item;
        }
      }
      // This asks about the last ImGui item, which is the button made in SpriteButton. Another
      // widget placed between the two would take over the answer.
      item.isMouseOver = ImGui::IsItemHovered();
      item.TrackingLongPress(now, ImGui::IsMouseDown(ImGuiMouseButton_Left));
      if (item.isMouseOver) ImGui::SetTooltip("%s", tool.label.c_str());
    }
    // The choices of the tool in use, and of any tool held long enough.
    for (PaletteTool& tool : group.tools) {
      LEItem& item = tool.item;
      // Tools without values have nothing to show. The rest show their choices while current or
      // while `variantsShown` is set, so two lists can be open at once.
      if (tool.values.empty() || (!item.variantsShown && s.helper.CurrentItem != &item)) continue;
      ImGui::TextDisabled("%s:", tool.label.c_str());
      for (size_t i = 0; i < tool.values.size(); ++i) {
        if (i % 3 != 0) ImGui::SameLine();
        // Tools can offer buttons with the same text, such as "red", and ImGui tells buttons apart
        // by id. The value's position and the tool's label together keep them distinct.
        ImGui::PushID(static_cast<int>(i));
        ImGui::PushID(tool.label.c_str());
        if (ImGui::SmallButton(ChoiceLabel(tool.choice, tool.values[i]).c_str()))
          Choose(s.helper, tool, tool.values[i]);
        ImGui::PopID();
        ImGui::PopID();
      }
    }
  }
  ImGui::End();
}

std::string ToolDescription(const LEHelper& helper) {
  if (!helper.CurrentItem) return "no tool chosen";
  return helper.CurrentItem->name;
}

/// The level bar's "Tools" menu: the folder tools, and their window, which also holds the boss
/// conversion of the open level.
void ToolsMenu(EditorSession& s, bool& toolsShown) {
  // OpenPopup is called only on the click, and BeginPopup then returns true in each frame until
  // the menu closes. Both need the same id stack level, and EndPopup belongs only to a true
  // BeginPopup.
  if (ImGui::Button("Tools")) ImGui::OpenPopup("tools menu");
  if (ImGui::BeginPopup("tools menu")) {
    ImGui::MenuItem("Folder tools and their folders...", nullptr, &toolsShown);
    ImGui::Separator();
    // Each tool shows its report in the folder tools' window.
    const auto run = [&](const char* label, void (EditorSession::*tool)()) {
      // `tool` is a pointer to a session method, so one lambda serves the four tools. It returns
      // early unless the entry was clicked in this frame.
      if (!ImGui::MenuItem(label)) return;
      (s.*tool)();
      toolsShown = true;
    };
    run("Migrate the set-A levels to set B", &EditorSession::RunDataMigration);
    run(kConvertorLabel, &EditorSession::RunConvertor);
    run(kFinderIndexLabel, &EditorSession::RunFinderIndexNum);
    run(kFinderHardProbabilityLabel, &EditorSession::RunFinderHardProbability);
    ImGui::Separator();
    if (ImGui::MenuItem("Boss attack block of this level...")) toolsShown = true;
    ImGui::EndPopup();
  }
}

// Draws the bar, then the folder tools and the unsaved-changes question. Those two come after the
// bar's End because they are windows of their own. The bar's statics keep the typed numbers and
// the tools window's state between frames.
void LevelBar(EditorSession& s, void (*play)()) {
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImVec2(ImGui::GetIO().DisplaySize.x, kBarHeight));
  ImGui::Begin("Level", nullptr,
               ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                   ImGuiWindowFlags_NoTitleBar);
  static bool toolsShown = false;
  ToolsMenu(s, toolsShown);
  ImGui::SameLine();
  ImGui::Text("Level %s", s.doc.Title().c_str());
  ImGui::SameLine();
  if (ImGui::Button("< Previous (PgUp)")) s.Previous();
  ImGui::SameLine();
  if (ImGui::Button("Next (PgDn) >")) s.Next();
  ImGui::SameLine();
  static int openNumber = 1;
  ImGui::SetNextItemWidth(90);
  ImGui::InputInt("##open", &openNumber);
  ImGui::SameLine();
  if (ImGui::Button("Open")) s.Open(openNumber);
  ImGui::SameLine();
  if (ImGui::Button("Save (Ctrl+S)")) s.Save();
  ImGui::SameLine();
  static int newNumber = 0;
  // 0 stands for "propose a number": the next free one is filled in here. Saving sets it back to
  // 0, so the next frame proposes a new one, and a typed 0 or negative number is replaced in the
  // same way.
  if (newNumber <= 0) newNumber = s.doc.NextFreeNumber();
  ImGui::SetNextItemWidth(90);
  ImGui::InputInt("##new", &newNumber);
  ImGui::SameLine();
  if (ImGui::Button("Save as new")) {
    s.SaveAsNew(newNumber);
    newNumber = 0;
  }
  ImGui::SameLine();
  // The callback runs while the bar's window is still open, so it has to return for the matching
  // End to be reached.
  if (ImGui::Button("Play this level")) play();
  ImGui::Text("Tool: %s   %s", ToolDescription(s.helper).c_str(), s.status.c_str());
  ImGui::End();
  DrawFolderTools(s, toolsShown);
  // The session decides whether the question is open. It is asked for again in each frame while an
  // action is pending, so the popup stays up until one of the buttons calls Answer.
  if (s.question.action != EditorSession::Pending::None) ImGui::OpenPopup("Unsaved changes");
  if (ImGui::BeginPopupModal("Unsaved changes", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
    ImGui::Text("%s has changes that are not saved. Drop them?", s.doc.Title().c_str());
    if (ImGui::Button("Drop the changes")) {
      s.Answer(true);
      ImGui::CloseCurrentPopup();
    }
    ImGui::SameLine();
    if (ImGui::Button("Keep editing")) {
      s.Answer(false);
      ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
  }
}

constexpr int kColumns = LevelEditorSceneHandler::boardSize[0], kRows = LevelEditorSceneHandler::boardSize[1];
// CellAt and Corner number the cells by `kColumns`, while other code counts them by the stored
// grid. Were the two sizes to differ, an index would mean different cells, so the build stops.
static_assert(kColumns == kGridSize && kRows == kGridSize, "the grid is the level's board");

/// The grid's rectangle: the room between the palette and the inspector.
struct GridArea {
  ImVec2 origin;
  // The side of a cell in pixels. CellAt divides by it, so it must be above 0 before that call;
  // Area gives at least 8.
  float cell = 0;
  // Gives the index of the cell under a screen point, or -1 outside the grid. With nine columns,
  // origin (400, 100) and side 50, the point (520, 230) is column 2 of row 2, index 20.
  int CellAt(ImVec2 p) const {
    const int x = static_cast<int>((p.x - origin.x) / cell), row = static_cast<int>((p.y - origin.y) / cell);
    // The casts cut towards zero, so a point just left of or above the grid would come out as
    // column or row 0. That is why the point itself is compared with the origin.
    if (p.x < origin.x || p.y < origin.y || x >= kColumns || row >= kRows) return -1;
    return row * kColumns + x;
  }
  // A screen point in cell `cell`, with `fx` and `fy` as fractions of its side: 0, 0 is the top
  // left corner and 1, 1 the bottom right. The parameter hides the member of the same name, so
  // `this->cell` is the side and plain `cell` the index.
  ImVec2 Corner(int cell, float fx = 0, float fy = 0) const {
    return ImVec2(origin.x + (static_cast<float>(cell % kColumns) + fx) * this->cell,
                  origin.y + (static_cast<float>(cell / kColumns) + fy) * this->cell);
  }
};

/// The grid, its cells `CELL_GAP_DISTANCE` apart, or closer when the room between the palette and
/// the inspector is smaller than that.
GridArea Area() {
  constexpr float kMargin = 0.94f, kSmallestCell = 8;
  const ImVec2 screen = ImGui::GetIO().DisplaySize;
  const float w = screen.x - kPaletteWidth - kInspectorWidth, h = screen.y - kBarHeight;
  // On a 1600 by 900 screen the room is 890 by 836. With nine columns and rows that allows about
  // 93 pixels across and 87 down, and the smaller one counts.
  const float room = std::min(w * kMargin / kColumns, h * kMargin / kRows);
  // The lower bound is applied last, so a window too small for the side panels, where `room` can
  // be negative, still gives a positive side.
  const float cell = std::max(kSmallestCell, std::min(LevelEditorSceneHandler::CELL_GAP_DISTANCE, room));
  return {ImVec2(kPaletteWidth + (w - cell * kColumns) / 2, kBarHeight + (h - cell * kRows) / 2), cell};
}

// Draws one cell's stretch of a belt or paws path: from the middle of its entry side to the centre
// and on to its exit side, where a dot shows the direction. Text that doesn't parse, as for a cell
// without a path, draws nothing.
void PathMark(ImDrawList* list, const GridArea& g, int cell, const std::string& info, ImU32 color) {
  auto path = PathInfo::Parse(info);
  if (!path) return;
  const ImVec2 c = g.Corner(cell, 0.5f, 0.5f);
  const auto side = [&](int d) {
    const auto& step = LEHelper::direction[static_cast<size_t>(d)];
    // Y is subtracted because screen y grows downwards, so a direction with a positive Y points
    // up.
    return ImVec2(c.x + step.X * g.cell * 0.5f, c.y - step.Y * g.cell * 0.5f);
  };
  list->AddLine(side(path->In), c, color, 3);
  list->AddLine(c, side(path->Out), color, 3);
  list->AddCircleFilled(side(path->Out), 4, color);
  if (auto marker = LEHelper::PortalMarker(*path); marker && path->PortalIndex > 0)
    list->AddText(side(*marker), color, std::to_string(path->PortalIndex).c_str());
}

/// A cell's small numbers, each shown in its own place and colour while it is above 0.
struct CellLabel {
  // A pointer to the member rather than a value, so one table serves each cell, both for the
  // numbers drawn in it and for its tooltip.
  int LECell::* value;
  const char* meaning;
  // A negative `fx` keeps the number out of the cell; the tooltip still lists it.
  float fx, fy;  ///< where in the cell, as fractions of its side
  ImU32 color;
};
// The belt's and the paws' portal numbers are drawn at their open end, with the path.
constexpr std::array<CellLabel, 7> kCellLabels{{
    {&LECell::PortalIndex, "portal pair", 0.05f, 0.02f, IM_COL32(255, 255, 0, 255)},
    {&LECell::FallbackTime, "time bomb countdown", 0.78f, 0.02f, IM_COL32(255, 120, 0, 255)},
    {&LECell::SwitchPanelIndex, "switch number", 0.42f, 0.02f, IM_COL32(120, 220, 255, 255)},
    {&LECell::GlassPanelConditionIndex, "glass creator preset", 0.42f, 0.02f, IM_COL32(160, 255, 160, 255)},
    {&LECell::LineCakeDir, "line-cake direction", 0.78f, 0.4f, IM_COL32(255, 150, 230, 255)},
    {&LECell::ConveyorPortalIndex, "belt portal", -1, -1, kBeltColor},
    {&LECell::PawsPortalIndex, "paws portal", -1, -1, kPawColor},
}};
constexpr ImU32 kStartBlockerColor = IM_COL32(120, 220, 255, 255),
                kAngryBlockerColor = IM_COL32(255, 90, 90, 255);

/// Each cell's place (from 1) in a boss blocker list, 0 for none.
std::array<int, kCellCount> BlockerPlaces(const std::vector<std::int32_t>& list) {
  // Entries that match no cell are skipped but still use up their place, and a cell listed twice
  // keeps its first one. For a list of cell A, an unknown index, B and A again, A gets 1 and B
  // gets 3.
  std::array<int, kCellCount> places{};
  for (size_t i = 0; i < list.size(); ++i)
    if (auto cell = EntryOfBoardIndex(list[i]); cell && places[*cell] == 0)
      places[*cell] = static_cast<int>(i) + 1;
  return places;
}

/// The boss's snow mark: a tag in the cell's lower half with the snow's picture and the cell's
/// place in the throw.
void BlockerMark(ImDrawList* list, const GridArea& g, int cell, float fx, ImU32 color, char kind, int place) {
  // Grid passes 0.06 for the start tag and 0.52 for the angry one. Each is 0.42 wide, so they
  // cover 0.06 to 0.48 and 0.52 to 0.94, and a cell with both shows them side by side.
  const ImVec2 a = g.Corner(cell, fx, 0.56f), b = g.Corner(cell, fx + 0.42f, 0.96f);
  list->AddRectFilled(a, b, IM_COL32(10, 20, 40, 200), 4);
  list->AddRect(a, b, color, 4, 0, 2);
  const float h = b.y - a.y;
  Sprite(list, BossBlockerSprite(), ImVec2(a.x + 2, a.y + h * 0.55f), ImVec2(b.x - 2, b.y - 2));
  list->AddText(ImGui::GetFont(), ImGui::GetFontSize() * 1.1f, ImVec2(a.x + 4, a.y + 1), color,
                fmt::format("{}{}", kind, place).c_str());
}

// Draws the pictures, then the marks, then passes the pointer to the helper and shows the selected
// cell's tooltip. The cells are painted before the input is handled, so an edit shows in the
// picture one frame later.
void Grid(EditorSession& s, const Pointer& pointer) {
  // This list lies behind the ImGui windows, so panels and popups cover the grid.
  ImDrawList* list = ImGui::GetBackgroundDrawList();
  const GridArea g = Area();
  const ImGuiIO& io = ImGui::GetIO();
  for (int i = 0; i < kCellCount; ++i) {
    const LECell& c = s.doc.Cells().cells[static_cast<size_t>(i)];
    const ImVec2 a = g.Corner(i), b = g.Corner(i, 1, 1);
    // Codes 1 to 3 (Empty, Invisible obstruction and Creator in the panel table) get no floor
    // tile.
    const bool tiled = c.panelIndex != 1 && c.panelIndex != 2 && c.panelIndex != 3;
    // An odd number of columns makes the parity of the index a chequerboard: with nine, cells 0
    // and 9 lie one above the other and differ.
    if (tiled) list->AddRectFilled(a, b, i % 2 ? kTileOdd : kTileEven);
    // A stored value that no palette choice has shows nothing (and is kept).
    if (c.backlayers == 0 || c.backlayers == 1)
      Sprite(list, c.backlayers > 0 ? "shaded_cocoa_2" : "shaded_cocoa_1", a, b);
    Sprite(list, PanelSprite(c.panelIndex, c.pStrength, c.colorIndex), a, b);
    // A start piece is drawn over the panel, a tenth of the side smaller all round so that the
    // panel stays visible. If there is no picture, the first four letters of its name stand in.
    if (c.startPiece && LEHelper::CanPlacePiece(c.panelIndex))
      if (!Sprite(list, PieceSprite(c.pieceIndex, c.colorIndex),
                  ImVec2(a.x + g.cell * .1f, a.y + g.cell * .1f),
                  ImVec2(b.x - g.cell * .1f, b.y - g.cell * .1f)))
        list->AddText(ImVec2(a.x + 4, a.y + 4), IM_COL32_WHITE, PieceName(c.pieceIndex).substr(0, 4).c_str());
  }
  const auto startPlaces =
      BlockerPlaces(BossBlockerList(s.doc.Level().startBlockers, s.doc.Cells(), &LECell::isBossStartBlocker));
  const auto angryPlaces =
      BlockerPlaces(BossBlockerList(s.doc.Level().angryBlockers, s.doc.Cells(), &LECell::isBossAngryBlocker));
  // Marks go over every cell's picture, so that a mark reaching into the next cell stays seen.
  for (int i = 0; i < kCellCount; ++i) {
    const LECell& c = s.doc.Cells().cells[static_cast<size_t>(i)];
    const ImVec2 a = g.Corner(i), b = g.Corner(i, 1, 1);
    if (c.IsPortal()) {
      Sprite(list, c.portalType == 1 ? "portal_up" : "portal_down", a, ImVec2(b.x, a.y + g.cell * .4f));
      // Takes its colour from the first label, so the portal pair has to stay first in that table.
      list->AddText(g.Corner(i, 0.05f, 0.22f), kCellLabels[0].color, c.portalType == 1 ? "in" : "out");
    }
    for (const CellLabel& label : kCellLabels)
      if (label.fx >= 0 && c.*label.value > 0)
        list->AddText(g.Corner(i, label.fx, label.fy), label.color, std::to_string(c.*label.value).c_str());
    PathMark(list, g, i, c.conveyorInfo, kBeltColor);
    PathMark(list, g, i, c.pawsInfo, kPawColor);
    // PathMark has already drawn cells with path text of their own. The frame is for cells that
    // the helper counts as belt, or paws below, although they hold no such text.
    if (c.conveyorInfo.empty() && s.helper.IsConveyor(i)) list->AddRect(a, b, kBeltColor, 0, 0, 2);
    if (c.pawsInfo.empty() && s.helper.IsPaws(i)) list->AddRect(a, b, kPawColor, 0, 0, 2);
    const std::vector<int> picture = s.helper.PictureCells(i);
    for (int part : picture) list->AddRect(g.Corner(part), g.Corner(part, 1, 1), kPictureColor, 4, 0, 3);
    if (!picture.empty()) list->AddText(ImVec2(a.x + 4, a.y + g.cell * .4f), kPictureColor, "picture");
    // Direction 0, down, is left unmarked. The range check also keeps a stored value outside the
    // table from being used as an index.
    if (c.dropDirection >= 1 && c.dropDirection <= 3) {
      static constexpr std::array<const char*, 4> kArrows{"v", ">", "^", "<"};
      list->AddText(ImVec2(b.x - 12, b.y - 16), IM_COL32_WHITE,
                    kArrows[static_cast<size_t>(c.dropDirection)]);
    }
    if (c.hasTreaserGoal) list->AddText(ImVec2(a.x + 3, b.y - 16), IM_COL32(255, 215, 0, 255), "goal");
    if (c.hasPenguinSpawn) list->AddText(ImVec2(a.x + 3, b.y - 16), IM_COL32(180, 230, 255, 255), "spawn");
    if (c.isBossStartBlocker) BlockerMark(list, g, i, 0.06f, kStartBlockerColor, 'S', startPlaces[i]);
    if (c.isBossAngryBlocker) BlockerMark(list, g, i, 0.52f, kAngryBlockerColor, 'A', angryPlaces[i]);
    if (s.findings.byCell.contains(i)) list->AddRect(a, b, kFindingColor, 0, 0, 3);
  }
  // The pointer, as the grid's cells see it.
  // A press that began on a panel belongs to the panel until it is released.
  const int under = io.WantCaptureMouse ? -1 : g.CellAt(ImVec2(pointer.x, pointer.y));
  // The cell the pointer was over in the last frame, -1 for none. Enter and exit are sent only
  // when it changes, not in each frame.
  static int over = -1;
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  // This copy must be taken before the first helper call below, as entering a cell with the button
  // held may already change cells, and the comparison after Update would miss that.
  const LECells before = s.doc.Cells();
  if (under != over) {
    // The old cell is left before the new one is entered, so the two selections don't overlap.
    if (over >= 0) {
      s.helper.OnPointerExit(over);
      s.helper.ActiveSelection(over, false);
    }
    if (under >= 0) {
      s.helper.OnPointerEnter(under, pointer.left);
      s.helper.ActiveSelection(under, true);
    }
    over = under;
  }
  LEInput input;
  // The left button is passed on even when the pointer is off the grid, so a release out there
  // still reaches the helper. The right button and the wheel count only over a cell.
  input.leftHeld = pointer.left;
  input.leftReleased = pointer.leftReleased;
  input.rightHeld = pointer.right && under >= 0;
  input.wheel = under >= 0 ? pointer.wheel : 0;
  input.leftAlt = keys[SDL_SCANCODE_LALT];
  input.leftControl = keys[SDL_SCANCODE_LCTRL];
  input.shift = keys[SDL_SCANCODE_LSHIFT] || keys[SDL_SCANCODE_RSHIFT];
  input.keyS = keys[SDL_SCANCODE_S];
  input.keyG = keys[SDL_SCANCODE_G];
  s.helper.Update(input);
  if (!(s.doc.Cells().cells == before.cells)) s.Changed();
  if (const auto selected = s.helper.SelectedCell) {
    const int cell = *selected;
    list->AddRect(g.Corner(cell), g.Corner(cell, 1, 1), kHoverColor, 0, 0, 2);
    // Read again after Update, so the tooltip shows the values as just edited.
    const LECell& c = s.doc.Cells().cells[static_cast<size_t>(cell)];
    std::string tip = fmt::format("({}, {})  {} / {}", LEHelper::PT(cell).X, LEHelper::PT(cell).Y,
                                  PanelName(c.panelIndex), PieceName(c.pieceIndex));
    for (const CellLabel& label : kCellLabels)
      if (c.*label.value > 0) tip += fmt::format("\n{} {}", label.meaning, c.*label.value);
    if (c.isBossStartBlocker) tip += fmt::format("\nboss snow at the start, throw {}", startPlaces[cell]);
    if (c.isBossAngryBlocker) tip += fmt::format("\nboss snow when angry, throw {}", angryPlaces[cell]);
    if (auto it = s.findings.byCell.find(cell); it != s.findings.byCell.end())
      for (const auto& finding : it->second) tip += "\n! " + finding;
    ImGui::SetTooltip("%s", tip.c_str());
  }
}

// Handles level paging, Ctrl+S and Delete.
void Keys(EditorSession& s) {
  const ImGuiIO& io = ImGui::GetIO();
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  // Previous and next repeat while held; nothing moves while a text is typed or a question is open.
  const bool typing = io.WantTextInput || s.question.action != EditorSession::Pending::None;
  // The first match wins, so holding both directions goes back. While typing the value is 0, which
  // makes the arrow keys free for text fields.
  const int held = typing                                                    ? 0
                   : keys[SDL_SCANCODE_PAGEUP] || keys[SDL_SCANCODE_LEFT]    ? -1
                   : keys[SDL_SCANCODE_PAGEDOWN] || keys[SDL_SCANCODE_RIGHT] ? 1
                                                                             : 0;
  if (LevelEditorSceneHandler* scene = LevelEditorSceneHandler::Entered()) {
    // Called in each frame, with 0 too, so the scene also learns that the key was let go. It gets
    // the frame's time and answers with the step to take now.
    const int step = scene->TrackingKeyboardInput(held, io.DeltaTime);
    if (step < 0) s.Previous();
    if (step > 0) s.Next();
  }
  if (typing) return;
  // `false` turns key repeat off, so holding the keys saves once.
  if (io.KeyCtrl && ImGui::IsKeyPressed(SDL_SCANCODE_S, false)) s.Save();
  if (ImGui::IsKeyPressed(SDL_SCANCODE_DELETE, false) && s.helper.SelectedCell) {
    s.helper.ResetAll(*s.helper.SelectedCell);
    // Grid has already made its comparison for this frame, so the session has to be told of this
    // edit here.
    s.Changed();
  }
}

}  // namespace

// Folds one SDL event into the pointer's state. `leftReleased` and `wheel` build up and are not
// cleared here; whoever owns the pointer must reset them after each frame, or one release would
// count again in the next.
void Pointer::Take(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      x = static_cast<float>(e.motion.x);
      y = static_cast<float>(e.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // Button events carry their own position, so a click without a motion event before it still
      // lands on the right cell.
      x = static_cast<float>(e.button.x);
      y = static_cast<float>(e.button.y);
      if (e.button.button == SDL_BUTTON_LEFT) {
        left = down;
        // Kept with |= so that a later press in the same frame doesn't wipe out the release: up
        // then down leaves both `left` and `leftReleased` true.
        leftReleased |= !down;
      }
      if (e.button.button == SDL_BUTTON_RIGHT) right = down;
      break;
    }
    case SDL_MOUSEWHEEL:
      // Several notches can arrive in one frame: two up and one down add up to 1.
      wheel += static_cast<float>(e.wheel.y);
      break;
    default:
      break;
  }
}

// The order matters: the bar can switch levels and the palette can change the tool before the grid
// uses them, and Keys comes last so that Delete acts on the cell selected in this frame.
void DrawEditor(EditorSession& session, const Pointer& pointer, void (*play)()) {
  LevelBar(session, play);
  Palette(session);
  DrawInspector(session);
  Grid(session, pointer);
  Keys(session);
}

// A small window with the way back from a trial. Here only the button calls `back`; the key named
// in its label is not read by this function.
void DrawTrialBar(void (*back)()) {
  ImGui::SetNextWindowPos(ImVec2(10, 10));
  ImGui::Begin("Trying the level", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse);
  if (ImGui::Button("Back to the editor (Esc)")) back();
  ImGui::End();
}

}  // namespace Editor

// The inspector's window: the open level's goals and parameters, grouped by topic, with the
// probability presets to pick from and the validator's findings.
#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <string>
#include <variant>
#include <vector>

#include "data/level_codes.h"
#include "editor/editor_session.h"
#include "editor/editor_sprites.h"
#include "editor/editor_ui.h"

namespace Editor {
namespace {

using Data::LevelParams;
using Ints = Data::field::Ints;

// The inspector fills the right edge below a strip of this height, which is left free at the top.
constexpr float kInspectorWidth = 380, kBarHeight = 64;
const ImVec4 kProblemColor(1, .4f, .4f, 1);

bool Edit(const char* label, bool& value) { return ImGui::Checkbox(label, &value); }

// Like the checkbox form above, answers whether the value changed in this frame. The shared name
// lets Rows and Goals call it for either type of member. No range is applied, so negative numbers
// can be typed.
bool Edit(const char* label, std::int32_t& value) {
  ImGui::SetNextItemWidth(120);
  return ImGui::InputInt(label, &value);
}

/// A heading inside a group.
void Subheading(const char* text) {
  ImGui::Separator();
  ImGui::TextDisabled("%s", text);
}

/// One row of the inspector: a switch or a number of the level.
struct Row {
  const char* label;
  // Only plain switches and numbers that are direct members of LevelParams fit here; lists and the
  // entries of the blocker table need List or Spawner.
  std::variant<bool LevelParams::*, std::int32_t LevelParams::*> member;
};

bool Rows(LevelParams& v, std::initializer_list<Row> rows) {
  bool changed = false;
  // The |= evaluates its right side every time. With || a row after a changed one would not be
  // drawn in that frame, as drawing and editing are the same call. The same holds for every c |=
  // in the groups below.
  for (const Row& row : rows)
    changed |= std::visit([&](auto member) { return Edit(row.label, v.*member); }, row.member);
  return changed;
}

/// An int list shown as one row of fields; a missing list can be made.
bool List(const char* label, Ints& list, size_t madeSize = 0) {
  bool changed = false;
  // The make button and the number fields have the same labels in every list, so the list's own
  // label is pushed to keep their ImGui ids apart. Each way out has to pop it again.
  ImGui::PushID(label);
  if (!list) {
    ImGui::TextDisabled("%s: none", label);
    // A madeSize of 0 offers no button. Otherwise the new list gets that many zeros; a list that
    // already exists keeps its length, whatever madeSize says.
    if (madeSize > 0) {
      ImGui::SameLine();
      if (ImGui::SmallButton("make")) {
        list = std::vector<std::int32_t>(madeSize, 0);
        changed = true;
      }
    }
    ImGui::PopID();
    return changed;
  }
  ImGui::TextUnformatted(label);
  for (size_t i = 0; i < list->size(); ++i) {
    // Six fields to a line: a list of 14 is shown as 6, 6 and 2.
    if (i % 6 != 0) ImGui::SameLine();
    ImGui::PushID(static_cast<int>(i));
    ImGui::SetNextItemWidth(44);
    changed |= ImGui::DragInt("##v", &(*list)[i], 0.2f);
    ImGui::PopID();
  }
  ImGui::PopID();
  return changed;
}

/// A choice among `names`, stored as the chosen position.
bool Pick(const char* label, std::int32_t& value, const std::vector<std::string>& names) {
  ImGui::SetNextItemWidth(200);
  // A value with no name is shown as its number and stays in the level until a name is chosen: 9
  // among seven colours reads "9", with no entry marked.
  const std::string shown = value >= 0 && value < static_cast<int>(names.size())
                                ? names[static_cast<size_t>(value)]
                                : std::to_string(value);
  bool changed = false;
  if (ImGui::BeginCombo(label, shown.c_str())) {
    for (size_t i = 0; i < names.size(); ++i)
      if (ImGui::Selectable(names[i].c_str(), static_cast<int>(i) == value)) {
        value = static_cast<int>(i);
        changed = true;
      }
    ImGui::EndCombo();
  }
  return changed;
}

/// Picks a preset entry and writes its list into `target`.
bool PresetPicker(const char* label, const std::vector<ProbabilityPreset::Entry>& entries, int& index,
                  Ints& target) {
  // Without entries there is nothing to draw, and the clamp below would have no valid range.
  if (entries.empty()) return false;
  bool changed = false;
  ImGui::SetNextItemWidth(200);
  // The clamp touches only the text shown, not the index. An index beyond the end previews the
  // last entry, while no line in the opened list is marked.
  if (ImGui::BeginCombo(
          label, entries[static_cast<size_t>(std::clamp<int>(index, 0, static_cast<int>(entries.size()) - 1))]
                     .name.c_str())) {
    for (size_t i = 0; i < entries.size(); ++i)
      if (ImGui::Selectable(entries[i].name.c_str(), static_cast<int>(i) == index)) {
        index = static_cast<int>(i);
        // The list is copied into the inspector's values, so later edits of its numbers leave the
        // preset as it is.
        target = entries[i].prob;
        changed = true;
      }
    ImGui::EndCombo();
  }
  return changed;
}

/// A goal: its switch, and the count or list it asks for while it is on.
struct Goal {
  const char* label;
  bool LevelParams::* flag;
  // Has to be set whenever count or list is, since it becomes the label of that field.
  const char* detail = nullptr;
  std::int32_t LevelParams::* count = nullptr;
  Ints LevelParams::* list = nullptr;
  // The length given to a list that is made from the inspector; it plays no part once the list
  // exists.
  size_t listSize = 0;
};

bool Goals(LevelParams& v) {
  using L = LevelParams;
  // The count of 20 must follow the rows. With fewer rows the rest of the array would hold null
  // member pointers, which the loop below would use.
  static const std::array<Goal, 20> kGoals{{
      {"under layers (shade)", &L::isClearUnderLayerGame},
      {"caramel", &L::isClearIncreaserGame},
      {"coloured pieces", &L::isClearNormalBlockGame, "pieces to collect by colour", nullptr, &L::numToGet,
       6},
      {"blockers", &L::isClearBlockerGame, "blockers to clear by kind", nullptr, &L::blockers, 4},
      {"cages", &L::isClearCageGame},
      {"snow", &L::isClearFixedMultiBlocker, "snow count", &L::fixedMultiBlockerTargetCount},
      {"colour icing", &L::isClearColorMatchBlocker},
      {"time bombs", &L::isClearMoveBombGame},
      {"mystery pieces", &L::isClearRandomChangerGame},
      {"cakes", &L::isClearBigBlokcerGame},
      {"chameleons", &L::isClearChameleonGame, "chameleon count", &L::chameleonTargetCount},
      {"colour pies", &L::isClearMultiColorBlocker, "pie count", &L::multiColorBlockerTargetCount},
      {"gold", &L::isClearHiddenPiece, "gold count", &L::hiddnePieceTargetCount},
      {"treasures (sinkers)", &L::isCollectSinkerGame, "treasures by kind", nullptr, &L::sinkers, 6},
      {"specials to make", &L::isCollectBoosterGame, "special pieces", nullptr, &L::specialPieces, 14},
      {"climbers", &L::isClearClimberGame, "climber count", &L::climberTargetCount},
      {"marshmallows", &L::isMovingMoleGame, "marshmallow count", &L::movingMoleTargetCount},
      {"two by two pieces", &L::isTwoTwoGame, "two by two count", &L::twoTwoPieceCount},
      {"boss", &L::isBossGame},
      {"hard level", &L::isHardLevel},
  }};
  bool c = false;
  for (const Goal& goal : kGoals) {
    c |= Edit(goal.label, v.*goal.flag);
    // Switching a goal off only hides its count or list. The numbers stay in the values and are
    // back when the goal is switched on again.
    if (!(v.*goal.flag)) continue;
    ImGui::Indent();
    if (goal.count) c |= Edit(goal.detail, v.*goal.count);
    if (goal.list) c |= List(goal.detail, v.*goal.list, goal.listSize);
    ImGui::Unindent();
  }
  return c;
}

bool MovesAndScore(LevelParams& v) {
  bool c =
      Rows(v, {{"limited by moves", &LevelParams::isMaxMovesGame}, {"moves", &LevelParams::allowedMoves}});
  for (size_t i = 0; i < 3; ++i) {
    ImGui::PushID(static_cast<int>(i));
    ImGui::SetNextItemWidth(120);
    // The list must be present and hold at least three scores: the arrow does not test for an
    // absent list, and at() throws on a short one. The buttons step by 100, and the labels read
    // "score for 1 star", "score for 2 stars" and so on.
    c |= ImGui::InputInt(fmt::format("score for {} star{}", i + 1, i ? "s" : "").c_str(),
                         &v.scoreToReach->at(i), 100);
    ImGui::PopID();
  }
  c |= Rows(v, {{"time bomb countdown", &LevelParams::defaultFallBackTime},
                {"difficulty (-1 none)", &LevelParams::difficulty}});
  return c;
}

// Takes references rather than member pointers, so that it serves both members of LevelParams and
// the entries of the blocker table. The pushed name keeps the equal field labels of the spawners
// apart.
bool Spawner(const char* name, bool& enable, std::int32_t& interval, std::int32_t& min, std::int32_t& max,
             std::int32_t& count) {
  ImGui::PushID(name);
  bool c = Edit(name, enable);
  if (enable) {
    ImGui::Indent();
    c |= Edit("every n moves", interval);
    c |= Edit("at least", min);
    c |= Edit("at most", max);
    c |= Edit("per spawn", count);
    ImGui::Unindent();
  }
  ImGui::PopID();
  return c;
}

std::vector<std::string> PieceNames() {
  std::vector<std::string> names;
  // The position in the list has to be the piece code, because Pick stores the position chosen. No
  // code may be skipped, even one that should not be picked.
  for (int code = 0; code < Data::piece_code::kCount; ++code) names.push_back(PieceName(code));
  return names;
}

bool Spawns(LevelParams& v) {
  // Sinkers have no lower bound among their values, so they are drawn by hand instead of through
  // Spawner. The part after ## is not shown; it only makes the ImGui ids of these fields differ.
  bool c = Edit("sinkers", v.sinkerEnable);
  if (v.sinkerEnable) {
    ImGui::Indent();
    c |= Rows(v, {{"every n moves##sinker", &LevelParams::sinkerGenerateInterval},
                  {"on the board at most##sinker", &LevelParams::sinkerMaxOnScreen},
                  {"per spawn##sinker", &LevelParams::sinkerGenerateCount}});
    ImGui::Unindent();
  }
  c |= Spawner("time bombs", v.moveBombEnable, v.moveBombGenerateInterval, v.moveBombMinNumber,
               v.moveBombMaxNumber, v.moveBombGenerateCount);
  c |= Spawner("mystery pieces", v.randomchangerEnable, v.randomchangerGenerateInterval,
               v.randomchangerMinNumber, v.randomchangerMaxNumber, v.randomChangerGenerateCount);
  c |= Spawner("chameleons", v.chameleonEnable, v.chameleonGenerateInterval, v.chameleonMinNumber,
               v.chameleonMaxNumber, v.chameleonGenerateCount);
  c |= Spawner("glazed pieces (double life)", v.doubleLifeEnable, v.doubleLifeGenerateInterval,
               v.doubleLifeMinNumber, v.doubleLifeMaxNumber, v.doubleLifeGenerateCount);
  c |= Spawner("effect absorbers (old form)", v.effectAbsorberEnable, v.effectAbsorberGenerateInterval,
               v.effectAbsorberMinNumber, v.effectAbsorberMaxNumber, v.effectAbsorberGenerateCount);
  if (v.blockerInfos) {
    static constexpr std::array<const char*, 4> kBlockers{"absorber blocker", "blocker 2", "blocker 3",
                                                          "blocker 4"};
    // Shows as many entries as both the table and the names have. Further entries stay in the
    // level unseen, and a level without the table gets no rows here.
    for (size_t i = 0; i < v.blockerInfos->size() && i < kBlockers.size(); ++i) {
      Data::ImpressionInfo& info = (*v.blockerInfos)[i];
      c |= Spawner(kBlockers[i], info.enable, info.interval, info.minCount, info.maxCount, info.spawnCount);
    }
  }
  c |= Rows(v, {{"climbers on the board", &LevelParams::climberMaxOnScreen},
                {"climber interval", &LevelParams::climberGenerateInterval}});
  Subheading("lava cake plates make");
  // Built at the first drawing of this group and kept, not made again each frame.
  static const std::vector<std::string> kPieces = PieceNames();
  // The stored colour is the position here, red 0 to orange 5 and random 6. That differs from a
  // cell's colorIndex, where 0 is random.
  static const std::vector<std::string> kColours{"red",    "yellow", "green", "blue",
                                                 "purple", "orange", "random"};
  c |= Pick("piece##spreader", v.blockSpreaderGeneratePiece, kPieces);
  c |= Pick("colour##spreader", v.blockSpreaderGenerateColor, kColours);
  return c;
}

/// Where a lane list with no entries of its own sends its pieces.
enum class Fallback { All, None, Default };

/// The lanes of `list`, one box per lane. A list of nine entries that are each their own lane or -1
/// is kept in that form (a lane switched off becomes -1); any other list holds the lane numbers in
/// order. While the list is absent the boxes show its fallback, and the first change makes the list.
bool Lanes(const char* label, Ints& list, Fallback fallback, const Ints& defaults) {
  constexpr int kLanes = kGridSize;
  // An absent list holds no lane, so the fallback has to be decided separately, below.
  const auto holds = [](const Ints& l, int lane) {
    return l ? std::find(l->begin(), l->end(), lane) != l->end() : false;
  };
  // [0, -1, 2, 3, 4, 5, 6, 7, 8] is in this form, with lane 1 off, and so is the full list 0 to 8.
  // [0, 2, 3] is not, being too short.
  const bool positional = list && list->size() == static_cast<size_t>(kLanes) && [&] {
    for (int i = 0; i < kLanes; ++i)
      if ((*list)[i] != i && (*list)[i] != -1) return false;
    return true;
  }();
  std::array<bool, kLanes> on{};
  for (int lane = 0; lane < kLanes; ++lane)
    on[lane] = list                            ? holds(list, lane)
               : fallback == Fallback::All     ? true
               : fallback == Fallback::Default ? !defaults || holds(defaults, lane)
                                               : false;
  ImGui::PushID(label);
  // Indexed by the number of the Fallback value, so the texts must keep the order of that enum.
  static constexpr std::array<const char*, 3> kUnset{" (every lane)", " (none)", " (as new pieces)"};
  ImGui::Text("%s%s", label, list ? "" : kUnset.at(static_cast<size_t>(fallback)));
  bool changed = false;
  for (int lane = 0; lane < kLanes; ++lane) {
    if (lane > 0) ImGui::SameLine();
    ImGui::PushID(lane);
    // The boxes work on a local array, so merely looking at the lanes writes nothing; the list is
    // built only after a click.
    if (ImGui::Checkbox("##lane", &on[lane])) changed = true;
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("lane %d", lane);
    ImGui::PopID();
  }
  ImGui::PopID();
  if (!changed) return false;
  // A plain list comes out in rising order without repeats: [3, 1, 12] with lane 5 ticked becomes
  // [1, 3, 5, 12]. An absent list that falls back to every lane, with lane 4 unticked, becomes the
  // other eight lanes.
  std::vector<std::int32_t> lanes;
  for (int lane = 0; lane < kLanes; ++lane) {
    if (positional) {
      lanes.push_back(on[lane] ? lane : -1);
    } else if (on[lane]) {
      lanes.push_back(lane);
    }
  }
  // Entries that name no lane are not the boxes' to drop.
  if (list && !positional)
    for (std::int32_t entry : *list)
      if (entry < 0 || entry >= kLanes) lanes.push_back(entry);
  // Unticking the last lane of a plain list leaves it empty but present. It then means no lane,
  // and the fallback no longer applies.
  list = std::move(lanes);
  return true;
}

bool SpawnLanes(EditorSession& s) {
  LevelParams& level = s.doc.Level();
  LevelParams& v = s.inspector.values;
  ImGui::TextWrapped("A lane is a column, or a row where pieces drop sideways.");
  // The first three lanes are the level's own members, which the inspector does not copy.
  bool c = Lanes("new pieces", level.defaultSpawnColumn, Fallback::All, std::nullopt);
  c |= Lanes("treasures", level.treasureSpawnColumn, Fallback::Default, level.defaultSpawnColumn);
  c |= Lanes("blockers", level.blockerSpawnColumn, Fallback::Default, level.defaultSpawnColumn);
  c |= Lanes("chameleons (columns)", v.chameleonSpawnColumn, Fallback::None, std::nullopt);
  c |= Lanes("glazed pieces (columns)", v.doubleLifeSpawnColumn, Fallback::None, std::nullopt);
  return c;
}

bool Modes(LevelParams& v) {
  using L = LevelParams;
  bool c = Edit("booster gauge (special offer)", v.isSpecialItemOfferGame);
  // As with the goals, switching a mode off hides its numbers and does not reset them.
  if (v.isSpecialItemOfferGame)
    c |= Rows(v, {{"colour collected", &L::collectedBlockForSpecialOffer},
                  {"how many", &L::howManyTargetBlockForSpecialOffer},
                  {"offered piece", &L::specialOfferBlock},
                  {"pieces made", &L::specialOfferBlockCreateCnt},
                  {"receive list loops", &L::specialOfferReceiveListLoop}});
  c |= Edit("reverse gravity", v.isReverseGravityUseLevel);
  if (v.isReverseGravityUseLevel)
    c |= Rows(v, {{"reverse gravity is the goal", &L::isReverseGravityTargetLevel},
                  {"start height", &L::reverseGravityStartHeight},
                  {"up-piece interval", &L::gravityUpGenerateInterval},
                  {"up-pieces at least", &L::gravityUpMinNumber},
                  {"up-pieces at most", &L::gravityUpMaxNumber},
                  {"up-pieces per spawn", &L::gravityUpSpawnCount}});
  c |= Edit("paws path", v.isPawsuseLevel);
  if (v.isPawsuseLevel)
    c |= Rows(v, {{"paw interval", &L::PawCreateInterval},
                  {"paws at least", &L::PawCreateMinNumber},
                  {"paws at most", &L::PawCreateMaxNumber},
                  {"paws per spawn", &L::PawCreateSpawnCount}});
  c |= List("colour cells (by column)", v.CreateSpcColorIndexCell, 81);
  // The second list is offered only while the first exists, and from the same frame in which the
  // first is made.
  if (v.CreateSpcColorIndexCell) c |= List("their pieces", v.SpcColorspecificBlock, 9);
  return c;
}

bool Colours(EditorSession& s) {
  LevelParams& v = s.inspector.values;
  bool c = List("hard", v.hardProbability, 6);
  c |= List("normal", v.normalProbability, 6);
  c |= List("easy", v.easyProbability, 6);
  // The first call reads the presets file, so that happens when this group or the boss group is
  // first opened. If the file gives no entries, the pickers draw nothing and the lists below still
  // work.
  ProbabilityPreset& p = s.inspector.Preset();
  c |= PresetPicker("mystery piece turns into", p.randomchangerConvertProbability,
                    p.randomchangerConvertProbabilityIdx, v.randomchangerConvertProbability);
  c |= PresetPicker("specific block creator", p.specificBlockGenerate, p.specificBlockGenerateIdx,
                    v.specificBlockGenerate);
  if (p.randomchangerConvertProbability.empty() && p.specificBlockGenerate.empty())
    ImGui::TextDisabled("no presets file: type the lists below");
  // The same list that the picker above writes, so a chosen preset appears here at once and can
  // then be adjusted by hand.
  c |= List("mystery piece turns into", v.randomchangerConvertProbability, 6);
  c |= List("specific block creator", v.specificBlockGenerate, 6);
  return c;
}

/// The cells of one boss blocker list, in the order the boss throws at them: each can be taken
/// off, and a cell added by its place.
bool BlockerCells(EditorSession& s, const char* label, const Ints& stored, bool LECell::* mark, int kind) {
  ImGui::PushID(label);
  ImGui::TextUnformatted(label);
  bool changed = false;
  // A fresh copy made from the stored list and the cells' marks. Taking a cell off works on the
  // marks, so the list being walked does not change under the loop, and the next frame shows the
  // result.
  const auto list = BossBlockerList(stored, s.doc.Cells(), mark);
  if (list.empty()) ImGui::TextDisabled("none: paint them with the boss blocker tool, or add one here");
  for (size_t i = 0; i < list.size(); ++i) {
    const auto cell = EntryOfBoardIndex(list[i]);
    if (i % 4 != 0) ImGui::SameLine();
    // The position serves as the id, because the same cell can stand in the list twice and would
    // give two buttons with one label.
    ImGui::PushID(static_cast<int>(i));
    if (!cell) {
      // An entry that names no cell has no mark to take away, so it is shown without a button.
      ImGui::TextColored(kProblemColor, "%d (off the board)", list[i]);
    } else if (ImGui::SmallButton(
                   fmt::format("({}, {}) x", list[i] % kGridSize, list[i] / kGridSize).c_str())) {
      s.helper.RemoveBossBlocker(*cell, kind);
      changed = true;
    }
    ImGui::PopID();
  }
  // Kept between frames, because the typed numbers belong to neither the level nor the session. A
  // kind outside 0 to 2 would make at() throw.
  static std::array<std::array<int, 2>, 3> places{};  // by kind: what the designer typed
  std::array<int, 2>& place = places.at(static_cast<size_t>(kind));
  ImGui::SetNextItemWidth(90);
  ImGui::InputInt2("x, y", place.data());
  ImGui::SameLine();
  if (ImGui::SmallButton("add")) {
    // A place that is not on the grid gives no cell, and the button then does nothing.
    if (auto cell = LEHelper::EntryOf({place[0], place[1]})) {
      LEItem item;
      item.bossBlocker = kind;
      s.helper.UpdateBossBlocker(*cell, item);
      changed = true;
    }
  }
  ImGui::PopID();
  return changed;
}

bool Boss(EditorSession& s) {
  using L = LevelParams;
  LevelParams& v = s.inspector.values;
  bool c = Rows(v, {{"health", &L::bossHealth},
                    {"angry health", &L::bossAngryHealth},
                    {"attack per move", &L::bossAttackPerMove},
                    {"attack count", &L::bossAttackCount},
                    {"angry attack per move", &L::bossAngryAttackPerMove},
                    {"angry attack count", &L::bossAngryAttackCount},
                    {"attacks on screen", &L::maxBossAttackCountOnScreen}});
  ProbabilityPreset& p = s.inspector.Preset();
  c |= PresetPicker("attack", p.witchbossAttackConvertProbability, p.witchbossAttackConvertProbabilityIdx,
                    v.bossAttackProbability);
  // Both pickers offer the same entries, but each has its own index and its own target list, so
  // the two attacks are chosen independently.
  c |= PresetPicker("angry attack", p.witchbossAttackConvertProbability,
                    p.bossAngryAttackConvertProbabilityIdx, v.bossAngryAttackProbability);
  c |= List("attack weights", v.bossAttackProbability, 4);
  c |= List("angry attack weights", v.bossAngryAttackProbability, 4);
  Subheading("snow the boss throws");
  // These lists come from the open document and are edited through its cells, unlike the numbers
  // above, which are edited in the inspector's copy.
  c |= BlockerCells(s, "when the level starts", s.doc.Level().startBlockers, &LECell::isBossStartBlocker,
                    LEItem::START);
  c |= BlockerCells(s, "when it turns angry", s.doc.Level().angryBlockers, &LECell::isBossAngryBlocker,
                    LEItem::ANGRY);
  return c;
}

}  // namespace

void DrawInspector(EditorSession& s) {
  const ImVec2 screen = ImGui::GetIO().DisplaySize;
  // Set in every frame, so the inspector stays at the right edge when the window changes size.
  ImGui::SetNextWindowPos(ImVec2(screen.x - kInspectorWidth, kBarHeight));
  ImGui::SetNextWindowSize(ImVec2(kInspectorWidth, screen.y - kBarHeight));
  ImGui::Begin("Inspector", nullptr,
               ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse);
  LevelParams& v = s.inspector.values;
  ImGui::Text("author: %s", s.inspector.author.c_str());
  bool changed = false;
  if (!s.findings.Empty() && ImGui::CollapsingHeader("Problems", ImGuiTreeNodeFlags_DefaultOpen)) {
    for (const auto& line : s.findings.level) ImGui::TextColored(kProblemColor, "%s", line.c_str());
    for (const auto& [cell, lines] : s.findings.byCell)
      for (const auto& line : lines)
        ImGui::TextColored(kProblemColor, "(%d, %d) %s", LEHelper::PT(cell).X, LEHelper::PT(cell).Y,
                           line.c_str());
  }
  if (ImGui::CollapsingHeader("Goals", ImGuiTreeNodeFlags_DefaultOpen)) changed |= Goals(v);
  if (ImGui::CollapsingHeader("Moves, score and difficulty", ImGuiTreeNodeFlags_DefaultOpen))
    changed |= MovesAndScore(v);
  if (ImGui::CollapsingHeader("Colours")) changed |= Colours(s);
  if (ImGui::CollapsingHeader("Spawns")) changed |= Spawns(v);
  if (ImGui::CollapsingHeader("Spawn lanes")) changed |= SpawnLanes(s);
  // The flag is only a default: the group is open for a boss level until the designer clicks its
  // heading, and from then on their choice stands.
  if (ImGui::CollapsingHeader("Boss", v.isBossGame ? ImGuiTreeNodeFlags_DefaultOpen : 0)) changed |= Boss(s);
  if (ImGui::CollapsingHeader("Modes")) changed |= Modes(v);
  if (ImGui::CollapsingHeader("Magnification")) {
    // The result is left out of changed on purpose, as these two values are never written to a
    // level.
    ImGui::SliderFloat("two stars", &s.inspector.magnification2, 1, 4);
    ImGui::SliderFloat("three stars", &s.inspector.magnification3, 1, 4);
  }
  // Told once after all groups are drawn, however many fields changed. A group that does not
  // return its change would leave the session unaware of the edit.
  if (changed) s.Changed();
  // ImGui wants End for every Begin, whatever Begin answered, so no path may return before this
  // line.
  ImGui::End();
}

}  // namespace Editor

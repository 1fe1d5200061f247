// The inspector's window: the open level's goals and parameters, grouped by topic, with the
// probability presets to pick from and the validator's findings.
#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "editor/editor_session.h"
#include "editor/editor_ui.h"

namespace Editor {
namespace {

using Data::LevelParams;

constexpr float kInspectorWidth = 380, kBarHeight = 64;

bool Flag(const char* label, bool& value) { return ImGui::Checkbox(label, &value); }

bool Number(const char* label, std::int32_t& value) {
  ImGui::SetNextItemWidth(120);
  return ImGui::InputInt(label, &value);
}

/// An int list shown as one row of fields; a missing list can be made.
bool List(const char* label, std::optional<std::vector<std::int32_t>>& list, size_t madeSize = 0) {
  bool changed = false;
  ImGui::PushID(label);
  if (!list) {
    ImGui::TextDisabled("%s: none", label);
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
    if (i % 6 != 0) ImGui::SameLine();
    ImGui::PushID(static_cast<int>(i));
    ImGui::SetNextItemWidth(44);
    changed |= ImGui::DragInt("##v", &(*list)[i], 0.2f);
    ImGui::PopID();
  }
  ImGui::PopID();
  return changed;
}

/// Picks a preset entry and writes its list into `target`.
bool PresetPicker(const char* label, const std::vector<ProbabilityPreset::Entry>& entries, int& index,
                  std::optional<std::vector<std::int32_t>>& target) {
  if (entries.empty()) return false;
  bool changed = false;
  ImGui::SetNextItemWidth(200);
  if (ImGui::BeginCombo(
          label, entries[static_cast<size_t>(std::clamp<int>(index, 0, static_cast<int>(entries.size()) - 1))]
                     .name.c_str())) {
    for (size_t i = 0; i < entries.size(); ++i)
      if (ImGui::Selectable(entries[i].name.c_str(), static_cast<int>(i) == index)) {
        index = static_cast<int>(i);
        target = entries[i].prob;
        changed = true;
      }
    ImGui::EndCombo();
  }
  return changed;
}

bool Goals(LevelParams& v) {
  bool c = false;
  c |= Flag("under layers (shade)", v.isClearUnderLayerGame);
  c |= Flag("caramel", v.isClearIncreaserGame);
  c |= Flag("coloured pieces", v.isClearNormalBlockGame);
  if (v.isClearNormalBlockGame) c |= List("pieces to collect by colour", v.numToGet, 6);
  c |= Flag("blockers", v.isClearBlockerGame);
  c |= Flag("cages", v.isClearCageGame);
  c |= Flag("snow", v.isClearFixedMultiBlocker);
  if (v.isClearFixedMultiBlocker) c |= Number("snow count", v.fixedMultiBlockerTargetCount);
  c |= Flag("colour icing", v.isClearColorMatchBlocker);
  c |= Flag("time bombs", v.isClearMoveBombGame);
  c |= Flag("mystery pieces", v.isClearRandomChangerGame);
  c |= Flag("cakes", v.isClearBigBlokcerGame);
  c |= Flag("chameleons", v.isClearChameleonGame);
  if (v.isClearChameleonGame) c |= Number("chameleon count", v.chameleonTargetCount);
  c |= Flag("colour pies", v.isClearMultiColorBlocker);
  if (v.isClearMultiColorBlocker) c |= Number("pie count", v.multiColorBlockerTargetCount);
  c |= Flag("gold", v.isClearHiddenPiece);
  if (v.isClearHiddenPiece) c |= Number("gold count", v.hiddnePieceTargetCount);
  c |= Flag("treasures (sinkers)", v.isCollectSinkerGame);
  if (v.isCollectSinkerGame) c |= List("sinkers", v.sinkers, 6);
  c |= Flag("specials to make", v.isCollectBoosterGame);
  if (v.isCollectBoosterGame) c |= List("special pieces", v.specialPieces, 14);
  c |= Flag("climbers", v.isClearClimberGame);
  if (v.isClearClimberGame) c |= Number("climber count", v.climberTargetCount);
  c |= Flag("marshmallows", v.isMovingMoleGame);
  if (v.isMovingMoleGame) c |= Number("marshmallow count", v.movingMoleTargetCount);
  c |= Flag("two by two pieces", v.isTwoTwoGame);
  if (v.isTwoTwoGame) c |= Number("two by two count", v.twoTwoPieceCount);
  c |= Flag("boss", v.isBossGame);
  c |= Flag("hard level", v.isHardLevel);
  return c;
}

bool MovesAndScore(LevelParams& v) {
  bool c = Flag("limited by moves", v.isMaxMovesGame);
  c |= Number("moves", v.allowedMoves);
  for (size_t i = 0; i < 3; ++i) {
    ImGui::PushID(static_cast<int>(i));
    ImGui::SetNextItemWidth(120);
    c |= ImGui::InputInt(fmt::format("score for {} star{}", i + 1, i ? "s" : "").c_str(),
                         &v.scoreToReach->at(i), 100);
    ImGui::PopID();
  }
  c |= Number("time bomb countdown", v.defaultFallBackTime);
  return c;
}

bool Spawner(const char* name, bool& enable, std::int32_t& interval, std::int32_t& min, std::int32_t& max,
             std::int32_t& count) {
  ImGui::PushID(name);
  bool c = Flag(name, enable);
  if (enable) {
    c |= Number("every n moves", interval);
    c |= Number("at least", min);
    c |= Number("at most", max);
    c |= Number("per spawn", count);
  }
  ImGui::PopID();
  return c;
}

bool Spawns(LevelParams& v) {
  bool c = false;
  c |= Spawner("sinkers", v.sinkerEnable, v.sinkerGenerateInterval, v.sinkerMaxOnScreen, v.sinkerMaxOnScreen,
               v.sinkerGenerateCount);
  c |= Spawner("time bombs", v.moveBombEnable, v.moveBombGenerateInterval, v.moveBombMinNumber,
               v.moveBombMaxNumber, v.moveBombGenerateCount);
  c |= Spawner("mystery pieces", v.randomchangerEnable, v.randomchangerGenerateInterval,
               v.randomchangerMinNumber, v.randomchangerMaxNumber, v.randomChangerGenerateCount);
  c |= Spawner("chameleons", v.chameleonEnable, v.chameleonGenerateInterval, v.chameleonMinNumber,
               v.chameleonMaxNumber, v.chameleonGenerateCount);
  c |= Spawner("double life", v.doubleLifeEnable, v.doubleLifeGenerateInterval, v.doubleLifeMinNumber,
               v.doubleLifeMaxNumber, v.doubleLifeGenerateCount);
  if (v.blockerInfos) {
    static constexpr std::array<const char*, 4> kBlockers{"absorber blocker", "blocker 2", "blocker 3",
                                                          "blocker 4"};
    for (size_t i = 0; i < v.blockerInfos->size() && i < kBlockers.size(); ++i) {
      Data::ImpressionInfo& info = (*v.blockerInfos)[i];
      c |= Spawner(kBlockers[i], info.enable, info.interval, info.minCount, info.maxCount, info.spawnCount);
    }
  }
  c |= Number("climbers on screen", v.climberMaxOnScreen);
  c |= Number("climber interval", v.climberGenerateInterval);
  return c;
}

bool Modes(LevelParams& v) {
  bool c = Flag("booster gauge (special offer)", v.isSpecialItemOfferGame);
  if (v.isSpecialItemOfferGame) {
    c |= Number("colour collected", v.collectedBlockForSpecialOffer);
    c |= Number("how many", v.howManyTargetBlockForSpecialOffer);
    c |= Number("offered piece", v.specialOfferBlock);
    c |= Number("pieces made", v.specialOfferBlockCreateCnt);
    c |= Flag("receive list loops", v.specialOfferReceiveListLoop);
  }
  c |= Flag("reverse gravity", v.isReverseGravityUseLevel);
  if (v.isReverseGravityUseLevel) {
    c |= Flag("reverse gravity is the goal", v.isReverseGravityTargetLevel);
    c |= Number("start height", v.reverseGravityStartHeight);
    c |= Number("up-piece interval", v.gravityUpGenerateInterval);
    c |= Number("up-pieces at least", v.gravityUpMinNumber);
    c |= Number("up-pieces at most", v.gravityUpMaxNumber);
    c |= Number("up-pieces per spawn", v.gravityUpSpawnCount);
  }
  c |= Flag("paws path", v.isPawsuseLevel);
  if (v.isPawsuseLevel) {
    c |= Number("paw interval", v.PawCreateInterval);
    c |= Number("paws at least", v.PawCreateMinNumber);
    c |= Number("paws at most", v.PawCreateMaxNumber);
    c |= Number("paws per spawn", v.PawCreateSpawnCount);
  }
  c |= List("colour cells (by column)", v.CreateSpcColorIndexCell, 81);
  if (v.CreateSpcColorIndexCell) c |= List("their pieces", v.SpcColorspecificBlock, 9);
  return c;
}

bool Colours(EditorSession& s) {
  LevelParams& v = s.inspector.values;
  bool c = List("hard", v.hardProbability, 6);
  c |= List("normal", v.normalProbability, 6);
  c |= List("easy", v.easyProbability, 6);
  ProbabilityPreset& p = s.inspector.Preset();
  c |= PresetPicker("mystery piece turns into", p.randomchangerConvertProbability,
                    p.randomchangerConvertProbabilityIdx, v.randomchangerConvertProbability);
  c |= PresetPicker("specific block creator", p.specificBlockGenerate, p.specificBlockGenerateIdx,
                    v.specificBlockGenerate);
  if (p.randomchangerConvertProbability.empty() && p.specificBlockGenerate.empty())
    ImGui::TextDisabled("no presets file: type the lists below");
  c |= List("mystery piece turns into", v.randomchangerConvertProbability, 6);
  c |= List("specific block creator", v.specificBlockGenerate, 6);
  return c;
}

bool Boss(EditorSession& s) {
  LevelParams& v = s.inspector.values;
  bool c = Number("health", v.bossHealth);
  c |= Number("angry health", v.bossAngryHealth);
  c |= Number("attack per move", v.bossAttackPerMove);
  c |= Number("attack count", v.bossAttackCount);
  c |= Number("angry attack per move", v.bossAngryAttackPerMove);
  c |= Number("angry attack count", v.bossAngryAttackCount);
  c |= Number("attacks on screen", v.maxBossAttackCountOnScreen);
  ProbabilityPreset& p = s.inspector.Preset();
  c |= PresetPicker("attack", p.witchbossAttackConvertProbability, p.witchbossAttackConvertProbabilityIdx,
                    v.bossAttackProbability);
  c |= PresetPicker("angry attack", p.witchbossAttackConvertProbability,
                    p.bossAngryAttackConvertProbabilityIdx, v.bossAngryAttackProbability);
  c |= List("attack weights", v.bossAttackProbability, 4);
  c |= List("angry attack weights", v.bossAngryAttackProbability, 4);
  return c;
}

}  // namespace

void DrawInspector(EditorSession& s) {
  const ImVec2 screen = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowPos(ImVec2(screen.x - kInspectorWidth, kBarHeight));
  ImGui::SetNextWindowSize(ImVec2(kInspectorWidth, screen.y - kBarHeight));
  ImGui::Begin("Inspector", nullptr,
               ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse);
  LevelParams& v = s.inspector.values;
  ImGui::Text("author: %s", s.inspector.author.c_str());
  bool changed = false;
  if (!s.findings.Empty() && ImGui::CollapsingHeader("Problems", ImGuiTreeNodeFlags_DefaultOpen)) {
    for (const auto& line : s.findings.level) ImGui::TextColored(ImVec4(1, .4f, .4f, 1), "%s", line.c_str());
    for (const auto& [cell, lines] : s.findings.byCell)
      for (const auto& line : lines)
        ImGui::TextColored(ImVec4(1, .4f, .4f, 1), "(%d, %d) %s", LEHelper::PT(cell).X, LEHelper::PT(cell).Y,
                           line.c_str());
  }
  if (ImGui::CollapsingHeader("Goals", ImGuiTreeNodeFlags_DefaultOpen)) changed |= Goals(v);
  if (ImGui::CollapsingHeader("Moves and score", ImGuiTreeNodeFlags_DefaultOpen)) changed |= MovesAndScore(v);
  if (ImGui::CollapsingHeader("Colours")) changed |= Colours(s);
  if (ImGui::CollapsingHeader("Spawns")) changed |= Spawns(v);
  if (ImGui::CollapsingHeader("Boss")) changed |= Boss(s);
  if (ImGui::CollapsingHeader("Modes")) changed |= Modes(v);
  if (ImGui::CollapsingHeader("Magnification")) {
    ImGui::SliderFloat("two stars", &s.inspector.magnification2, 1, 4);
    ImGui::SliderFloat("three stars", &s.inspector.magnification3, 1, 4);
  }
  if (changed) s.Changed();
  ImGui::End();
}

}  // namespace Editor

/*
 * Registers the fields of several element views, runs the moving parts of the spreader, the
 * pancake fountain and the portal swirl, and turns cell texts into records. The readers share one
 * path: `ReadRecord` yields a JSON object or nothing, the caller checks its own member, and a
 * refused text ends as a null record. The views hold their own state; a spreader redraws only
 * through a changed durability, and the fountain's `isPlay` flags link `ShowPancake` to the choice
 * made by `GetPancake`.
 */
#include "match/elements/element_views.h"

#include <algorithm>
#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "app/debugger.h"
#include "app/sound/kx_sound_helper.h"
#include "match/board/board.h"
#include "match/board/board_panel.h"
#include "match/effects/effect_manager.h"
#include "match/elements/creator_panels.h"
#include "match/elements/multi_cell_panels.h"
#include "match/elements/panel_kinds.h"
#include "runtime/core/describe.h"
#include "runtime/core/time.h"

using Kestrune::Diagnostics::Debugger;

RT_DESCRIBE(LavaCake, rt::Component) {
  d.Field("particlePos", &LavaCake::particlePos);
  d.Field("StepAni", &LavaCake::StepAni);
}
RT_DESCRIBE(PancakeFountain, rt::Component) { d.Field("pancakes", &PancakeFountain::pancakes); }
RT_DESCRIBE(PortalAnimation, rt::Component) {
  d.Field("isActivate", &PortalAnimation::isActivate);
  d.Field("isReverse", &PortalAnimation::isReverse);
  d.Field("icon", &PortalAnimation::icon);
}
RT_DESCRIBE(MoveroadGoal, KXRecycler) { d.Field("BoxAni", &MoveroadGoal::BoxAni); }
RT_DESCRIBE(JamJar, Panel) {
  d.Field("syrup", &JamJar::syrup);
  d.Field("front", &JamJar::front);
  d.Field("blast", &JamJar::blast);
}
RT_DESCRIBE(Fragments, KXRecycler) { d.Field("sprite", &Fragments::sprite); }

namespace {

constexpr int32_t kSpreaderSteps = 4;
constexpr float kPancakeGrowSeconds = 0.3f;
constexpr float kCandyTreeEffectSeconds = 1.0f;
constexpr int32_t kPlateCells = 4;

/// The JSON object of a cell's text, or null after an assertion naming the kind.
std::optional<nlohmann::json> ReadRecord(const std::string& data, const char* kind) {
  Debugger::Assert(!data.empty(), std::string(kind) + ".ConvertToPanelInfo : the cell's text is empty.");
  if (data.empty()) return std::nullopt;
  // With exceptions switched off, a syntax error comes back as a discarded value, which the next
  // test catches together with valid JSON that is no object, such as `[1]`.
  nlohmann::json j = nlohmann::json::parse(data, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Debugger::Assert(false, std::string(kind) + ".ConvertToPanelInfo : malformed text: " + data);
    return std::nullopt;
  }
  return j;
}

CellInfoPtr ReadPlate(const std::string& data, const char* kind) {
  auto j = ReadRecord(data, kind);
  if (!j) return nullptr;
  auto it = j->find("Index");
  // The range is tested on 64 bits before the value is narrowed, so a huge index cannot wrap into
  // 0 to 3.
  if (it == j->end() || !it->is_number_integer() || it->get<int64_t>() < 0 ||
      it->get<int64_t>() >= kPlateCells) {
    Debugger::Assert(false, std::string(kind) + ".ConvertToPanelInfo : no plate index 0 to 3 in " + data);
    return nullptr;
  }
  auto info = std::make_shared<PlateInfo>();
  info->Index = it->get<int32_t>();
  return info;
}

}  // namespace

void LavaCake::SetDurability(int32_t durability) {
  const int32_t value = std::max(0, durability);
  // Clamping comes before this comparison, so a hit on a spreader already at 0 changes nothing and
  // replays no sound.
  if (value == durability_) return;
  durability_ = value;
  SetSprite();
}

void LavaCake::SetSprite() {
  // Durability 4 or more gives step 0, 3 gives step 1, and 0 gives step 4, the full tree.
  const int32_t step = std::max(0, kSpreaderSteps - durability_);
  const std::string state = "step0" + std::to_string(step);
  if (StepAni)
    StepAni->Play(state);
  else if (auto* sr = Obj().Get<rt::SpriteRenderer>())
    sr->SetSprite("candytree_step" + std::to_string(std::min(step, kSpreaderSteps)));
  // The picture is already set here, so going back to step 0 redraws the bare tree without sound
  // or effect.
  if (step <= 0) return;
  const bool full = step >= kSpreaderSteps;
  KXSoundHelper::Play(full ? "candytree2" : "candytree1");
  Debugger::Log((full ? "candytree2:" : "Candy:") + std::to_string(step));
  if (EffectManager::ins != nullptr)
    EffectManager::ins->ShowEffect(particlePos ? particlePos->Position() : Obj().Position(),
                                   "CandyTreeEffect", kCandyTreeEffectSeconds);
}

void PancakeFountain::Init() {
  isPlay.fill(false);
  for (auto& pancake : pancakes) {
    if (!pancake) continue;
    // A growth still running would go on writing the scale over the full size set below.
    pancake->KillTweens();
    pancake->SetActive(true);
    pancake->SetLocalScale(glm::vec3(1.0f));
  }
}

rt::Ref<rt::Object> PancakeFountain::GetPancake() {
  for (size_t i = 0; i < pancakes.size(); ++i)
    if (pancakes[i] && pancakes[i]->ActiveSelf() && !(i < isPlay.size() && isPlay[i])) return pancakes[i];
  // With every pancake hidden or growing, the first is handed out anyway; an empty list gives
  // null.
  return pancakes.empty() ? rt::Ref<rt::Object>() : pancakes.front();
}

void PancakeFountain::ShowPancake(rt::Ref<rt::Object> pancake) {
  if (!pancake) return;
  const int32_t index = GetPancakeIndex(pancake);
  if (index < 0 || index >= static_cast<int32_t>(isPlay.size())) return;
  // Set before the growth starts, so `GetPancake` passes over this pancake until the tween
  // completes.
  isPlay[static_cast<size_t>(index)] = true;
  pancake->SetActive(true);
  pancake->SetLocalScale(glm::vec3(0.0f));
  rt::Ref<PancakeFountain> self(this);
  // The callback runs after this call has returned, so it tests the reference before touching the
  // flags.
  pancake->ScaleTo(glm::vec3(1.0f), kPancakeGrowSeconds).OnComplete([self, index] {
    if (self) self->isPlay[static_cast<size_t>(index)] = false;
  });
}

int32_t PancakeFountain::GetPancakeIndex(const rt::Ref<rt::Object>& pancake) const {
  auto it = std::ranges::find(pancakes, pancake);
  // The null test keeps a null argument from matching an empty slot in the list.
  if (it != pancakes.end() && pancake) return static_cast<int32_t>(it - pancakes.begin());
  Debugger::Assert(false, "PancakeFountain.GetPancakeIndex error");
  return -1;
}

void PortalAnimation::Update() {
  if (!isActivate) return;
  constexpr float kDegreesPerSecond = 180.0f;
  rt::Object& turning = icon ? *icon : Obj();
  glm::vec3 euler = turning.LocalEuler();
  // Scaling by the frame time keeps the speed independent of the frame rate: a frame of 1/60 s
  // turns 3 degrees.
  euler.z += (isReverse ? -kDegreesPerSecond : kDegreesPerSecond) * rt::time::Delta();
  turning.SetLocalEuler(euler);
}

CellInfoPtr LavaCakePlatePanel::ConvertToPanelInfo(const std::string& data) {
  return ReadPlate(data, "LavaCakePlatePanel");
}

CellInfoPtr PancakeFountainPlatePanel::ConvertToPanelInfo(const std::string& data) {
  return ReadPlate(data, "PancakeFountainPlatePanel");
}

CellInfoPtr CreatorPieceGlassPanel::ConvertToPanelInfo(const std::string& data) {
  auto j = ReadRecord(data, "CreatorPieceGlassPanel");
  if (!j) return nullptr;
  auto it = j->find("PieceInfo");
  // Six numbers make two triples, four are refused, and an empty array passes as an empty list.
  // Checking each entry first matters because `get` below would throw on a string.
  if (it == j->end() || !it->is_array() || it->size() % 3 != 0 ||
      !std::ranges::all_of(*it, [](const nlohmann::json& v) { return v.is_number_integer(); })) {
    Debugger::Assert(false,
                     "CreatorPieceGlassPanel.ConvertToPanelInfo : PieceInfo is no list of triples: " + data);
    return nullptr;
  }
  auto info = std::make_shared<Info>();
  info->PieceInfo = it->get<std::vector<int32_t>>();
  return info;
}

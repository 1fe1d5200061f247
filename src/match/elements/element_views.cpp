#include "match/elements/element_views.h"

#include <algorithm>
#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "app/debugger.h"
#include "match/board/board.h"
#include "match/board/board_panel.h"
#include "match/elements/creator_panels.h"
#include "match/elements/multi_cell_panels.h"
#include "match/elements/panel_kinds.h"
#include "runtime/core/describe.h"
#include "runtime/core/time.h"

using Kestrune::Diagnostics::Debugger;

RT_DESCRIBE(LavaCake, rt::Component) {}
RT_DESCRIBE(PancakeFountain, rt::Component) { d.Field("pancakes", &PancakeFountain::pancakes); }
RT_DESCRIBE(PortalAnimation, rt::Component) {
  d.Field("isActivate", &PortalAnimation::isActivate);
  d.Field("isReverse", &PortalAnimation::isReverse);
  d.Field("icon", &PortalAnimation::icon);
}
RT_DESCRIBE(MoveroadGoal, KXRecycler) { d.Field("BoxAni", &MoveroadGoal::BoxAni); }
RT_DESCRIBE(Land, Panel) {
  d.Field("edges", &Land::edges);
  d.Field("corners", &Land::corners);
  d.Field("lives", &Land::lives);
}
RT_DESCRIBE(JamJar, Panel) {
  d.Field("syrup", &JamJar::syrup);
  d.Field("front", &JamJar::front);
  d.Field("blast", &JamJar::blast);
}
RT_DESCRIBE(Fragments, KXRecycler) { d.Field("sprite", &Fragments::sprite); }

namespace {

constexpr int32_t kSpreaderSteps = 4;
constexpr float kPancakeGrowSeconds = 0.3f;
constexpr int32_t kPlateCells = 4;

bool HasLand(const Board* bd) { return bd && bd->PND() && bd->PND()->Is<LandPanel>(); }

void Show(const rt::Ref<rt::SpriteRenderer>& sr, bool shown) {
  if (sr) sr->Obj().SetActive(shown);
}

/// The JSON object of a cell's text, or null after an assertion naming the kind.
std::optional<nlohmann::json> ReadRecord(const std::string& data, const char* kind) {
  Debugger::Assert(!data.empty(), std::string(kind) + ".ConvertToPanelInfo : the cell's text is empty.");
  if (data.empty()) return std::nullopt;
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
  durability_ = std::max(0, durability);
  // A fresh spreader (4 hits to go) shows its first step; each hit grows the tree one step.
  const int32_t step = kSpreaderSteps - std::min(durability_, kSpreaderSteps);
  if (auto* sr = Obj().Get<rt::SpriteRenderer>()) sr->SetSprite("candytree_step" + std::to_string(step));
}

void PancakeFountain::Init() {
  playing_.clear();
  for (auto& pancake : pancakes) {
    if (!pancake) continue;
    pancake->KillTweens();
    pancake->SetActive(true);
    pancake->SetLocalScale(glm::vec3(1.0f));
  }
}

rt::Ref<rt::Object> PancakeFountain::GetPancake() {
  std::erase_if(playing_, [](const rt::Ref<rt::Object>& p) { return !p; });
  for (auto& pancake : pancakes)
    if (pancake && pancake->ActiveSelf() && std::ranges::find(playing_, pancake) == playing_.end())
      return pancake;
  return pancakes.empty() ? rt::Ref<rt::Object>() : pancakes.front();
}

void PancakeFountain::ShowPancake(rt::Ref<rt::Object> pancake) {
  if (!pancake) return;
  playing_.push_back(pancake);
  pancake->SetActive(true);
  pancake->SetLocalScale(glm::vec3(0.0f));
  rt::Ref<PancakeFountain> self(this);
  pancake->ScaleTo(glm::vec3(1.0f), kPancakeGrowSeconds).OnComplete([self, pancake] {
    if (self) std::erase(self->playing_, pancake);
  });
}

void PortalAnimation::Update() {
  if (!isActivate) return;
  constexpr float kDegreesPerSecond = 180.0f;
  rt::Object& turning = icon ? *icon : Obj();
  glm::vec3 euler = turning.LocalEuler();
  euler.z += (isReverse ? -kDegreesPerSecond : kDegreesPerSecond) * rt::time::Delta();
  turning.SetLocalEuler(euler);
}

void Land::SetSprite(Board& bd) {
  if (panelImage) panelImage->SetSprite("land");
  const std::array<bool, 4> open{!HasLand(bd.Top()), !HasLand(bd.Bottom()), !HasLand(bd.Left()),
                                 !HasLand(bd.Right())};
  for (size_t i = 0; i < edges.size() && i < open.size(); ++i) Show(edges[i], open[i]);
  enum Side : size_t { kTop, kBottom, kLeft, kRight };
  const std::array<bool, 4> corner{open[kTop] && open[kLeft], open[kTop] && open[kRight],
                                   open[kBottom] && open[kLeft], open[kBottom] && open[kRight]};
  for (size_t i = 0; i < corners.size() && i < corner.size(); ++i) Show(corners[i], corner[i]);
  const int32_t shown = bd.Panel() ? bd.Panel()->Durability() + 1 : 0;
  for (size_t i = 0; i < lives.size(); ++i)
    if (lives[i]) lives[i]->SetActive(static_cast<int32_t>(i) < shown);
}

void LandPanel::SetSprite(Board& bd) {
  auto redraw = [](Board* cell) {
    if (!HasLand(cell)) return;
    if (auto view = cell->Panel()->GO())
      if (auto* land = view->Get<Land>()) land->SetSprite(*cell);
  };
  redraw(&bd);
  for (Board* n : {bd.Top(), bd.Bottom(), bd.Left(), bd.Right(), bd.TopLeft(), bd.TopRight(), bd.BottomLeft(),
                   bd.BottomRight()})
    redraw(n);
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

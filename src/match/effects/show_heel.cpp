/*
 * Sends a group of figures hopping off along tabled paths, with a shadow following each. A run
 * goes from ShowAnimation through SetLocalPathPosition and SetPosition to the CoShowHeelAnimation
 * task, which hides the group when its wait is over. SetPosition passes its shuffled order to the
 * task through the two tmp lists, where one index names a figure and its shadow. OnDisable stops
 * both the task and the hop sequence. SetPathPosition stands apart from the run, but it replaces
 * the `localPaths` that later runs read.
 */
#include "match/effects/show_heel.h"

#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "app/sound/kx_sound_helper.h"
#include "app/tools/bezier_spline.h"
#include "app/tools/kx_random.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/services/random.h"

RT_DESCRIBE(ShowHeel, rt::Component) {
  d.Field("marshmallows", &ShowHeel::marshmallows);
  d.Field("marshmallowShadows", &ShowHeel::marshmallowShadows);
  d.Field("marshmallowPaths", &ShowHeel::marshmallowPaths);
  d.Field("dotCnt", &ShowHeel::dotCnt);
  d.Message("ShowAnimation", &ShowHeel::ShowAnimation);
}

namespace {

constexpr size_t kShownFigures = 3;
constexpr float kPathZ = -5;
constexpr float kShadowY = -0.6f;
constexpr float kMaxStartDelay = 0.3f;
// One hop takes 0.15 + 0.075 + 0.1 = 0.325 s. That has to stay within `kHopStep` (0.375 s), or the
// next hop's stretch would overlap this one's settling.
constexpr float kRise = 0.15f, kLand = 0.075f, kSettle = 0.1f;  // one hop: up, down, back to shape
constexpr float kHopHeight = 0.5f, kPathLift = 0.1f, kShadowZ = 0.2f;
constexpr float kEndWait = 0.3f;
constexpr const char* kJumpSound = "penguin_jump";

using Path = std::vector<glm::vec3>;

// The hop points of each path, local x and y.
constexpr float kPaths[ShowHeel::kPathCount][7][2] = {
    {{0.12f, -0.4f},
     {0.8f, 0.65f},
     {2.05f, 0.97f},
     {3.35f, 1.3f},
     {4.67f, 1.67f},
     {6, 2.07f},
     {8.61f, 2.92f}},
    {{0.22f, -0.69f},
     {2.06f, -0.25f},
     {4, 1.31f},
     {5.73f, 3.26f},
     {7.33f, 5.46f},
     {8.84f, 7.88f},
     {10.26f, 11.12f}},
    {{0.22f, -0.69f},
     {2.06f, -0.25f},
     {4, 1.31f},
     {5.73f, 3.26f},
     {7.33f, 5.46f},
     {8.84f, 7.88f},
     {10.26f, 11.12f}},
    {{0.62f, -0.72f},
     {1.69f, 0.43f},
     {3.36f, 1.57f},
     {5.08f, 2.8f},
     {6.7f, 4.26f},
     {7.95f, 6.06f},
     {8.29f, 8.86f}},
    {{0.62f, -0.72f},
     {1.78f, 0.95f},
     {3.88f, 2.26f},
     {5.69f, 3.85f},
     {6.79f, 5.87f},
     {7.34f, 8.06f},
     {7.57f, 11.94f}},
    {{0.17f, 0.5f},
     {1.25f, 0.68f},
     {2.99f, 0.87f},
     {4.71f, 1.08f},
     {6.29f, 1.6f},
     {7.5f, 2.58f},
     {8.68f, 4.42f}},
    {{0.74f, -0.72f},
     {1.85f, -0.54f},
     {3.49f, 0.13f},
     {4.93f, 1.15f},
     {6.17f, 2.44f},
     {7.19f, 3.96f},
     {7.9f, 6.05f}},
};

void Show(const rt::Ref<rt::Object>& o, bool shown) {
  if (rt::Object* obj = o.Get()) obj->SetActive(shown);
}

rt::Task PlayAfter(double seconds) {
  co_await rt::Seconds(seconds);
  KXSoundHelper::Play(kJumpSound);
}

// Printing and reading back gives the float nearest to the two-decimal number, the same one that a
// literal such as 0.65f gives, so SetPathPosition can compare points with the table exactly.
float TwoDecimals(float v) { return std::strtof(fmt::format("{:.2f}", v).c_str(), nullptr); }

}  // namespace

std::optional<Path> ShowHeel::GetPathPosition(int index) {
  if (index < 0 || index >= kPathCount) return std::nullopt;
  Path path;
  for (const auto& p : kPaths[index]) path.push_back({p[0], p[1], kPathZ});
  return path;
}

void ShowHeel::ShowAnimation() {
  SetLocalPathPosition();
  SetPosition();
  Obj().SetActive(true);
  // An earlier run still in its wait would otherwise hide the group in the middle of the new one.
  running_.Stop();
  running_ = StartTask(CoShowHeelAnimation());
}

void ShowHeel::SetLocalPathPosition() {
  // Paths already set are kept, including those that SetPathPosition has rebuilt.
  if (localPaths) return;
  localPaths.emplace();
  for (int i = 0; i < static_cast<int>(marshmallowPaths.size()); ++i)
    if (auto path = GetPathPosition(i)) localPaths->push_back(std::move(*path));
}

void ShowHeel::SetPosition() {
  tmpMarshmallows.clear();
  tmpMarshmallowShadows.clear();
  // With no figures the last index handed to the shuffle would be -1.
  if (marshmallows.empty()) return;
  rt::Random& random = rt::Random::Looks();
  KXCommon::KXTool::ExecuteForEachRandomIndex(0, static_cast<int>(marshmallows.size()) - 1, [&](int i) {
    const rt::Ref<rt::Object> figure = marshmallows[i];
    const rt::Ref<rt::Object> shadow =
        i < static_cast<int>(marshmallowShadows.size()) ? marshmallowShadows[i] : rt::Ref<rt::Object>();
    tmpMarshmallows.push_back(figure);
    // Pushed even when the figure has no shadow, so that both lists keep the same length and
    // order.
    tmpMarshmallowShadows.push_back(shadow);
    const bool shown = tmpMarshmallows.size() <= kShownFigures;
    if (shown) {
      if (rt::Object* f = figure.Get()) f->SetLocalPosition({random.Range(-1.0f, 1.0f), 0, 0});
      if (rt::Object* s = shadow.Get()) s->SetLocalPosition({random.Range(-1.0f, 1.0f), kShadowY, 0});
    }
    Show(figure, shown);
    Show(shadow, shown);
    return true;
  });
}

rt::Task ShowHeel::CoShowHeelAnimation() {
  rt::Random& random = rt::Random::Looks();
  std::vector<int> freePaths;
  // The paths in play number the smaller of `kPathCount` and the curves in `marshmallowPaths`:
  // with three curves, only the first three figures of the shuffled order hop.
  for (int i = 0; i < kPathCount && localPaths && i < static_cast<int>(localPaths->size()); ++i)
    freePaths.push_back(i);
  seq.Kill();
  seq = rt::tween::Sequence();
  for (size_t k = 0; k < tmpMarshmallows.size() && !freePaths.empty(); ++k) {
    const float start = random.Range(0.0f, kMaxStartDelay);
    // The pick indexes `freePaths` directly, so the range must leave out its upper end. Erasing
    // the pick afterwards keeps two figures from drawing the same path index.
    const size_t pick = static_cast<size_t>(random.Range(0, static_cast<int>(freePaths.size())));
    const Path& path = (*localPaths)[freePaths[pick]];
    freePaths.erase(freePaths.begin() + static_cast<std::ptrdiff_t>(pick));
    rt::Object* figure = tmpMarshmallows[k].Get();
    rt::Object* shadow = tmpMarshmallowShadows[k].Get();
    for (size_t i = 0; i < path.size(); ++i) {
      // Path 0 starts at (0.12, -0.4): the figure lands at y -0.3 after a peak of 0.2, and its
      // shadow lies at y -0.9.
      const float x = path[i].x, y = path[i].y + kPathLift;
      const float t = start + kHopStep * static_cast<float>(i);
      if (figure) {
        seq.Insert(t, figure->MoveLocal({x, y + kHopHeight, 0}, kRise).SetEase(rt::Ease::Linear));
        seq.Insert(t, figure->ScaleTo({0.8f, 1.2f, 1}, kRise).SetEase(rt::Ease::Linear));
        seq.Insert(t + kRise, figure->MoveLocal({x, y, 0}, kLand).SetEase(rt::Ease::Linear));
        seq.Insert(t + kRise, figure->ScaleTo({1.2f, 0.8f, 1}, kLand).SetEase(rt::Ease::Linear));
        seq.Insert(t + kRise + kLand, figure->ScaleTo({1, 1, 1}, kSettle).SetEase(rt::Ease::Linear));
      }
      if (shadow) {
        // The shadow slides to the landing spot during the rise and has no second move, as it does
        // not leave the ground; only its width follows the figure's squash.
        seq.Insert(t, shadow->MoveLocal({x, y + kShadowY, kShadowZ}, kRise).SetEase(rt::Ease::Linear));
        seq.Insert(t, shadow->ScaleTo({0.8f, 1, 1}, kRise).SetEase(rt::Ease::Linear));
        seq.Insert(t + kRise, shadow->ScaleTo({1.2f, 1, 1}, kLand).SetEase(rt::Ease::Linear));
        seq.Insert(t + kRise + kLand, shadow->ScaleTo({1, 1, 1}, kSettle).SetEase(rt::Ease::Linear));
      }
      if (k == 0) StartTask(PlayAfter(t));
    }
  }
  seq.Play();
  // With seven dots the wait is 7 * 0.375 + 0.3 = 2.925 s. The latest figure starts its seventh
  // hop at 0.3 + 6 * 0.375 = 2.55 s and has settled by 2.875 s, so the group hides after the last
  // landing.
  co_await rt::Seconds(static_cast<float>(dotCnt) * kHopStep + kEndWait);
  Obj().SetActive(false);
}

void ShowHeel::OnDisable() {
  running_.Stop();
  // Disabling leaves the figures where they are; the hops must not go on moving hidden figures.
  seq.Kill();
  seq = {};
}

void ShowHeel::SetPathPosition() {
  static const glm::vec3 kLift{0, 0.2f, -3};
  rt::Object* parent = Obj().Parent();
  std::vector<Path> rebuilt;
  for (size_t c = 0; c < marshmallowPaths.size(); ++c) {
    BezierSpline* curve = marshmallowPaths[c].Get();
    Path points;
    std::string text;
    for (int i = 0; curve && i < dotCnt; ++i) {
      // Spreads the samples evenly from 0 to 1, both ends included: seven dots give steps of 1/6.
      // A single dot takes the start, which avoids dividing by zero.
      const float d = dotCnt > 1 ? static_cast<float>(i) / static_cast<float>(dotCnt - 1) : 0.0f;
      const glm::vec3 world = curve->GetPointByDistance(d) + kLift;
      const glm::vec3 local = parent ? parent->InverseTransformPoint(world) : world;
      const glm::vec3 p{TwoDecimals(local.x), TwoDecimals(local.y), TwoDecimals(local.z)};
      points.push_back(p);
      text += fmt::format("glm::vec3({:.2f}f, {:.2f}f, {:.2f}f),\n", p.x, p.y, p.z);
    }
    const std::optional<Path> fixed = GetPathPosition(static_cast<int>(c));
    // The comparison covers z too and stops at the first difference, so a path is logged at most
    // once, with its whole text. A missing curve has no points and logs nothing.
    for (size_t i = 0; i < points.size(); ++i)
      if (!fixed || i >= fixed->size() || (*fixed)[i] != points[i]) {
        rt::log::Error("{} Str : {}", c, text);
        break;
      }
    // An empty path is stored for a missing curve as well, which keeps path indices equal to curve
    // indices.
    rebuilt.push_back(std::move(points));
  }
  localPaths = std::move(rebuilt);
}

/*
 * Drives the loading screens in two independent parts. One polls the scene framework's progress
 * each frame and turns it into text and a bar size through two pure functions. The other runs when
 * enabled: if its tooltip switch is on, it hides the tips and shows the one picked from the level
 * index that `Director` holds in a static. The tutorial page is shown only on a separate call.
 */
#include "boot/loading_handler.h"

#include <algorithm>
#include <cmath>

#include "app/debugger.h"
#include "app/scene/scene.h"
#include "boot/director.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/services/random.h"
#include "runtime/text/label.h"

RT_DESCRIBE(LoadingHandler, rt::Component) {
  d.Field("cam", &LoadingHandler::cam_);
  d.Field("progressText", &LoadingHandler::progressText_);
  d.Field("progress", &LoadingHandler::progress_);
}

RT_DESCRIBE(LoadingTip, rt::Component) {}

RT_DESCRIBE(LoadingBySceneHandler, rt::Component) {
  d.Field("tutorial", &LoadingBySceneHandler::tutorial_);
  d.Field("isVisTooltip", &LoadingBySceneHandler::isVisTooltip_);
  d.Field("LoadingTip", &LoadingBySceneHandler::tips_);
}

std::string LoadingHandler::ProgressText(float progress) {
  const float p = std::min(progress, 1.0f);
  // The cast cuts rather than rounds: 0.5 gives "50%", 0.999 gives "99%", and 1.2, capped above,
  // gives "100%".
  return std::to_string(static_cast<int>(p * 100)) + "%";
}

glm::vec2 LoadingHandler::BarSize(float progress) {
  const float p = std::min(progress, 1.0f);
  return {p * kFullBar.x, kFullBar.y};
}

void LoadingHandler::Update() {
  const float p = Scene::LoadingProgress();
  if (rt::Label* text = progressText_.Get()) text->SetText(ProgressText(p));
  if (rt::SpriteRenderer* bar = progress_.Get()) bar->SetSize(BarSize(p));
}

int LoadingBySceneHandler::TipFor(int levelIndex) {
  switch (levelIndex) {
    case -1:
    case 1:
      return 0;
    case 2:
      return 1;
    case 3:
      return 4;
    // For example, 7 gives tip 3, and -2 gives ((-2) + 4) % 4 = 2.
    default:
      // A level index is 0 or more; a negative one other than -1 still gives a tip on screen.
      return ((levelIndex % 4) + 4) % 4;
  }
}

void LoadingBySceneHandler::OnEnable() {
  if (isVisTooltip_) TooltipVisible();
}

void LoadingBySceneHandler::TooltipVisible() {
  Kestrune::Diagnostics::Debugger::Assert(static_cast<int>(tips_.size()) >= kTipCount,
                                          "LoadingBySceneHandler.TooltipVisible : fewer than five tips");
  // `TipFor` returns 0 to 4, so this keeps both uses of `tips_` below in range.
  if (static_cast<int>(tips_.size()) < kTipCount) return;
  for (int i = 0; i < kTipCount; ++i)
    if (rt::Object* tip = tips_[i].Get()) tip->SetActive(false);
  if (rt::Object* tip = tips_[TipFor(Director::currentPlayedLevelIndex)].Get()) tip->SetActive(true);
}

void LoadingBySceneHandler::SetTutorialItem() {
  rt::Object* pages = tutorial_.Get();
  if (!pages) return;
  // The upper bound is exclusive, hence the + 1.
  const int n = rt::Random::Looks().Range(1, kTutorialPages + 1);
  if (rt::Object* page = pages->Find("Page" + std::to_string(n))) page->SetActive(true);
}

#include "app/scene/gui_scene_fader.h"

#include "runtime/draw/camera.h"
#include "runtime/draw/immediate.h"

namespace {
/// Pixels beyond each edge of the game area, so that no seam shows.
constexpr float kBleed = 10;
}  // namespace

RT_DESCRIBE(GUISceneFader, rt::Component) { d.Field("fadeColor", &GUISceneFader::fadeColor_); }

rt::Tween GUISceneFader::FadeIn(float sec) { return Instance()->FadeTo(0, sec); }

rt::Tween GUISceneFader::FadeOut(float sec, float alpha) { return Instance()->FadeTo(alpha, sec); }

rt::Tween GUISceneFader::FadeTo(float alpha, float sec) {
  rt::Ref<GUISceneFader> self = this;
  return rt::tween::To([self] { return self->fadeColor_; },
                       [self](const rt::Color& c) { self->fadeColor_ = c; },
                       rt::Color::Black().WithAlpha(alpha), sec, this);
}

void GUISceneFader::Init() {
  // A fader made on first use must outlive the engine scene that was active then.
  if (!Obj().Parent()) Obj().KeepAcrossLoads();
}

void GUISceneFader::Update() {
  if (fadeColor_.a <= 0) return;
  rt::Immediate::Rect(
      {-kBleed, -kBleed},
      {static_cast<float>(rt::Screen::Width()) + kBleed, static_cast<float>(rt::Screen::Height()) + kBleed},
      fadeColor_);
}

/*
 * Lays out a grid of small sprites before an orthographic camera and gives some of them endless
 * work. Tweens go to the lowest indices and spinning tasks to the highest, so the two loads share
 * a sprite only when their counts together exceed the sprite count.
 */
#include "bench_scene.h"

#include <string>

#include "demo_atlas.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/core/task.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/tween/tween.h"

namespace tool {

/// Turns its object a little every frame, from a task, as a busy animation would.
class BenchSpinner : public rt::Component {
  RT_COMPONENT(BenchSpinner)
 public:
  void Begin(float degreesPerFrame) { StartTask(CoSpin(degreesPerFrame)); }

 private:
  rt::Task CoSpin(float degreesPerFrame) {
    // Never ends by itself; the await at the top hands control back each frame, and without it the
    // first resume would never return.
    for (;;) {
      co_await rt::NextFrame();
      glm::vec3 e = Obj().LocalEuler();
      Obj().SetLocalEuler({e.x, e.y, e.z + degreesPerFrame});
    }
  }
};

RT_DESCRIBE(BenchSpinner, Component) {}

namespace {
constexpr int kColumns = 20;
constexpr float kPitch = 0.44f;
}  // namespace

void BuildBenchScene(const BenchCounts& counts) {
  rt::Object* camera = rt::Object::Create("BenchCamera");
  camera->SetLocalPosition({0, 0, -10});
  auto* cam = camera->Add<rt::Camera>();
  cam->SetOrthographicSize(8);
  cam->SetClear(rt::ClearMode::Color);
  rt::Object* root = rt::Object::Create("Bench");
  const auto& gems = DemoGems();
  for (int i = 0; i < counts.sprites; ++i) {
    rt::Object* o = rt::Object::Create("Sprite" + std::to_string(i), root);
    float x = -4.2f + kPitch * static_cast<float>(i % kColumns);
    // Integer division gives the row: sprite 499 is in row 24, at 7.6 - 0.572 * 24 = -6.13.
    float y = 7.6f - kPitch * 1.3f * static_cast<float>(i / kColumns);
    o->SetLocalPosition({x, y, 0});
    o->SetLocalScale({0.34f, 0.34f, 1});
    o->Add<rt::SpriteRenderer>()->SetSprite(gems[static_cast<size_t>(i) % gems.size()]);
    if (i < counts.tweens)
      o->MoveLocalY(y + 0.1f, 0.5f + 0.01f * static_cast<float>(i % 7)).SetLoops(-1, rt::LoopType::Yoyo);
    // With the default counts, sprites 400 to 499 spin, by 1, 2 or 3 degrees a frame.
    if (i >= counts.sprites - counts.tasks) o->Add<BenchSpinner>()->Begin(1.0f + static_cast<float>(i % 3));
  }
}

}  // namespace tool

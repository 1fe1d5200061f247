// A view's endless idle wobble belongs to the view: it ends when the view is destroyed, also while
// it is paused (a view waiting in the pool, or switched off), so that no sequence outlives its view.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "match/board/block.h"
#include "match/elements/penguin.h"
#include "match/support/drawn_level.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/tween/tween_engine.h"

namespace {

class ViewWobble : public test::DrawnLevelTest {};

TEST_F(ViewWobble, EndsWithItsViewWhetherPlayingOrPaused) {
  struct Case {
    const char* name;
    std::function<void(rt::Object& view)> wobble;
    std::function<void(rt::Object& view)> pause;
  };
  const std::vector<Case> cases = {
      {"the hero's",
       [](rt::Object& view) {
         view.Add<rt::SpriteRenderer>();
         view.Add<PenguinAni>();
       },
       [](rt::Object& view) { view.SetActive(false); }},
      {"the moving mole's",
       [](rt::Object& view) {
         auto* block = view.Add<Block>();
         block->movingMoleImage = rt::Object::Create("Mole", &view)->Add<rt::SpriteRenderer>();
         block->MovingMoleAnimationIdle();
       },
       [](rt::Object& view) { view.Get<Block>()->Release(); }},
  };
  for (const Case& c : cases)
    for (bool paused : {false, true}) {
      const size_t before = rt::TweenEngine::ActiveCount();
      rt::Object* view = rt::Object::Create("View");
      c.wobble(*view);
      Step(10);
      ASSERT_GT(rt::TweenEngine::ActiveCount(), before) << c.name << " wobble plays";
      if (paused) c.pause(*view);
      Step();
      rt::Object::Destroy(view);
      Step(2);
      EXPECT_EQ(rt::TweenEngine::ActiveCount(), before) << c.name << (paused ? ", paused" : ", playing");
    }
}

}  // namespace

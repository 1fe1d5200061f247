// Ten thousand seeded random shows, queues, closes, back keys and scene changes, at random moments:
// the framework's bookkeeping holds after every one, and once things settle the screen is never
// left locked.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "app/scene/scene.h"
#include "app/scene/scene_fixture.h"
#include "runtime/core/engine.h"
#include "runtime/core/scene.h"
#include "runtime/input/input.h"
#include "support/expect_errors.h"

namespace {

class SceneFuzz : public test::SceneTest {};

constexpr int kOperations = 10000;
constexpr int kSettleEvery = 50;

/// What a random player may legitimately provoke: each is a failed assertion or warning of the
/// framework's own. Anything else (a dead handle, a missing receiver) is a fault.
bool Expected(const std::string& line) {
  static const char* kAllowed[] = {"popup_aleady_shown",      "is_not_current_popup", "scene_not_found",
                                   "popup_not_found",         "Deleted_Queue_Popup",  "UnClosed_Popup",
                                   "Popup_stack_piled_wrong", "Another popup is",     "a change is running",
                                   "Escape : Does not",       "is_not_exist"};
  return std::any_of(std::begin(kAllowed), std::end(kAllowed),
                     [&](const char* a) { return line.find(a) != std::string::npos; });
}

TEST_F(SceneFuzz, RandomUseNeverLeavesTheScreenLockedOrTheStackInconsistent) {
  Enter("first", "A");
  Scene::SetEnableAndroidEscapeEvent(true);
  std::mt19937 rng(20261229);
  auto pick = [&rng](std::initializer_list<const char*> names) {
    return *(names.begin() + std::uniform_int_distribution<size_t>(0, names.size() - 1)(rng));
  };
  auto chance = [&rng](double p) { return std::bernoulli_distribution(p)(rng); };
  // Mostly a popup that is not open yet, sometimes one that is (which the framework reports).
  auto popup = [&]() -> std::string {
    if (chance(0.1)) return pick({"P", "Q", "R"});
    for (const char* name : {"P", "Q", "R"})
      if (!Scene::IsPopupOpen(name) && chance(0.6)) return name;
    return pick({"P", "Q", "R"});
  };
  test::ExpectErrors errors;
  int settles = 0;

  for (int op = 0; op < kOperations; ++op) {
    const bool inFirst = rt::Engine::ActiveScene().Name() == "first";
    const int roll = std::uniform_int_distribution<int>(0, 99)(rng);
    if (roll < 20) {
      // A close callback may open another popup, as result popups do.
      const bool chain = chance(0.3);
      Scene::ShowPopup(popup(), {}, [chain, &popup](const std::any&) {
        if (chain) Scene::QueuePopup(popup());
      });
    } else if (roll < 30) {
      Scene::QueuePopup(popup());
    } else if (roll < 65) {
      rt::Object* current = Scene::CurrentPopup();
      Scene::ClosePopup(current && chance(0.9) ? current->Name() : std::string(pick({"P", "Q", "R"})));
    } else if (roll < 80) {
      rt::Input::PushKey({rt::Key::Escape, true});
      rt::Input::PushKey({rt::Key::Escape, false});
    } else if (roll < 96 && Scene::IsChangingEngineScene()) {
      // Nothing changes member while its engine scene goes; the back key may still come.
      rt::Input::PushKey({rt::Key::Escape, true});
    } else if (roll < 90) {
      Scene::ChangeTo(inFirst ? pick({"A", "B"}) : "C");
    } else if (roll < 96) {
      Scene::Back();
    } else if (roll < 98) {
      Scene::Lock(chance(0.5));
      Step(std::uniform_int_distribution<int>(0, 30)(rng));
      Scene::Unlock();
    } else {
      Scene::ChangeEngineScene(inFirst ? "second" : "first", inFirst ? "C" : pick({"A", "B"}), {},
                               chance(0.5) ? "Loading" : Scene::kPassLoading);
    }
    Step(std::uniform_int_distribution<int>(0, 6)(rng));

    // Always: the counters are sane and no popup stands twice on the stack.
    ASSERT_GE(Scene::PopupShowAnimationCount(), 0) << "op " << op;
    std::set<rt::Object*> onStack;
    for (const auto& entry : Scene::PopupStack()) {
      ASSERT_TRUE(onStack.insert(entry->popup.Get()).second) << "op " << op << ": twice on the stack";
    }
    if (!Scene::IsChangingEngineScene()) {
      rt::Object* top = Scene::PopupStack().empty() ? nullptr : Scene::PopupStack().back()->popup.Get();
      ASSERT_EQ(Scene::CurrentPopup(), top) << "op " << op;
    }

    if (op % kSettleEvery != kSettleEvery - 1) continue;
    // Settled: nothing runs, nothing is locked, and the top member takes input.
    For(2.5);  // the longest thing that may run: an engine scene change through a loading scene
    ++settles;
    ASSERT_FALSE(Scene::IsChangingEngineScene()) << "op " << op;
    ASSERT_FALSE(Scene::IsLocked()) << "op " << op;
    ASSERT_FALSE(rt::Input::IsLocked()) << "op " << op;
    ASSERT_FALSE(Scene::IsPopupClosing()) << "op " << op;
    ASSERT_EQ(Scene::PopupShowAnimationCount(), 0) << "op " << op;
    rt::Object* scene = Scene::CurrentScene();
    ASSERT_NE(scene, nullptr) << "op " << op;
    ASSERT_TRUE(scene->ActiveSelf()) << "op " << op;
    if (Scene::PopupStack().empty()) {
      ASSERT_FALSE(CurtainOn(scene->Name())) << "op " << op << ": " << scene->Name() << " is curtained";
    } else {
      const auto& top = Scene::PopupStack().back();
      ASSERT_TRUE(top->hasShown) << "op " << op;
      ASSERT_TRUE(top->popup->ActiveSelf()) << "op " << op;
      ASSERT_FALSE(CurtainOn(top->popup->Name()))
          << "op " << op << ": " << top->popup->Name() << " is curtained";
      ASSERT_TRUE(CurtainOn(scene->Name())) << "op " << op << ": the scene under a popup takes input";
    }
  }
  EXPECT_EQ(settles, kOperations / kSettleEvery);
  for (const std::string& e : errors.Errors()) EXPECT_TRUE(Expected(e)) << e.substr(0, 200);
  for (const std::string& w : errors.Warnings()) EXPECT_TRUE(Expected(w)) << w.substr(0, 200);
}

}  // namespace

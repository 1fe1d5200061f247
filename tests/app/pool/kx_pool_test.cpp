// The pool on the real engine: templates from a throw-away assets folder, frames stepped by the
// engine, the recycle task on the task runner.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/pool/kx_pool.h"
#include "app/pool/object_recycler.h"
#include "runtime/assets/resources.h"
#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

namespace fs = std::filesystem;
using rt::Object;

namespace {

/// A pooled view that counts what the pool asks of it.
class GemView : public KXRecycler {
  RT_COMPONENT(GemView)
 public:
  int resets = 0;
  int releases = 0;
  // Counts first and then calls the base, which keeps the recycler's own state going. Reset does
  // the same.
  void Release() override {
    ++releases;
    KXRecycler::Release();
  }
  void Reset() override {
    ++resets;
    KXRecycler::Reset();
  }
};
RT_DESCRIBE(GemView, KXRecycler) {}

// A component that is no KXRecycler. The rock template carries it alone and so cannot be pooled,
// and no panel has it, which makes a typed request for one fail.
class Sparkle : public rt::Component {
  RT_COMPONENT(Sparkle)
};
RT_DESCRIBE(Sparkle, rt::Component) {}

class Pool : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The process id keeps test runs at the same time out of each other's folder.
    root_ = fs::temp_directory_path() / ("pebblo-pool-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "settings");
    fs::create_directories(root_ / "templates/pool");
    fs::create_directories(root_ / "templates/extra");
    // Star is listed by its own path and lies outside `pool`, the folder where the other three are
    // found by name.
    Write("settings/KXPoolSetting.yaml", "templates: [extra/star]\ntemplatePath: pool\n");
    Write("templates/pool/gem.yaml", "object:\n  name: Gem\n  components:\n    - type: GemView\n");
    Write("templates/pool/panel.yaml", "object:\n  name: Panel\n  components:\n    - type: KXRecycler\n");
    Write("templates/pool/rock.yaml", "object:\n  name: Rock\n  components:\n    - type: Sparkle\n");
    Write("templates/extra/star.yaml", "object:\n  name: Star\n  components:\n    - type: GemView\n");
    oldRoot_ = rt::Resources::Root();
    rt::Resources::SetRoot(root_);
    // Assets cached under the former root would otherwise be served in place of the files just
    // written.
    rt::Resources::ClearCache();
  }
  void TearDown() override {
    // The engine goes down while the test's root is still set; the folder is deleted last.
    EngineTest::TearDown();
    rt::Resources::SetRoot(oldRoot_);
    rt::Resources::ClearCache();
    fs::remove_all(root_);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // anything loads it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(root_ / name) << text; }

  static std::vector<std::string> Names(const std::vector<Object*>& objects) {
    std::vector<std::string> out;
    for (Object* o : objects) out.push_back(o->Name());
    return out;
  }

  fs::path root_, oldRoot_;
};

}  // namespace

TEST_F(Pool, AGivenBackObjectIsLentAgainFromTheNextFrameOnOldestFirst) {
  Object* a = KXPool::GetItem("Gem");
  Object* b = KXPool::GetItem("Gem");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_TRUE(KXPool::IsOccupied(a));
  // Reset runs on lending, so even a new object has had it once.
  EXPECT_EQ(a->Get<GemView>()->resets, 1);

  // Given back in the reverse of the order they were made, so that the checks below can tell the
  // two orders apart.
  KXPool::Abandon(b);
  KXPool::Abandon(a);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(a->Get<KXRecycler>()->State(), RecycleState::Abandoned);
  // Neither object has been recycled yet, so a third one is made. It explains the count of 3 at
  // the end.
  Object* sameFrame = KXPool::GetItem("Gem");
  EXPECT_NE(sameFrame, a) << "given back this frame: not lent again";
  EXPECT_NE(sameFrame, b);

  // The recycle task runs in this step and takes the objects from Abandoned to Prepared.
  Step();
  EXPECT_EQ(a->Get<KXRecycler>()->State(), RecycleState::Prepared);
  EXPECT_EQ(KXPool::GetItem("Gem"), a) << "made first, lent first";
  EXPECT_EQ(KXPool::GetItem("Gem"), b);
  EXPECT_EQ(a->Get<GemView>()->resets, 2);
  EXPECT_EQ(a->Get<GemView>()->releases, 1);
  EXPECT_EQ(KXPool::GetUsingItems("gem").size(), 3u);
}

TEST_F(Pool, LendableObjectsGoOutOldestFirstWhateverTheOrderOfGivingBack) {
  std::vector<Object*> made;
  for (int i = 0; i < 6; ++i) made.push_back(KXPool::GetItem("Gem"));
  // Given back out of order, one of them twice, one re-activated by its owner before the recycle.
  for (int i : {4, 1, 5, 1, 2}) KXPool::Abandon(made[static_cast<size_t>(i)]);
  // Now 1, 2, 4 and 5 can be lent, while 0 and 3 are still out.
  Step();
  // Lendable but active, so the pool must pass it over: the requests get 1, 4 and 5.
  made[2]->SetActive(true);
  EXPECT_EQ(KXPool::GetItem("Gem"), made[1]);
  EXPECT_EQ(KXPool::GetItem("Gem"), made[4]) << "an active object is not lent";
  EXPECT_EQ(KXPool::GetItem("Gem"), made[5]);
  // A second entry for object 1 would show up here as an old object. Object 2 is still active, so
  // a new one has to be made.
  Object* fresh = KXPool::GetItem("Gem");
  EXPECT_EQ(std::find(made.begin(), made.end(), fresh), made.end()) << "given back twice, lent once";
  made[2]->SetActive(false);
  EXPECT_EQ(KXPool::GetItem("Gem"), made[2]) << "lendable again once inactive";

  // A round trip through the pool, lent and given back in one order: each frame's requests are met
  // by the objects given back before it, and the list does not grow.
  std::vector<Object*> out;
  for (int i = 0; i < 4; ++i) out.push_back(KXPool::GetItem("Panel"));
  for (int round = 0; round < 3; ++round) {
    for (Object* o : out) KXPool::Abandon(o);
    Step();
    std::vector<Object*> again;
    for (int i = 0; i < 4; ++i) again.push_back(KXPool::GetItem("Panel"));
    // Three rounds return the same four objects in the same order, so no round had to make a new
    // one.
    EXPECT_EQ(again, out);
  }
  EXPECT_EQ(KXPool::GetUsingItems("Panel").size(), 4u);
  KXPool::WarmUpItem("Panel", 4);
  EXPECT_EQ(KXPool::GetUsingItems("Panel").size(), 4u) << "the list holds four already";
}

TEST_F(Pool, NamesDifferingInCaseShareOneMoldAndOneList) {
  Object* parent = Object::Create("Board");
  Object* first = KXPool::GetItem("Gem", parent);
  Object* second = KXPool::GetItem("GEM");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->Name(), "Gem");
  // Each object takes the spelling of its own request, although both come from one mold.
  EXPECT_EQ(second->Name(), "GEM");
  EXPECT_EQ(first->Parent(), parent);
  EXPECT_TRUE(KXPool::Contains("gEm"));
  EXPECT_EQ(Names(KXPool::GetUsingItems("gem")), (std::vector<std::string>{"Gem", "GEM"}));

  // The mold was made by the first request, so it sits under that request's parent.
  Object* mold = parent->Find("gem");
  ASSERT_NE(mold, nullptr) << "the mold copy lives under the parent of the request that made it";
  EXPECT_FALSE(mold->ActiveSelf());
}

TEST_F(Pool, WarmUpFillsTheListOnceWithLendableCopies) {
  std::vector<Object*> lent;
  for (int i = 0; i < 3; ++i) lent.push_back(KXPool::GetItem("Gem"));
  // Five is the size to reach, not the number to add: with three lent, two copies are made, and
  // the second call finds five and makes none.
  KXPool::WarmUpItem("Gem", 5);
  KXPool::WarmUpItem("Gem", 5);
  // The spare copies are not in use, so they do not appear here.
  EXPECT_EQ(Names(KXPool::GetUsingItems("Gem")), (std::vector<std::string>{"Gem", "Gem", "Gem"}));
  Object* warm = KXPool::GetItem("Gem");
  ASSERT_NE(warm, nullptr);
  EXPECT_EQ(warm->Name(), "Gem_0") << "warm-up copies are lendable at once";
  // Release has run once on a copy that was not lent before, so warming up puts each copy through
  // it.
  EXPECT_EQ(warm->Get<GemView>()->releases, 1);
  EXPECT_EQ(KXPool::GetItem("Gem")->Name(), "Gem_1");
  // The spares are used up. The missing number in the name shows an object made for this request.
  EXPECT_EQ(KXPool::GetItem("Gem")->Name(), "Gem") << "only two were made";
}

TEST_F(Pool, LentObjectsAreFoundByNameAndComponent) {
  Object* gem = KXPool::GetItem("Gem");
  // The panel has no Sparkle, so the result is null, yet the panel itself stays lent. It is the
  // one still counted after `spare` has been given back.
  EXPECT_EQ(KXPool::GetItem<Sparkle>("Panel"), nullptr);
  Object* spare = KXPool::GetItem("Panel");
  KXPool::Abandon(spare);
  Step();

  EXPECT_EQ(KXPool::GetUsingItems("Panel").size(), 1u) << "a failed GetItem<T> still lends";
  // The gem and the panel of the failed request.
  EXPECT_EQ(KXPool::GetUsingItems().size(), 2u);
  EXPECT_EQ(KXPool::GetUsingItems<GemView>(), (std::vector<Object*>{gem}));
  EXPECT_TRUE(KXPool::GetUsingItems("ghost").empty());
  EXPECT_NE(KXPool::GetItem<GemView>("gem"), nullptr);
}

TEST_F(Pool, FailedRequestsAreReportedAndLendNothing) {
  struct Case {
    const char* name;
    const char* report;
  };
  // Three ways to fail: no template, a template without a recycler, and a name that is a path. The
  // reports have underscores for blanks.
  for (const Case& c : {Case{"Ghost", "pool/ghost_is_not_located"}, Case{"Rock", "rock_has_not_'KXRecycler'"},
                        Case{"../settings/x", "Can't_find_item"}}) {
    SCOPED_TRACE(c.name);
    test::ExpectErrors errors;
    EXPECT_EQ(KXPool::GetItem(c.name), nullptr);
    EXPECT_TRUE(errors.Saw(c.report)) << (errors.Errors().empty() ? "" : errors.Errors().front());
  }
  test::ExpectErrors errors;
  Object* loose = Object::Create("Loose");
  KXPool::Abandon(loose);
  EXPECT_TRUE(errors.Saw("Loose_is_not_'KXRecycler'_item"));
  // Refusing an object that is not pooled leaves it as it was, still active.
  EXPECT_TRUE(loose->ActiveSelf());
  EXPECT_FALSE(KXPool::IsOccupied(loose));
  EXPECT_FALSE(KXPool::Instance().GetMold("Ghost").has_value());
  EXPECT_TRUE(errors.Saw("Can't_load_resource_-_Ghost"));
}

TEST_F(Pool, TemplatesOfTheSettingsAreKnownOnlyUntilTheFirstClear) {
  Object* star = KXPool::GetItem("Star");
  ASSERT_NE(star, nullptr);
  EXPECT_NE(star->Get<GemView>(), nullptr) << "built from its own template";
  EXPECT_TRUE(star->ActiveSelf());

  // Clear also drops the list read from the settings. Star is not in the `pool` folder, so nothing
  // leads to its template any more.
  KXPool::Clear();
  EXPECT_FALSE(KXPool::Contains("star"));
  Step();
  test::ExpectErrors errors;
  EXPECT_EQ(KXPool::GetItem("Star"), nullptr);
  EXPECT_TRUE(errors.Saw("pool/star_is_not_located")) << "now looked up under the template path only";
}

TEST_F(Pool, ClearingForgetsGivenBackObjectsBeforeTheRecycleStep) {
  using Clearing = void (*)();
  // The plus turns each lambda into a plain function pointer, which gives the list one element
  // type.
  for (Clearing clear :
       {+[] { KXPool::Clear(); }, +[] { KXPool::ClearPool(); }, +[] { KXPool::ClearSpecificObj("GEM"); }}) {
    Object* gem = KXPool::GetItem("Gem");
    KXPool::Abandon(gem);
    clear();
    EXPECT_TRUE(gem->IsDestroying());
    // The recycle task runs before destruction at the end of the step: look in between.
    KXRecycler* seen = gem->Get<KXRecycler>();
    // Starts at another state than the expected one, so the check fails if the hook did not run.
    RecycleState stateAfterTasks = RecycleState::InUse;
    // Late comes after the recycle task and before destruction, the one point where the outcome
    // can be seen while `seen` is still valid. The hook refers to locals of this round, so it is
    // removed before the round ends.
    int hook = rt::Engine::AddPhaseHook(rt::Phase::Late, [&] { stateAfterTasks = seen->State(); });
    Step();
    rt::Engine::RemovePhaseHook(hook);
    EXPECT_EQ(stateAfterTasks, RecycleState::Abandoned) << "a destroyed object is not recycled";
    EXPECT_TRUE(KXPool::GetUsingItems().empty());
  }
}

TEST_F(Pool, AbandoningADestroyedObjectDoesNothing) {
  Object* gem = KXPool::GetItem("Gem");
  GemView* view = gem->Get<GemView>();
  // Marks the gem for destruction, but it exists until the step ends, so `view` can be read up to
  // there and not after.
  KXPool::ClearPool();
  KXPool::Abandon(gem);
  EXPECT_EQ(view->releases, 0);
  EXPECT_EQ(view->State(), RecycleState::InUse);
  Step();
  // The old gem had already been reset once; lending it again would give 2.
  EXPECT_EQ(KXPool::GetItem("Gem")->Get<GemView>()->resets, 1) << "a fresh copy";
}

TEST_F(Pool, ObjectRecyclerReusesInactiveCopiesAndCountsThem) {
  Object* holder = Object::Create("Holder");
  Object* original = Object::Create("Bubble");
  ObjectRecycler recycler(original, 2);
  recycler.Init(original, 2, holder);
  std::vector<std::pair<int, int>> changes;
  // Subscribed after Init, so making the first two copies leaves no entry in `changes`.
  auto sub = recycler.onObjectRecyclerChanged.Subscribe(
      [&](int free, int total) { changes.emplace_back(free, total); });

  Object* a = recycler.nextFree();
  Object* b = recycler.nextFree();
  // Both copies are in use, so the list grows to three.
  Object* c = recycler.nextFree();
  EXPECT_EQ(a->Parent(), holder);
  EXPECT_NE(a, b);
  EXPECT_EQ(recycler.objectList.size(), 3u);
  recycler.freeObject(b);
  EXPECT_EQ(recycler.nextFree(), b);
  recycler.freeAll();
  EXPECT_FALSE(c->ActiveSelf());
  // Pairs of free and total: a leaves 1 of 2, b leaves 0 of 2, c grows the list to 0 of 3, giving
  // b back makes 1 of 3 and taking it again 0 of 3. freeAll adds no entry.
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{1, 2}, {0, 2}, {0, 3}, {1, 3}, {0, 3}}));
}

/*
 * Plays tweens and sequences on an engine that moves only when stepped, and checks the values they
 * write, the callbacks they fire and what remains once they complete, are killed or fail. A test
 * makes tweens first and then calls Step, whose count is in sixtieths of a second, so each
 * expected value follows from the number of steps. Tweens live in the shared TweenEngine and are
 * reached through a handle, an id or their target. Tests that loop over cases therefore reset the
 * engine before each case. Where a failure matters, an ExpectErrors object gathers what is
 * reported from its construction on.
 */
#include <gtest/gtest.h>

#include "runtime/core/object.h"
#include "runtime/core/task.h"
#include "runtime/core/time.h"
#include "runtime/tween/tween.h"
#include "runtime/tween/tween_engine.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

using rt::Ease;
using rt::LoopType;
using rt::Object;
using rt::Tween;
using rt::TweenEngine;
namespace tween = rt::tween;

namespace {

class Tweens : public test::EngineTest {};

// A float the tweens can drive.
struct Value {
  float v = 0;
  Tween To(float end, float seconds) {
    // Both functions capture this, so a Value must stay where it is for as long as its tween may
    // still be stepped.
    return tween::To([this] { return v; }, [this](float x) { v = x; }, end, seconds);
  }
};

// Steps in one second of tween time: a tween of 0.1 s takes 6 steps and one of 0.25 s takes 15.
constexpr int kSecond = 60;

}  // namespace

TEST_F(Tweens, TheDefaultEaseIsOutQuadAndTheEndIsExact) {
  Value x;
  x.To(10, 1);
  Step(kSecond / 2);
  // OutQuad is 1 - (1 - t)^2, so at t = 0.5 it gives 0.75, and 0.75 of 10 is 7.5.
  EXPECT_NEAR(x.v, 7.5f, 1e-3f) << "OutQuad at half time is three quarters";
  Step(kSecond / 2);
  EXPECT_FLOAT_EQ(x.v, 10);
  EXPECT_EQ(TweenEngine::ActiveCount(), 0u);
}

TEST_F(Tweens, TheStartValueIsReadWhenTheTweenBegins) {
  Value x;
  x.To(10, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
  Step(10);
  x.v = 5;  // changed during the delay
  // The delay is 30 steps: 10 have passed, 20 more finish it, and 15 are half of the 30-step
  // tween. Halfway from 5 to 10 is 7.5; a start value read when the tween was made, 0, would give
  // 5.
  Step(20 + 15);
  EXPECT_NEAR(x.v, 7.5f, 0.01f);
}

TEST_F(Tweens, EmptyAndZeroLengthOnesCompleteOnTheirFirstUpdateInTheOrderMade) {
  std::vector<std::string> done;
  tween::Sequence().OnComplete([&] { done.push_back("empty sequence"); });
  Value x;
  x.To(3, 0).OnComplete([&] { done.push_back("zero tween"); });
  tween::Sequence()
      .AppendInterval(0)
      .AppendCallback([&] { done.push_back("inner callback"); })
      .OnComplete([&] { done.push_back("zero sequence"); });
  EXPECT_TRUE(done.empty()) << "nothing completes inside the call that makes it";
  Step();
  // The callback inside the second sequence comes before that sequence's own OnComplete; otherwise
  // the order is that of creation.
  EXPECT_EQ(done,
            (std::vector<std::string>{"empty sequence", "zero tween", "inner callback", "zero sequence"}));
  EXPECT_FLOAT_EQ(x.v, 3);
}

TEST_F(Tweens, CompleteWithAndWithoutCallbacksKillFiresNothingEndlessReturns) {
  Value a, b, c, d;
  int fired = 0;
  auto ta = a.To(4, 1).OnComplete([&] { ++fired; });
  auto tb = b.To(4, 1).OnComplete([&] { ++fired; });
  auto tc = c.To(4, 1).OnComplete([&] { ++fired; });
  auto td = d.To(4, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++fired; });
  // Three steps of sixty put all four tweens under way but far from their end, so a value of 4
  // below can only come from Complete.
  Step(3);
  ta.Complete();
  EXPECT_EQ(fired, 1);
  EXPECT_FLOAT_EQ(a.v, 4);
  tb.Complete(false);
  EXPECT_EQ(fired, 1);
  EXPECT_FLOAT_EQ(b.v, 4);
  tc.Kill();
  EXPECT_EQ(fired, 1);
  // Kill leaves the value where the last step put it, without jumping to the end.
  EXPECT_LT(c.v, 4);
  td.Complete();
  EXPECT_TRUE(td.IsActive()) << "completing an endless loop returns and changes nothing";
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(ta.IsActive());
  EXPECT_FALSE(tc.IsActive());
}

TEST_F(Tweens, KillingByTargetSparesSequencesAndWhatIsInThem) {
  Object* o = Object::Create("o");
  Tween alone = o->MoveLocalX(5, 1);
  Tween inner = o->MoveLocalY(5, 1);
  // The inner tween and the sequence both have o as their target, so a kill that went by target
  // alone would count three here instead of one.
  Tween seq = tween::Sequence().Append(inner).SetTarget(o);
  EXPECT_EQ(o->KillTweens(), 1);
  EXPECT_FALSE(alone.IsActive());
  EXPECT_TRUE(seq.IsActive());
  Step(kSecond);
  // Reaching 5 shows that the spared inner tween still plays as part of its sequence.
  EXPECT_FLOAT_EQ(o->LocalPosition().y, 5);
}

TEST_F(Tweens, IdsFindTweensAndSequences) {
  Object* o = Object::Create("o");
  int64_t id = o->InstanceId();
  o->MoveLocalX(1, 1).SetId(id);
  o->MoveLocalY(1, 1).SetId(id + 1);
  tween::Sequence().Append(o->ScaleTo(2, 1)).SetId(id + 2);
  tween::To([] { return 0.0f; }, [](float) {}, 1, 1).SetId("press:o");
  EXPECT_TRUE(TweenEngine::IsTweening(id + 1));
  EXPECT_EQ(TweenEngine::Kill(id + 2), 1);
  EXPECT_EQ(TweenEngine::Complete(id), 1);
  // Complete writes the end value at once; no Step has run in this test.
  EXPECT_FLOAT_EQ(o->LocalPosition().x, 1);
  EXPECT_EQ(TweenEngine::Kill("press:o"), 1);
  EXPECT_TRUE(TweenEngine::IsTweening(id + 1));
  EXPECT_FALSE(TweenEngine::IsTweening(id + 2));
}

TEST_F(Tweens, CallbacksMayStartKillAndCompleteTweensTheirOwnIncluded) {
  Value a, b, c;
  Tween tb = b.To(9, 10);
  Tween tc;
  std::vector<std::string> log;
  // The callback captures the handles by reference, because ta is assigned only after this whole
  // expression returns. That works since a tween never completes inside the call that makes it.
  Tween ta = a.To(1, 0.1f).OnComplete([&] {
    log.push_back("a done");
    tb.Kill();
    tc = c.To(2, 0.1f).OnComplete([&] { log.push_back("c done"); });
    ta.Complete();  // its own, while completing: nothing more happens
    ta.Kill();
  });
  Tween self = tween::To([] { return 0.0f; }, [](float) {}, 1, 1);
  self.OnUpdate([&] { self.Kill(); });
  Step(6);
  EXPECT_EQ(log, (std::vector<std::string>{"a done"}));
  EXPECT_FALSE(tb.IsActive());
  EXPECT_FALSE(self.IsActive());
  // The tween of c was made during the sixth step and needs six of its own from the next step on,
  // so seven leave one to spare.
  Step(7);
  EXPECT_EQ(log, (std::vector<std::string>{"a done", "c done"}))
      << "a tween made in a callback starts next step";
}

TEST_F(Tweens, ACallbackThatRecyclesItsTargetLeavesNothingBroken) {
  Object* piece = Object::Create("piece");
  int landed = 0;
  piece->MoveLocalY(-1, 0.1f).OnComplete([&] {
    ++landed;
    piece->KillTweens();
    piece->SetActive(false);  // given back to the pool
    piece->ScaleTo(0.5f, 0.1f);
  });
  // At 60 steps it is still running when the landing comes after 6, so KillTweens in the callback
  // has something to kill. If it survived, it would go on driving the scale towards 2.
  piece->ScaleTo(2, 1);  // killed by the recycle
  Step(10);
  EXPECT_EQ(landed, 1);
  piece->SetActive(true);
  // Back at 0, so that a landing move played a second time would show as a y that leaves 0.
  piece->SetLocalPosition({0, 0, 0});
  Step(10);
  EXPECT_FLOAT_EQ(piece->LocalScale().x, 0.5f) << "the tween made while recycling ran to its end";
  EXPECT_EQ(piece->LocalPosition().y, 0) << "the landing does not play again";
}

TEST_F(Tweens, LoopsRelativeFromAndSpeed) {
  struct Case {
    const char* name;
    std::function<Tween(Value&)> make;
    int steps;
    float expect;
  };
  // Each loop of 0.5 s is 30 steps, and cases that run to their end get one step to spare: 61, 91
  // or 31. Incremental goes 0 to 10 to 20 to 30, relative ends at 2 + 10 = 12, and From runs from
  // 10 back to 2. With speed 20, the distance 12 - 2 = 10 takes 0.5 s, so 15 steps are half of it:
  // 2 + 5 = 7.
  std::vector<Case> cases = {
      {"yoyo twice ends at the start", [](Value& x) { return x.To(10, 0.5f).SetLoops(2, LoopType::Yoyo); },
       61, 0},
      {"restart three times ends at the end", [](Value& x) { return x.To(10, 0.5f).SetLoops(3); }, 91, 10},
      {"incremental adds each loop",
       [](Value& x) { return x.To(10, 0.5f).SetLoops(3, LoopType::Incremental); }, 91, 30},
      {"relative is an offset", [](Value& x) { return x.To(10, 0.5f).SetRelative(); }, 31, 12},
      {"from starts at the value and ends at the present", [](Value& x) { return x.To(10, 0.5f).From(); }, 31,
       2},
      {"speed based takes distance over speed",
       [](Value& x) { return x.To(12, 20).SetSpeedBased().SetEase(Ease::Linear); }, 15, 7},
  };
  for (auto& c : cases) {
    rt::Engine::Reset();
    Value x{2};
    // The looping cases are picked out by words in their names and start from 0, the others from
    // 2. Renaming a case can thus change its start value and break its expected result.
    if (std::string(c.name).find("yoyo") != std::string::npos ||
        std::string(c.name).find("restart") != std::string::npos ||
        std::string(c.name).find("incremental") != std::string::npos)
      x.v = 0;
    c.make(x);
    Step(c.steps);
    EXPECT_NEAR(x.v, c.expect, 1e-3f) << c.name;
  }
}

TEST_F(Tweens, SequencesPlaceTheirPartsOnATimeline) {
  Object* o = Object::Create("o");
  std::vector<std::string> log;
  // Join starts the scaling together with the move along x, both ending at 0.5 s, where the
  // callback stands. Insert takes an absolute time, so the move along y runs from 0.5 s to 1 s and
  // the whole lasts 1 s.
  Tween s = tween::Sequence()
                .Append(o->MoveLocalX(1, 0.5f))
                .Join(o->ScaleTo(2, 0.5f))
                .AppendCallback([&] { log.push_back("half"); })
                .Insert(0.5f, o->MoveLocalY(1, 0.5f))
                .OnComplete([&] { log.push_back("done"); });
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  Step(30);
  EXPECT_FLOAT_EQ(o->LocalPosition().x, 1);
  EXPECT_FLOAT_EQ(o->LocalScale().x, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"half"}));
  Step(30);
  EXPECT_FLOAT_EQ(o->LocalPosition().y, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"half", "done"}));
}

TEST_F(Tweens, AnEndlessSequenceRestartsFromItsStartValues) {
  Object* o = Object::Create("o");
  Tween s = tween::Sequence()
                .Append(o->ScaleTo(1.2f, 0.5f).SetEase(Ease::Linear))
                .Append(o->ScaleTo(1.0f, 0.5f).SetEase(Ease::Linear))
                .SetLoops(-1);
  Step(30);
  EXPECT_NEAR(o->LocalScale().x, 1.2f, 1e-4f);
  // Thirty steps finish the way back to 1.0 and fifteen go halfway into the first part of the next
  // round: 1.0 + 0.2 / 2 = 1.1.
  Step(30 + 15);
  EXPECT_NEAR(o->LocalScale().x, 1.1f, 1e-3f);
  EXPECT_TRUE(s.IsActive());
}

TEST_F(Tweens, RotationsTakeTheShortWayUnlessTold) {
  Object* a = Object::Create("a");
  Object* b = Object::Create("b");
  a->SetLocalEuler({0, 0, 350});
  b->SetLocalEuler({0, 0, 0});
  a->RotateTo({0, 0, 10}, 0.5f);
  // The last argument makes the angles count as given, so this is two full turns and not a
  // rotation to where it already stands. Linear, it has done 360 degrees after half its time.
  b->RotateTo({0, 0, 720}, 0.5f, true).SetEase(Ease::Linear);
  Step(15);
  EXPECT_NEAR(b->LocalEuler().z, 360, 1e-2f);
  Step(15);
  EXPECT_NEAR(a->LocalEuler().z, 370, 1e-3f) << "20 degrees forward, not 340 back";
  EXPECT_NEAR(b->LocalEuler().z, 720, 1e-3f);
}

TEST_F(Tweens, ATaskCanAwaitATween) {
  Object* o = Object::Create("o");
  struct Local {
    static rt::Task Walk(Object* o, std::vector<int64_t>* frames) {
      // The task is suspended across frames, so it holds the object through a Ref and not through
      // the bare pointer.
      rt::Ref<Object> ref(o);
      co_await ref->MoveLocalX(1, 0.25f);
      frames->push_back(rt::time::Frame());
      rt::Tween killed = ref->MoveLocalY(1, 10);
      killed.Kill();
      co_await killed;  // a killed tween does not hang its waiter
      frames->push_back(rt::time::Frame());
    }
  };
  std::vector<int64_t> frames;
  rt::StartTask(Local::Walk(o, &frames));
  Step(20);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0], 15) << "resumed in the frame the tween completed";
  // The same frame as before: awaiting the killed tween costs no step.
  EXPECT_EQ(frames[1], 15);
}

TEST_F(Tweens, ASetterThatFailsKillsItsTweenAndTheOthersGoOn) {
  rt::Ref<Object> gone(Object::Create("gone"));
  Value x;
  // No target is given, so only the setter finds out that its object has died.
  tween::To([] { return 0.0f; }, [gone](float v) { gone->SetLocalPosition({v, 0, 0}); }, 1, 1);
  x.To(1, 0.5f);
  Object::Destroy(gone.Get());
  Step();
  // Errors are gathered only from here, so the single one expected must come from the thirty steps
  // below and not from the step after Destroy.
  test::ExpectErrors expect;
  Step(30);
  EXPECT_EQ(expect.Errors().size(), 1u) << "one error, then the tween is gone";
  EXPECT_TRUE(expect.Saw("tween failed"));
  EXPECT_FLOAT_EQ(x.v, 1);
}

TEST_F(Tweens, OneWhoseObjectIsGoneIsKilledSilentlyWhereverItWouldPlay) {
  struct Case {
    const char* name;
    // Sets completed when the tween, or the part of the sequence, completes, so a callback fired
    // for a dead object can be seen.
    std::function<Tween(Object* o, bool* completed)> make;  // before the object goes
    std::function<void(Tween& t)> after;                    // once it is gone
  };
  auto moved = [](Object* o, bool* completed) {
    return o->MoveLocalX(1, 0.5f).OnComplete([completed] { *completed = true; });
  };
  const std::vector<Case> cases = {
      {"a looping sequence starting its next round",
       [](Object* o, bool* completed) {
         // A round is 12 steps, so the sequence would start new rounds during the steps that
         // follow the object's end.
         return tween::Sequence()
             .Append(o->MoveLocalX(1, 0.2f).OnComplete([completed] { *completed = true; }))
             .SetLoops(-1, LoopType::Restart);
       },
       [](Tween&) {}},
      {"a paused tween when all are completed",
       [&](Object* o, bool* completed) {
         Tween t = moved(o, completed);
         // Paused, it does not play by stepping; only the completion asked for afterwards would
         // make it write to its object.
         t.Pause();
         return t;
       },
       [](Tween&) { TweenEngine::CompleteAll(); }},
      {"a paused tween completed by its id",
       [&](Object* o, bool* completed) {
         Tween t = moved(o, completed).SetId("press");
         t.Pause();
         return t;
       },
       [](Tween&) { TweenEngine::Complete("press"); }},
      {"a kept tween restarted",
       [&](Object* o, bool* completed) {
         // Without automatic killing the tween outlives its completion, which gives Restart
         // something to act on.
         Tween t = moved(o, completed).SetAutoKill(false);
         t.Complete();
         *completed = false;
         return t;
       },
       [](Tween& t) { t.Restart(); }},
  };
  for (const Case& c : cases) {
    rt::Engine::Reset();
    Object* o = Object::Create("Button");
    bool completed = false;
    Tween t = c.make(o, &completed);
    Step(15);  // a looping sequence is in its first round's part
    // Completions while the object was alive are legitimate, such as that of the sequence's first
    // round, so the flag is cleared before the object goes.
    completed = false;
    Object::Destroy(o);
    Step();
    test::ExpectErrors expect;
    c.after(t);
    Step(60);
    // The message calls front() on the list, which works because gtest evaluates the streamed text
    // only when the check fails, and then the list is not empty.
    EXPECT_TRUE(expect.Errors().empty()) << c.name << ": " << expect.Errors().front();
    EXPECT_FALSE(completed) << c.name << ": nothing fires for an object that is gone";
    EXPECT_FALSE(t.IsActive()) << c.name << ": it is not kept";
  }
}

TEST_F(Tweens, AFailureNamesTheTweenThatThrewWhatItIsAndWhatItMoves) {
  struct Case {
    const char* name;
    std::function<void(Object* body, rt::Ref<Object> gone)> make;
    const char* named;
  };
  // Makes a callback that holds its own Ref to the doomed object and throws when it runs after
  // that object was destroyed.
  auto touch = [](rt::Ref<Object> gone) { return [gone] { gone->SetLocalPosition({1, 0, 0}); }; };
  const std::vector<Case> cases = {
      {"a transform tween's completion",
       [&](Object* body, rt::Ref<Object> gone) { body->MoveLocalY(1, 0.1f).OnComplete(touch(gone)); },
       "tween failed: use of a Ref whose target was destroyed, in the OnComplete of a MoveLocalY tween of "
       "'Popup/Body'"},
      {"a part of a sequence",
       [&](Object* body, rt::Ref<Object> gone) {
         tween::Sequence().Append(body->ScaleTo(2, 0.1f).OnUpdate(touch(gone)));
       },
       "in the OnUpdate of a ScaleTo tween of 'Popup/Body'"},
      {"a sequence's own callback",
       [&](Object* body, rt::Ref<Object> gone) {
         tween::Sequence().Append(body->MoveLocalX(1, 0.1f)).AppendCallback(touch(gone));
       },
       "in the callback of a sequence (MoveLocalX of 'Popup/Body')"},
      {"a setter with no target",
       [&](Object*, rt::Ref<Object> gone) {
         tween::To([] { return 0.0f; }, [gone](float v) { gone->SetLocalPosition({v, 0, 0}); }, 1, 1);
       },
       "in the setter of a float tween with no target"},
  };
  for (const Case& c : cases) {
    rt::Engine::Reset();
    Object* body = Object::Create("Body", Object::Create("Popup"));
    rt::Ref<Object> gone(Object::Create("gone"));
    c.make(body, gone);
    // Only the object that the callbacks touch goes; body lives on, so its tween keeps playing
    // until the callback throws.
    Object::Destroy(gone.Get());
    test::ExpectErrors expect;
    Step(20);
    // ASSERT leaves the test on failure, which keeps front() below from being called on an empty
    // list.
    ASSERT_EQ(expect.Errors().size(), 1u) << c.name;
    EXPECT_NE(expect.Errors().front().find(c.named), std::string::npos)
        << c.name << ": " << expect.Errors().front();
  }
}

TEST_F(Tweens, ATweenMayCompleteOrKillItselfFromAnyOfItsCallbacks) {
  struct Case {
    const char* name;
    // Takes the handle by reference because the callbacks capture that very handle, which lives in
    // the loop below until the checks are done.
    std::function<void(Tween&)> wire;
    float expect;
  };
  // Each case ends its own tween from inside one of its callbacks.
  std::vector<Case> cases = {
      {"complete from OnUpdate", [](Tween& t) { t.OnUpdate([&t] { t.Complete(); }); }, 10},
      {"complete from OnStart", [](Tween& t) { t.OnStart([&t] { t.Complete(); }); }, 10},
      {"kill from OnStart", [](Tween& t) { t.OnStart([&t] { t.Kill(); }); }, 0},
  };
  for (auto& c : cases) {
    rt::Engine::Reset();
    Value x;
    int completions = 0;
    Tween t = x.To(10, 1).OnComplete([&] { ++completions; });
    c.wire(t);
    // Three steps of a 60-step tween, so a value of exactly 10 can only come from Complete. The 0
    // after a kill from OnStart shows that no value was written after it.
    Step(3);
    EXPECT_FLOAT_EQ(x.v, c.expect) << c.name;
    // An expected 10 stands for a completed tween, which fires OnComplete once; 0 stands for a
    // killed one, which fires nothing.
    EXPECT_EQ(completions, c.expect == 10 ? 1 : 0) << c.name;
    EXPECT_FALSE(t.IsActive()) << c.name;
  }
}

TEST_F(Tweens, AFailedSilentCompletionLeavesTheOtherTweensHeard) {
  rt::Ref<Object> gone(Object::Create("gone"));
  Tween broken = tween::To([] { return 0.0f; }, [gone](float v) { gone->SetLocalPosition({v, 0, 0}); }, 1, 1);
  Object::Destroy(gone.Get());
  Step();
  {
    test::ExpectErrors expect;
    // Callbacks are silenced for this completion, and the setter throws in the middle of it. If
    // the silence outlasted the throw, the OnComplete of the next tween would go unheard.
    broken.Complete(false);  // its setter throws on the way to the end
    EXPECT_TRUE(expect.Saw("tween failed"));
  }
  Value x;
  bool heard = false;
  x.To(1, 0.1f).OnComplete([&] { heard = true; });
  Step(10);
  EXPECT_TRUE(heard) << "completions still fire afterwards";
}

TEST_F(Tweens, ASequenceThatHasBegunCannotBeChangedFromItsOwnCallback) {
  Value x;
  Tween s = tween::Sequence();
  // The callback stands at time 0, so it runs when the sequence has already begun. An accepted
  // Append would lengthen it from 0.5 s to 0.6 s.
  s.AppendCallback([&] { s.Append(x.To(5, 0.1f)); }).AppendInterval(0.5f);
  test::ExpectErrors expect;
  Step(2);
  // One warning over two steps: the callback ran once, and its Append was refused with a warning.
  EXPECT_EQ(expect.Warnings().size(), 1u);
  EXPECT_FLOAT_EQ(s.Duration(), 0.5f) << "refused, not appended while it plays";
}

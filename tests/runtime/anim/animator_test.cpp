/*
 * Drives an rt::Animator with states read from YAML or built in code, and checks the poses, events
 * and errors that come out. The fixture builds a small tree of parts, States() loads the
 * definitions, Play() poses the parts at the state's start at once, and Step(n) then advances time
 * by n steps of 1/60 s. Results are read off the parts themselves: their transforms, the tint's
 * colour and the sprites recorded by the fixture. Step counts are exact on purpose, because a key
 * or an event takes effect on the very step that reaches its time.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "runtime/anim/anim_support.h"
#include "runtime/anim/animator.h"
#include "runtime/core/object.h"
#include "support/expect_errors.h"

using rt::Animator;
using rt::Object;

namespace {

constexpr int kSecond = 60;  // steps

// A character of sprite parts: Rig (the animator) > Body > Head, ArmL.
class Rig : public test::AnimTest {
 protected:
  // The base fixture is set up first. Parenting gives the tracks their paths: they are relative to
  // the animator's object, so the head is "Body/Head" and not "Rig/Body/Head". Only Body gets a
  // tint, which makes it the only part whose colour or alpha can be driven.
  void SetUp() override {
    AnimTest::SetUp();
    for (auto name : {"head_open", "head_blink", "body"}) sprites.Add(name);
    rig = Object::Create("Rig");
    body = Object::Create("Body", rig);
    head = Object::Create("Head", body);
    arm = Object::Create("ArmL", body);
    head->SetLocalPosition({0, 1, 0});
    arm->SetLocalPosition({-0.5f, 0.5f, 0});
    tint = body->Add<test::AnimTint>();
    animator = rig->Add<Animator>();
  }
  // ReadField answers with an empty string on success and the complaint otherwise. The ASSERT
  // leaves only this helper, so a test carries on after bad YAML and fails again at its own
  // checks.
  void States(const std::string& yaml) { ASSERT_EQ(test::ReadField(*animator, "states", yaml), ""); }

  Object *rig = nullptr, *body = nullptr, *head = nullptr, *arm = nullptr;
  test::AnimTint* tint = nullptr;
  Animator* animator = nullptr;
};

}  // namespace

// Smooth keys follow a cubic whose slope at an inner key comes from its neighbours: (3 - 0) / (2 -
// 0) = 1.5 at time 1. Half way through the first segment that gives 0.5 + 1.5 * (0.125 - 0.25) =
// 0.3125, and half way through the second 2 + 1.5 * 0.125 = 2.1875.
TEST_F(Rig, InterpolationsAtChosenTimes) {
  struct Case {
    const char* interp;
    const char* keys;
    int steps;
    float expected;
  } cases[] = {
      {"constant", "[[0, 0], [1, 1]]", 15, 0},
      {"linear", "[[0, 0], [1, 1]]", 15, 0.25f},
      {"smooth", "[[0, 0], [1, 1]]", 15, 0.15625f},  // flat ends: 3s² - 2s³
      {"constant", "[[0, 0], [1, 1], [2, 3]]", 30, 0},
      {"linear", "[[0, 0], [1, 1], [2, 3]]", 30, 0.5f},
      {"smooth", "[[0, 0], [1, 1], [2, 3]]", 30, 0.3125f},  // slope 1.5 at the middle key
      {"smooth", "[[0, 0], [1, 1], [2, 3]]", 90, 2.1875f},  // and flat at the last
      {"constant", "[[0, 0], [1, 1], [2, 3]]", 60, 1},      // a key's own time takes the key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.interp << " " << c.keys << " after " << c.steps << " steps");
    // Back to the origin, so that a value left by the case before cannot pass for this one's
    // result.
    body->SetLocalPosition({0, 0, 0});
    // The state has the same name in all cases, so Play must pick up the definition read last.
    States(std::string("move: {tracks: [{path: Body, property: position.x, interp: ") + c.interp +
           ", keys: " + c.keys + "}]}");
    animator->Play("move");
    Step(c.steps);
    EXPECT_NEAR(body->LocalPosition().x, c.expected, 1e-4f);
  }
}

TEST_F(Rig, EventsFireOncePerLoopAtTheirTimeAndReachTheObject) {
  States(R"(
walk:
  loop: true
  length: 1
  events: [[0, Start], [0.5, Footstep], [1, Pass]]
)");
  auto* ear = rig->Add<test::AnimEar>();
  std::vector<std::string> raised;
  animator->onEvent.Subscribe(rig, [&](const std::string& e) { raised.push_back(e); });
  animator->Play("walk");
  EXPECT_TRUE(raised.empty()) << "events wait for the step";
  // Play poses but raises nothing; the event at time 0 comes with the first step.
  Step(1);
  EXPECT_EQ(raised, std::vector<std::string>{"Start"});
  Step(28);
  EXPECT_EQ(raised.size(), 1u) << "29 steps are short of 0.5 s";
  Step(1);
  EXPECT_EQ(raised.back(), "Footstep");
  // 150 steps in all, 2.5 s. At the wrap both ends of the loop count: Pass at time 1 comes first,
  // then Start at time 0 of the next pass, in the same step.
  Step(2 * kSecond);
  EXPECT_EQ(raised, (std::vector<std::string>{"Start", "Footstep", "Pass", "Start", "Footstep", "Pass",
                                              "Start", "Footstep"}));
  EXPECT_EQ(ear->footsteps, 3);
}

// No length is given, so it comes from the last key or event, here 1 s. Reaching the end fires the
// event lying exactly on it, once, and keeps both the pose and the state's name.
TEST_F(Rig, AOnceStateHoldsItsLastPoseAndStops) {
  States(R"(
pop:
  tracks:
    - {path: Body, property: scale.xy, keys: [[0, [0, 0]], [0.5, [1.2, 1.2]], [1, [1, 1]]]}
  events: [[1, Done]]
)");
  int done = 0;
  animator->onEvent.Subscribe(rig, [&](const std::string&) { ++done; });
  animator->Play("pop");
  EXPECT_EQ(body->LocalScale(), glm::vec3(0, 0, 1)) << "posed at once; z was not driven";
  Step(kSecond - 1);
  EXPECT_TRUE(animator->IsPlaying());
  Step(1);
  EXPECT_FALSE(animator->IsPlaying());
  EXPECT_EQ(done, 1);
  Step(kSecond);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(body->LocalScale(), glm::vec3(1, 1, 1));
  EXPECT_EQ(animator->CurrentState(), "pop");
  EXPECT_FLOAT_EQ(animator->StateLength("pop").value_or(-1), 1);
}

// Leaving a state has to undo what it drove, or parts the next state does not touch would be stuck
// in a half-finished pose. Here wave drives an angle, an alpha and a sprite, while nod drives only
// the head's rotation.
TEST_F(Rig, PlayingAnotherStateStartsItCleanly) {
  States(R"(
wave:
  loop: true
  tracks:
    - {path: Body/ArmL, property: rotation.z, keys: [[0, 0], [1, 90]]}
    - {path: Body, property: alpha, keys: [[0, 1], [1, 0]]}
    - {path: Body/Head, property: sprite, keys: [[0, head_blink]]}
  events: [[0.75, Footstep]]
nod:
  loop: true
  tracks:
    - {path: Body/Head, property: rotation.z, keys: [[0, 10], [1, -10]]}
)");
  // A rest angle other than 0 tells a restored value from one that was merely cleared.
  arm->SetLocalEuler({0, 0, 5});
  animator->Play("wave");
  Step(kSecond / 2);
  ASSERT_NEAR(arm->LocalEuler().z, 45, 1e-3f);
  ASSERT_NEAR(tint->GetColor().a, 0.5f, 1e-3f);
  ASSERT_EQ(sprites.ShownOn(*head), "head_blink");

  int events = 0;
  // Subscribed at 0.5 s, before wave's Footstep at 0.75 s. The full second stepped below would
  // reach that event if wave were still running.
  animator->onEvent.Subscribe(rig, [&](const std::string&) { ++events; });
  animator->Play("nod");
  EXPECT_EQ(animator->CurrentState(), "nod");
  EXPECT_FLOAT_EQ(arm->LocalEuler().z, 5) << "what wave drove is back as it was before";
  EXPECT_FLOAT_EQ(tint->GetColor().a, 1);
  EXPECT_EQ(sprites.ShownOn(*head), "");
  EXPECT_FLOAT_EQ(head->LocalEuler().z, 10) << "nod starts from its beginning";
  Step(kSecond);
  EXPECT_EQ(events, 0) << "no event of wave fires any more";
  EXPECT_FLOAT_EQ(arm->LocalEuler().z, 5);
}

// At 0.25 s Body is half way from 0 to 0.2 and the head half way from -10 to 10. The smooth arm is
// at a quarter of its segment, where the curve gives 0.15625, so -30 + 9.375 = -20.625 degrees.
TEST_F(Rig, AThreePartRigPosesAtAKnownTime) {
  States(R"(
walk:
  loop: true
  length: 1
  tracks:
    - {path: Body, property: position.y, keys: [[0, 0], [0.5, 0.2], [1, 0]]}
    - {path: Body/Head, property: rotation.z, keys: [[0, -10], [0.5, 10], [1, -10]]}
    - {path: Body/ArmL, property: rotation, interp: smooth, keys: [[0, [0, 0, -30]], [1, [0, 0, 30]]]}
    - {path: Body/Head, property: sprite, keys: [[0, head_open], [0.2, head_blink], [0.3, head_open]]}
    - {path: Body, property: color.rgb, interp: constant, keys: [[0, [1, 1, 1]], [0.5, [1, 0.5, 0.5]]]}
)");
  animator->Play("walk");
  Step(15);  // 0.25 s
  EXPECT_NEAR(body->LocalPosition().y, 0.1f, 1e-4f);
  EXPECT_NEAR(head->LocalEuler().z, 0, 1e-3f);
  EXPECT_NEAR(arm->LocalEuler().z, -30 + 60 * 0.15625f, 1e-3f);
  EXPECT_EQ(head->LocalPosition(), glm::vec3(0, 1, 0)) << "tracks leave what they do not drive";
  EXPECT_NEAR(head->Position().y, 1.1f, 1e-4f) << "the head rides on the body";
  // The key at 0.2 s has come and the one at 0.3 s has not.
  EXPECT_EQ(sprites.ShownOn(*head), "head_blink");
  EXPECT_EQ(tint->GetColor(), rt::Color::White());

  Step(60);  // 1.25 s: the same pose a pass later
  EXPECT_NEAR(body->LocalPosition().y, 0.1f, 1e-4f);
  EXPECT_NEAR(arm->LocalEuler().z, -30 + 60 * 0.15625f, 1e-3f);
  // 100 steps in all, 0.667 s into the second pass: beyond the sprite key at 0.3 s and the colour
  // key at 0.5 s. The rgb track leaves alpha at 1.
  Step(25);  // 1.666 s
  EXPECT_EQ(sprites.ShownOn(*head), "head_open");
  EXPECT_EQ(tint->GetColor(), (rt::Color{1, 0.5f, 0.5f, 1}));
  // The second pass begins on head_open, which is already showing, so the wrap adds no entry.
  EXPECT_EQ(sprites.journal, (std::vector<std::string>{"Head=head_open", "Head=head_blink", "Head=head_open",
                                                       "Head=head_blink", "Head=head_open"}))
      << "a sprite is set when its key comes, not every step";
}

TEST_F(Rig, SpeedScalesTheStatesTime) {
  States("spin: {loop: true, tracks: [{path: Body, property: rotation.z, keys: [[0, 0], [2, 360]]}]}");
  animator->SetSpeed(2);
  animator->Play("spin");
  // Half a second at speed 2 is 1 s of the state's time, half of its 2 s turn.
  Step(kSecond / 2);
  EXPECT_NEAR(animator->Time(), 1, 1e-4f);
  EXPECT_NEAR(body->LocalEuler().z, 180, 1e-3f);
  animator->SetSpeed(-1);
  Step(kSecond);
  EXPECT_NEAR(animator->Time(), 1, 1e-4f) << "a negative speed holds the state";
}

// The listener calls Play in the middle of the animator's own step. At 0.25 s hit would put x at
// 0.5; if the step went on to pose the state it began with, that would overwrite idle's 5.
TEST_F(Rig, AStatePlayedFromAnEventListenerTakesOver) {
  States(R"(
hit: {tracks: [{path: Body, property: position.x, keys: [[0, 0], [0.5, 1]]}], events: [[0.25, Footstep]]}
idle: {loop: true, tracks: [{path: Body, property: position.x, keys: [[0, 5], [1, 5]]}]}
)");
  animator->onEvent.Subscribe(rig, [&](const std::string&) { animator->Play("idle"); });
  animator->Play("hit");
  Step(kSecond / 4);
  EXPECT_EQ(animator->CurrentState(), "idle");
  EXPECT_FLOAT_EQ(body->LocalPosition().x, 5) << "the old state does not pose over the new one";
}

// The misspelt entries are the input under test, and the complaint must quote them. Where the
// property or the interpolation is what is wrong, the key list is empty or well formed, so the
// complaint cannot come from the keys.
TEST_F(Rig, BadStatesAreNamed) {
  struct Bad {
    const char* yaml;
    const char* complaint;
  } bad[] = {
      {"s: {tracks: [{property: positon.x, keys: [[0, 1]]}]}", "unknown property 'positon.x'"},
      {"s: {tracks: [{property: position, keys: [[0, [1, 2]]]}]}", "'position' takes 3 numbers"},
      {"s: {tracks: [{property: position.zx, keys: []}]}", "in that order"},
      {"s: {tracks: [{property: rotation.z, interp: cubic, keys: []}]}", "unknown value 'cubic'"},
      {"s: {tracks: [{property: active, keys: [[0, maybe]]}]}", "true or false"},
      {"s: {tracks: [{property: alpha, keys: [0, 1]}]}", "a key is [time, value]"},
      {"s: {loop: true, lenght: 2}", "unknown entry 'lenght'"},
      {"s: {events: [[0.5]]}", "an event is [time, name]"},
      {"[walk, run]", "a map of states by name"},
  };
  for (const Bad& b : bad) {
    std::string err = test::ReadField(*animator, "states", b.yaml);
    EXPECT_NE(err.find(b.complaint), std::string::npos) << b.yaml << " gave: " << err;
    EXPECT_NE(err.find("test.yaml:"), std::string::npos) << "names the place: " << err;
  }
}

// Paths and renderers are looked up when the state is played, which is why States() accepts these
// tracks. A track without a target is reported and dropped, and Play still returns true; it
// returns false only when the state itself is unknown.
TEST_F(Rig, AMissingPathOrRendererIsAnErrorAtPlayAndTheRestStillPlays) {
  States(R"(
s:
  tracks:
    - {path: Body/Tail, property: rotation.z, keys: [[0, 10]]}
    - {path: Body/Head, property: color, keys: [[0, [1, 0, 0, 1]]]}
    - {path: Body, property: position.x, keys: [[0, 3]]}
)");
  test::ExpectErrors errors;
  EXPECT_TRUE(animator->Play("s"));
  EXPECT_TRUE(errors.Saw("state 's': no object at 'Body/Tail'"));
  EXPECT_TRUE(errors.Saw("Rig/Body/Head' has no renderer"));
  // Posed by Play alone, without a step; a single key gives its value from the start.
  EXPECT_FLOAT_EQ(body->LocalPosition().x, 3);
  EXPECT_FALSE(animator->Play("t"));
  EXPECT_TRUE(errors.Saw("has no state 't'"));
}

TEST_F(Rig, ActiveTracksAndStatesBuiltInCode) {
  rt::AnimatorState blink{"blink", true, 1.0f, {}, {}};
  // On and off are written as vec4(1) and vec4(0). Linear is asked for, but on/off values are not
  // blended: at step 29 a blend would be down to 1/30, and the head is still active.
  rt::AnimTrack active{"Body/Head", "active", rt::Interp::Linear, {{0, glm::vec4(1)}, {0.5f, glm::vec4(0)}}};
  blink.tracks.push_back(active);
  ASSERT_TRUE(animator->AddState(blink));
  animator->Play("blink");
  Step(29);
  EXPECT_TRUE(head->ActiveSelf());
  Step(1);
  EXPECT_FALSE(head->ActiveSelf()) << "an active track changes at its key";
  // Step 60 wraps to time 0, whose key turns the head on again. The animator sits on Rig, so
  // switching Head off does not stop it.
  Step(30);
  EXPECT_TRUE(head->ActiveSelf());
  {
    test::ExpectErrors errors;
    // AddState checks property names as reading from YAML does: scale has no w, so the state is
    // refused as a whole.
    rt::AnimatorState bad{"bad", false, std::nullopt, {{"", "scale.w", rt::Interp::Linear, {}}}, {}};
    EXPECT_FALSE(animator->AddState(bad));
    EXPECT_TRUE(errors.Saw("scale.w"));
  }
}

/*
 * Checks rt::SpriteAnimator, which shows a clip's frames one after another on its object. Make()
 * creates an object with one clip, Play() shows the first frame at once, and stepping moves on at
 * the clip's rate; the sprite shown is read back through the fixture. Frame events and the end of
 * a clip arrive through signals during a step, and listeners may act on the animator right there.
 * Sprites have one-letter names so that a run of frames reads as a string.
 */
#include <gtest/gtest.h>

#include "runtime/anim/anim_support.h"
#include "runtime/anim/sprite_animator.h"
#include "runtime/core/object.h"
#include "runtime/runtime.h"
#include "support/expect_errors.h"

using rt::ClipLoop;
using rt::Object;
using rt::SpriteAnimator;
using rt::SpriteClip;

namespace {

class SpriteClips : public test::AnimTest {
 protected:
  // Added once per test, before SetUp. They are still there after the Engine::Reset that one test
  // makes between its cases.
  SpriteClips() {
    for (auto name : {"a", "b", "c", "d"}) sprites.Add(name);
  }
  // Leaves the new object in piece, which stands for the latest one made; the checks on the shown
  // sprite go through it.
  SpriteAnimator* Make(SpriteClip clip) {
    piece = Object::Create("Piece");
    auto* anim = piece->Add<SpriteAnimator>();
    EXPECT_TRUE(anim->AddClip(std::move(clip)));
    return anim;
  }
  Object* piece = nullptr;
};

// 60 steps a second / 12 frames a second = 5.
constexpr int kStepsPerFrameAt12 = 5;  // 60 steps a second

}  // namespace

// Ping-pong does not repeat its end frames: a, b, c, b, then a again, a cycle of four for three
// frames. Once stays on c.
TEST_F(SpriteClips, FramesFollowTheRateAndTheLoopMode) {
  struct Case {
    ClipLoop loop;
    const char* seen;  // the sprite at every frame's time, from Play on
    bool playingAfter;
  } cases[] = {
      {ClipLoop::Loop, "abcabca", true},
      {ClipLoop::Once, "abccccc", false},
      {ClipLoop::PingPong, "abcbabc", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop mode " << static_cast<int>(c.loop));
    rt::Engine::Reset();
    SpriteAnimator* anim = Make({"blink", {"a", "b", "c"}, 12, c.loop, {}});
    ASSERT_TRUE(anim->Play("blink"));
    std::string seen;
    for (size_t i = 0; i < std::char_traits<char>::length(c.seen); ++i) {
      if (i > 0) {
        // One step before the change is due, the old frame must still be showing; the step after
        // it brings the next one. Together they pin the change to an exact step.
        Step(kStepsPerFrameAt12 - 1);
        EXPECT_EQ(sprites.ShownOn(*piece)[0], seen.back()) << "changed early, before frame " << i;
        Step(1);
      }
      seen += sprites.ShownOn(*piece);
    }
    EXPECT_EQ(seen, c.seen);
    // 30 steps have passed by now, and the Once clip was over after 15.
    EXPECT_EQ(anim->IsPlaying(), c.playingAfter);
  }
}

TEST_F(SpriteClips, FrameEventsFireOnEveryPassAlsoForSkippedFramesAndReachTheObject) {
  // 120 fps: two frames a step, so frame 1 is passed over without being the one left shown.
  SpriteAnimator* anim = Make({"spin", {"a", "b", "c", "d"}, 120, ClipLoop::Loop, {{1, "Sparkle"}}});
  auto* ear = piece->Add<test::AnimEar>();
  int raised = 0;
  anim->onFrameEvent.Subscribe(piece, [&](const std::string& name) {
    EXPECT_EQ(name, "Sparkle");
    ++raised;
  });
  anim->Play("spin");
  // A step ends on frame 2 or on frame 0, never on 1, so the events can only come from walking
  // through the frames passed.
  Step(6);  // 12 frames: three passes
  EXPECT_EQ(raised, 3);
  EXPECT_EQ(ear->sparkles, 3);
}

// The first step would go from a over b to c. The listener stops the clip while b is being passed,
// and the animator must notice that before it moves on, or c would be left showing.
TEST_F(SpriteClips, AListenerThatStopsTheClipEndsTheStepThere) {
  SpriteAnimator* anim = Make({"spin", {"a", "b", "c", "d"}, 120, ClipLoop::Loop, {{1, "Sparkle"}}});
  anim->onFrameEvent.Subscribe(piece, [&](const std::string&) { anim->Stop(); });
  anim->Play("spin");
  Step(3);
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_EQ(sprites.ShownOn(*piece), "b");
  EXPECT_EQ(anim->CurrentFrame(), 1);
}

TEST_F(SpriteClips, AOnceClipEndsOnceOnItsLastFrameAndAgainAfterEachPlay) {
  SpriteAnimator* anim = Make({"drop", {"a", "b", "c"}, 12, ClipLoop::Once, {}});
  std::vector<std::string> ended;
  anim->onClipEnd.Subscribe(piece, [&](const std::string& clip) { ended.push_back(clip); });
  anim->Play("drop");
  // The last frame comes up at step 10 but has its own 5 steps, so the clip ends at step 15.
  Step(3 * kStepsPerFrameAt12 - 1);
  EXPECT_TRUE(anim->IsPlaying()) << "the last frame shows for one frame's time";
  EXPECT_TRUE(ended.empty());
  Step(1);
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_EQ(ended, std::vector<std::string>{"drop"});
  // A finished clip must not report its end again while it stands on its last frame.
  Step(60);
  EXPECT_EQ(ended.size(), 1u);
  EXPECT_EQ(sprites.ShownOn(*piece), "c");

  // Playing a finished clip starts it over, showing its first frame without waiting for a step.
  anim->Play("drop");
  EXPECT_EQ(sprites.ShownOn(*piece), "a");
  Step(3 * kStepsPerFrameAt12);
  EXPECT_EQ(ended.size(), 2u);
}

TEST_F(SpriteClips, StopHoldsTheFrameAndRewindShowsTheFirst) {
  SpriteAnimator* anim = Make({"pour", {"a", "b", "c"}, 12, ClipLoop::Loop, {}});
  anim->Play("pour");
  Step(kStepsPerFrameAt12);
  anim->Stop();
  Step(3 * kStepsPerFrameAt12);
  EXPECT_EQ(sprites.ShownOn(*piece), "b");
  // Rewind changes the frame shown but does not start the clip.
  anim->Rewind();
  EXPECT_EQ(sprites.ShownOn(*piece), "a");
  EXPECT_FALSE(anim->IsPlaying());
}

// Rules may wait for a clip's length, so it must be known without anything being drawn. A
// ping-pong of n frames lasts 2n - 2 frames, 4 for 3. For a single frame that would be 0, so it
// counts as one frame, 0.1 s at 10 a second.
TEST_F(SpriteClips, LengthsAnswerHeadless) {
  test::HeadlessScope headless(true);
  ASSERT_TRUE(rt::Runtime::Headless());
  struct Case {
    int frames;
    float fps;
    ClipLoop loop;
    float seconds;
  } cases[] = {
      {3, 12, ClipLoop::Once, 0.25f},
      {3, 12, ClipLoop::Loop, 0.25f},
      {3, 12, ClipLoop::PingPong, 4 / 12.0f},
      {1, 10, ClipLoop::PingPong, 0.1f},
  };
  auto* anim = Object::Create("Piece")->Add<SpriteAnimator>();
  for (const Case& c : cases) {
    // The distance from the start of the array is the case's index, which gives each clip its own
    // name.
    std::string name = "clip" + std::to_string(&c - cases);
    anim->AddClip({name, std::vector<std::string>(c.frames, "a"), c.fps, c.loop, {}});
    EXPECT_FLOAT_EQ(anim->ClipLength(name).value_or(-1), c.seconds) << name;
  }
  // No value, rather than 0, tells an unknown clip from a short one.
  EXPECT_EQ(anim->ClipLength("missing"), std::nullopt);
}

TEST_F(SpriteClips, ClipsComeFromSceneDataAndBadOnesAreNamed) {
  auto* anim = Object::Create("Piece")->Add<SpriteAnimator>();
  ASSERT_EQ(test::ReadField(*anim, "clips", R"(
- name: blink_red
  frames: [a, b, c]
  fps: 12
  loop: pingpong
  events:
    - {frame: 2, name: Sparkle}
- name: fly_red
  frames: [d]
)"),
            "");
  ASSERT_EQ(anim->Clips().size(), 2u);
  EXPECT_EQ(anim->Clips()[0],
            (SpriteClip{"blink_red", {"a", "b", "c"}, 12, ClipLoop::PingPong, {{2, "Sparkle"}}}));
  // Left out of the YAML, fps is 12, loop is Loop and there are no events.
  EXPECT_EQ(anim->Clips()[1], (SpriteClip{"fly_red", {"d"}, 12, ClipLoop::Loop, {}}));

  struct Bad {
    const char* yaml;
    const char* complaint;
  } bad[] = {
      {"[{name: x, frames: [a], fsp: 3}]", "unknown entry 'fsp'"},
      {"[{name: x, frames: [a], fps: 0}]", "fps must be above 0"},
      {"[{name: x, frames: []}]", "at least one frame"},
      {"[{frames: [a]}]", "name: is missing"},
      {"[{name: x, frames: [a], loop: twice}]", "unknown value 'twice'"},
      {"[{name: x, frames: [a, b], events: [{frame: 2, name: Pop}]}]",
       "frame 2, which the clip does not have"},
  };
  // Frames in events count from 0, so a clip of two frames has no frame 2.
  for (const Bad& b : bad) {
    std::string err = test::ReadField(*anim, "clips", b.yaml);
    EXPECT_NE(err.find(b.complaint), std::string::npos) << b.yaml << " gave: " << err;
    EXPECT_NE(err.find("test.yaml:"), std::string::npos) << "names the place: " << err;
  }
  // Reading replaces the list only when all of it is good.
  EXPECT_EQ(anim->Clips().size(), 2u) << "bad data leaves the clips as they were";
}

// A wrong name must not stop what is running: the clip, its frame and the playing flag stay as
// they were. AddClip applies the same rule as scene data and refuses a clip without frames.
TEST_F(SpriteClips, AnUnknownClipIsAnErrorAndChangesNothing) {
  SpriteAnimator* anim = Make({"blink", {"a", "b"}, 12, ClipLoop::Loop, {}});
  anim->Play("blink");
  Step(kStepsPerFrameAt12);
  {
    test::ExpectErrors errors;
    EXPECT_FALSE(anim->Play("blnik"));
    EXPECT_TRUE(errors.Saw("no clip 'blnik'"));
    EXPECT_FALSE(anim->AddClip({"empty", {}, 12, ClipLoop::Loop, {}}));
  }
  EXPECT_EQ(anim->CurrentClip(), "blink");
  EXPECT_EQ(sprites.ShownOn(*piece), "b");
  EXPECT_TRUE(anim->IsPlaying());
}

TEST_F(SpriteClips, AutoPlayStartsTheClipWhenEnabled) {
  Object* piece = Object::Create("Piece");
  // Inactive while it is being set up, so that autoPlay is already known when the component is
  // enabled. Make() would create an active object, too early for this.
  piece->SetActive(false);
  auto* anim = piece->Add<SpriteAnimator>();
  anim->AddClip({"idle", {"c", "d"}, 12, ClipLoop::Loop, {}});
  ASSERT_EQ(test::ReadField(*anim, "autoPlay", "idle"), "");
  EXPECT_FALSE(anim->IsPlaying());
  piece->SetActive(true);
  EXPECT_TRUE(anim->IsPlaying());
  EXPECT_EQ(sprites.ShownOn(*piece), "c");
}

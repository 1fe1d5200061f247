/*
 * Checks rt::ParticleSystem: when particles are born and die, where they are, how they are drawn
 * and which settings are refused. Make() builds a stopped system from YAML settings, and a test
 * then calls Play() and counts or inspects particles after exact numbers of steps. Two promises to
 * the rest of the game get most of the care: effects draw nothing from the random stream of the
 * rules, and IsPlaying() ends at the same step with or without simulation. Cases that loop reset
 * the engine first, so that nothing is left over from the case before.
 */
#include <gtest/gtest.h>

#include "runtime/anim/anim_support.h"
#include "runtime/anim/particle_system.h"
#include "runtime/core/object.h"
#include "runtime/services/random.h"

using rt::Burst;
using rt::Object;
using rt::ParticleSystem;

namespace {

constexpr int kSecond = 60;  // steps

class Particles : public test::AnimTest {
 protected:
  // A fixed seed makes the random speeds, lifetimes and directions the same in each run.
  void SetUp() override {
    AnimTest::SetUp();
    rt::Random::SeedAll(7);
  }
  // A system configured as a scene file would, stopped until the test plays it.
  ParticleSystem* Make(const std::string& settings) {
    Object* o = Object::Create("Effect");
    auto* ps = o->Add<ParticleSystem>();
    // Stop only ends emission and lets living particles play out; Clear is what ends the system at
    // once. Both are needed for a clean start.
    ps->Stop();
    ps->Clear();
    // Kept in a variable because the loop walks the map through a pointer obtained from it.
    rt::Value v = test::Yaml(settings);
    for (auto& [field, value] : *v.AsMap()) {
      const rt::FieldInfo* f = ps->Type().FindField(field);
      EXPECT_NE(f, nullptr) << field;
      // ASSERT cannot be used in a function that returns a value, so an unknown field is reported
      // above and then skipped here instead of being dereferenced.
      if (f) EXPECT_EQ(f->read(*ps, value, {}), "") << field;
    }
    return ps;
  }
  std::vector<glm::vec3> Positions(const ParticleSystem& ps) {
    std::vector<glm::vec3> out;
    for (auto& p : ps.Particles()) out.push_back(p.position);
    return out;
  }
};

}  // namespace

// A step emits what falls from its start up to, but not including, its end. A burst at 0 therefore
// comes with step 1, one at 0.25 s with step 16 and not 15, and one at the very end of the
// duration never. In the looping case the burst returns every 30 steps: 16, 46, 76. A rate of 10
// over half a second gives 5 and then stops.
TEST_F(Particles, BurstsEmitTheirCountOnTimeUpToTheMaximum) {
  struct Case {
    const char* settings;
    std::vector<std::pair<int, size_t>> countAfterSteps;
  } cases[] = {
      {"{looping: false, duration: 1, rateOverTime: 0, bursts: [{time: 0, count: 12}]}",
       {{0, 0}, {1, 12}, {30, 12}}},
      {"{looping: false, duration: 1, rateOverTime: 0, bursts: [{time: 0, count: 12}], maxParticles: 5}",
       {{1, 5}}},
      {"{looping: false, duration: 1, rateOverTime: 0, startDelay: 0.5, bursts: [{time: 0, count: 3}]}",
       {{30, 0}, {31, 3}}},
      {"{looping: true, duration: 0.5, rateOverTime: 0, bursts: [{time: 0.25, count: 2}]}",
       {{15, 0}, {16, 2}, {45, 2}, {46, 4}, {76, 6}}},
      {"{looping: false, duration: 1, rateOverTime: 0, bursts: [{time: 1, count: 9}]}", {{120, 0}}},
      {"{looping: false, duration: 0.5, rateOverTime: 10}", {{6, 1}, {60, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    rt::Engine::Reset();
    ParticleSystem* ps = Make(std::string(c.settings) + "\nstartLifetime: 10");
    ps->Play();
    int stepped = 0;
    for (auto [steps, count] : c.countAfterSteps) {
      // The table counts steps from Play, so only the difference is stepped. A first entry of 0
      // checks that Play itself emits nothing.
      Step(steps - stepped);
      stepped = steps;
      EXPECT_EQ(ps->ParticleCount(), count) << "after " << steps << " steps";
    }
  }
}

TEST_F(Particles, ParticlesDieAfterTheirLifetime) {
  ParticleSystem* ps = Make(
      "{looping: false, duration: 1, rateOverTime: 0, startLifetime: 0.5,"
      " bursts: [{time: 0, count: 10}]}");
  ps->Play();
  Step(1);
  ASSERT_EQ(ps->ParticleCount(), 10u);
  // Now at step 30. A particle does not age in the step that bears it, so 0.5 s of life ends with
  // step 31.
  Step(kSecond / 2 - 1);
  EXPECT_EQ(ps->ParticleCount(), 10u) << "born in step 1, they live 30 steps";
  Step(1);
  EXPECT_EQ(ps->ParticleCount(), 0u);
}

TEST_F(Particles, TheSameSeedGivesTheSameParticlesAndTheRulesStreamIsUntouched) {
  // Each run starts from a fresh engine and a fresh seed, so the seed is the only thing that can
  // differ. Speed, lifetime and cone are random here, and damping and gravity build on them, so
  // any stray draw changes the positions.
  auto run = [&](uint64_t seed) {
    rt::Engine::Reset();
    rt::Random::SeedAll(seed);
    ParticleSystem* ps = Make(R"(
rateOverTime: 30
startSpeed: [1, 3]
startLifetime: [0.5, 1]
shape: cone
shapeRadius: 0.5
gravity: [0, -2]
damping: 0.5
)");
    // Taken just before Play and compared after the steps. If effects used this stream, switching
    // them off would change the outcome of the game.
    rt::RandomState rules = rt::Random::Rules().State();
    ps->Play();
    Step(20);
    EXPECT_EQ(rt::Random::Rules().State(), rules);
    return Positions(*ps);
  };
  std::vector<glm::vec3> first = run(42);
  // 30 a second for 20 steps is 10, and the shortest life, 30 steps, is not over yet.
  ASSERT_EQ(first.size(), 10u);
  // Compared exactly, without tolerance: the same seed must repeat to the last bit.
  EXPECT_EQ(run(42), first);
  EXPECT_NE(run(43), first);
}

// Headless play must be the same game: whatever waits for an effect waits as long either way.
TEST_F(Particles, HeadlessSimulatesNothingButIsPlayingTurnsFalseAtTheSameStep) {
  struct Case {
    bool headless;
    int stopAtStep;  // 0: runs its whole duration
    int lastPlayingStep;
  } cases[] = {
      {false, 0, 89},
      {true, 0, 89},  // 1 s of emission + 0.5 s for the last particle
      {false, 30, 59},
      {true, 30, 59},  // stopped at 0.5 s
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.headless ? "headless" : "simulated") << ", stop at "
                                    << c.stopAtStep);
    rt::Engine::Reset();
    // Set before the system is made, so that its whole life is spent in one mode; the scope ends
    // with the case.
    test::HeadlessScope headless(c.headless);
    ParticleSystem* ps = Make("{looping: false, duration: 1, rateOverTime: 60, startLifetime: [0.2, 0.5]}");
    ps->Play();
    EXPECT_FLOAT_EQ(ps->Duration(), 1);
    size_t most = 0;
    for (int step = 1; step <= 120; ++step) {
      Step(1);
      // Stopped after step 30, the system waits 30 more steps for the longest possible life, so
      // step 59 is the last one playing.
      if (step == c.stopAtStep) ps->Stop();
      // The peak is kept because the count at the end is 0 in both modes.
      most = std::max(most, ps->ParticleCount());
      // Lifetimes are drawn between 0.2 and 0.5 s, yet the end is fixed at 60 + 30 = 90 steps. It
      // has to follow from the upper end of the range, since headless there are no particles to
      // ask.
      ASSERT_EQ(ps->IsPlaying(), step <= c.lastPlayingStep) << "at step " << step;
    }
    if (c.headless) {
      EXPECT_EQ(most, 0u) << "no particle ever exists headless";
    } else {
      EXPECT_GT(most, 0u);
      EXPECT_EQ(ps->ParticleCount(), 0u);
    }
  }
}

// Run in both modes because headless has no particles to wait for or remove: the wait after Stop
// and its end by Clear must work from time alone.
TEST_F(Particles, ClearingAStoppedSystemEndsItAtOnceAndPlayStartsItAgain) {
  for (bool headless : {false, true}) {
    SCOPED_TRACE(headless ? "headless" : "simulated");
    rt::Engine::Reset();
    test::HeadlessScope scope(headless);
    ParticleSystem* ps = Make("{looping: true, rateOverTime: 20, startLifetime: 2}");
    ps->Play();
    Step(kSecond);
    ps->Stop();
    Step(1);
    EXPECT_TRUE(ps->IsPlaying()) << "the living particles play out";
    ps->Clear();
    EXPECT_FALSE(ps->IsPlaying());
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
    ps->Obj().SetActive(false);
    EXPECT_FALSE(ps->IsPlaying()) << "deactivating stops and clears";
    EXPECT_EQ(ps->ParticleCount(), 0u);
  }
}

// A local particle's position is relative to the emitter, so moving the object from 1 to 4 carries
// it along even without a step. A world particle keeps the 1 it was born at. With speed 0 nothing
// else moves them.
TEST_F(Particles, LocalParticlesMoveWithTheEmitterAndWorldOnesStay) {
  for (const char* space : {"local", "world"}) {
    SCOPED_TRACE(space);
    rt::Engine::Reset();
    ParticleSystem* ps = Make(std::string("{looping: false, rateOverTime: 0, startSpeed: 0, startLifetime: 5,"
                                          " bursts: [{time: 0, count: 1}], simulationSpace: ") +
                              space + "}");
    ps->Obj().SetLocalPosition({1, 0, 0});
    ps->Play();
    Step(1);
    ps->Obj().SetLocalPosition({4, 0, 0});
    ASSERT_EQ(ps->ParticleCount(), 1u);
    glm::vec3 world = std::string(space) == "local" ? ps->Obj().TransformPoint(ps->Particles()[0].position)
                                                    : ps->Particles()[0].position;
    EXPECT_FLOAT_EQ(world.x, std::string(space) == "local" ? 4 : 1);
    // With a single particle the bounds centre on it, in world space either way.
    EXPECT_FLOAT_EQ(ps->WorldBounds().center.x, world.x);
  }
}

TEST_F(Particles, ParticlesDrawWithTheirSpriteBlendAndLifetimeColour) {
  sprites.Add("spark", {20, 10}, {0.25f, 0.5f}, {0.5f, 0.75f});
  ParticleSystem* ps = Make(R"(
looping: false
rateOverTime: 0
bursts: [{time: 0, count: 3}]
startLifetime: 1
startSpeed: 0
startSize: 2
startColor: "#ff0000"
colorOverLifetime: [[0, "#ffffff"], [1, "#ffffff00"]]
sizeOverLifetime: [[0, 1], [1, 0]]
sprite: spark
blend: additive
)");
  ps->Obj().SetLocalPosition({0, 0, -5});
  ps->Play();
  // Step 1 bears the particles, and the next 30 bring them to half of their 1 s life. Alpha has
  // faded from 1 to 0.5 there and size from 2 to 1.
  Step(1 + kSecond / 2);  // half of their life
  rt::DrawList list;
  ps->Submit(list);
  ASSERT_EQ(list.Items().size(), 1u);
  EXPECT_EQ(list.Items()[0].blend, rt::Blend::Additive);
  EXPECT_EQ(list.Items()[0].texture, rt::TextureId{7});
  EXPECT_FLOAT_EQ(list.Items()[0].z, -5);
  // Three particles of four corners each, in the order bottom-left, bottom-right, top-right,
  // top-left.
  ASSERT_EQ(list.Vertices().size(), 12u);
  const rt::DrawVertex* v = list.Vertices().data();
  EXPECT_NEAR(v[0].color.a, 0.5f, 0.01f);
  // The colour over lifetime multiplies the start colour: white leaves red as it is and only its
  // alpha takes effect.
  EXPECT_FLOAT_EQ(v[0].color.g, 0);
  EXPECT_NEAR(v[1].position.x - v[0].position.x, 1, 0.02f) << "half the start size at half life";
  // The sprite is 20 by 10, so a width of 1 gives a height of 0.5.
  EXPECT_NEAR(v[3].position.y - v[0].position.y, 0.5f, 0.01f) << "as tall as the sprite is for its width";
  EXPECT_EQ(v[0].uv, glm::vec2(0.25f, 0.75f)) << "bottom-left of the sprite on its page";
  EXPECT_EQ(v[2].uv, glm::vec2(0.5f, 0.5f));
}

// A range takes one value or a pair, and a colour may be a hex string or a list of numbers, even
// mixed within one pair.
TEST_F(Particles, SettingsComeFromSceneDataAndBadOnesAreNamed) {
  ParticleSystem* ps = Make(R"(
duration: 0.5
startLifetime: [0.4, 0.7]
startColor: ["#ffffff", [1, 0.8, 0.2, 1]]
bursts: [{time: 0, count: 16}, {time: 0.2, count: 4}]
shape: circle
)");
  EXPECT_FLOAT_EQ(ps->Duration(), 0.5f);
  EXPECT_EQ(ps->StartLifetime(), (rt::FloatRange{0.4f, 0.7f}));
  EXPECT_EQ(ps->StartColor(), (rt::ColorRange{rt::Color::White(), {1, 0.8f, 0.2f, 1}}));

  struct Bad {
    const char* field;
    const char* yaml;
    const char* complaint;
  } bad[] = {
      {"startLifetime", "[1, 2, 3]", "a range is a number or [min, max]"},
      {"bursts", "[{time: 0, cuont: 3}]", "unknown entry 'cuont'"},
      {"bursts", "[{time: -1, count: 3}]", "0 or more"},
      {"sizeOverLifetime", "[[0, 1], [1.5, 0]]", "an age runs from 0 to 1"},
      {"colorOverLifetime", "[[0.5, '#ffffff'], [0, '#000000']]", "in order of age"},
      {"shape", "sphere", "unknown value 'sphere'"},
  };
  // The complaint must name the mistake itself, so that whoever edits a scene can find it.
  for (const Bad& b : bad) {
    std::string err = test::ReadField(*ps, b.field, b.yaml);
    EXPECT_NE(err.find(b.complaint), std::string::npos) << b.field << ": " << b.yaml << " gave: " << err;
  }
}

// The game's own effect templates: every name the effect manager can ask for is a pooled template
// that shows something, names only sprites that exist, and goes back to the pool when its time is up.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/pool/kx_pool.h"
#include "match/board/qrv_utils.h"
#include "match/effects/default_effect.h"
#include "match/effects/effect_manager.h"
#include "match/effects/pool_assets.h"
#include "match/engine/game_manager.h"
#include "match/engine/kind_defaults.h"
#include "match/pieces/piece_kinds.h"
#include "runtime/anim/animator.h"
#include "runtime/anim/particle_system.h"
#include "runtime/anim/sprite_animator.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/draw/sprite_renderer.h"
#include "support/engine_fixture.h"

using rt::Object;

namespace {

// The game's own effect templates are lent from the real pool, first to inspect their parts and
// then through the manager's operations, which are left to run until their timers have given
// everything back. The fixture puts up the engine object, publishes it globally and then adds the
// manager, under which the inspected templates are lent. Pool state is shared inside a test, so
// objects lent by hand are given back by hand. The last test leaves the pool aside and measures
// the rainbow's trail template.
constexpr int kFps = 60;
// Listed in the order of the colour numbers, for instance 0 red and 3 blue, though here the list
// only builds names.
constexpr const char* kColours[] = {"red", "yellow", "green", "blue", "purple", "orange"};

/// Every template the manager's own operations name, with every colour and life they build
/// names from, and those its callers pass by name.
std::vector<std::string> EveryTemplateName() {
  // Kept by hand: a template name newly used by the manager or its callers is checked only once it
  // is added here.
  std::vector<std::string> names = {
      "TouchBlock", "SwipeEffect", "Change_block", "Crash_cake", "Hammer_Effect", "Crash_ice",
      "Crash_blocker", "BombExplosion_L", "BombExplosion_S", "Crash_multiBlocker_1", "Crash_multiBlocker_2",
      "Spinstar", "Crash_cage", "SmokeEffect", "PuzzlePopLine", "OneLine", "Line_orange", "Crash_bomb",
      "PopGulperBomb", "Crash_increaser", "Crash_increaserHolder", "PawPop", "Crash_fixedBlocker",
      "Line_BlueFish", "RainbowRainbowEffect", "Twotwo", "StarEffect", "CandyTreeEffect",
      // passed by name: bonus time, the overlay, creation marks, hints, climbers, sinkers
      "FeverTime", "SinkerCrash", "MakeLineBreakerH", "MakeLineBreakerV", "MakeLineBreakerCross", "MakeBomb",
      "MakeTwoTwo", "MoveAddFive", "MurlyCoinTrail", "Hinteffect", "MurloBubble"};
  for (const char* c : kColours) names.push_back(std::string("Crash_") + c);
  // The shade suffix is one above the life passed in: a hit to 0 shows Crash_shade_1 and a hit to
  // -1 shows Crash_shade_0. Lives -1 to 2 thus need suffixes 0 to 3.
  for (int life = 0; life <= 3; ++life) names.push_back("Crash_shade_" + std::to_string(life));
  // Land names carry the life itself, and a negative life falls back to Crash_land_0.
  for (int life = 0; life <= 4; ++life) names.push_back("Crash_land_" + std::to_string(life));
  return names;
}

class GameEffects : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    test::UseGameLooks();
    gm_ = Object::Create("Engine")->Add<GameManager>();
    // Set before the manager is added, so the engine can already be reached through the global
    // when the manager starts.
    QRVUtils::GM = gm_;
    manager_ = Object::Create("Effects")->Add<EffectManager>();
  }
  void TearDown() override {
    // The global and the static board hooks outlive a test, so they are cleared before the engine
    // objects behind them go.
    QRVUtils::GM = nullptr;
    Board::OnCrushChocoShade = {};
    Board::OnCrushGlassOrIce = {};
    EngineTest::TearDown();
  }
  // Counts over all templates at once. Pooled objects without a DefaultEffect are passed over, and
  // so are listed ones whose state is no longer InUse.
  static size_t LentCount() {
    size_t n = 0;
    for (Object* o : KXPool::GetUsingItems())
      if (o->Get<DefaultEffect>() && o->Get<KXRecycler>()->State() == RecycleState::InUse) ++n;
    return n;
  }

  GameManager* gm_ = nullptr;
  EffectManager* manager_ = nullptr;
};

/// The sprites an effect object and everything under it name, which are missing.
std::vector<std::string> MissingSprites(Object& root) {
  std::vector<std::string> missing;
  // An empty name means that no sprite was set and is not reported. Each entry pairs the object
  // with the sprite, so a failed comparison prints where to look.
  auto need = [&](const std::string& where, const std::string& sprite) {
    if (!sprite.empty() && !rt::Sprites::Find(sprite)) missing.push_back(where + ": " + sprite);
  };
  root.Walk(true, [&](Object& o) {
    if (auto* s = o.Get<rt::SpriteRenderer>()) need(o.Name(), s->Sprite());
    if (auto* p = o.Get<rt::ParticleSystem>()) need(o.Name(), p->Sprite());
    // Each frame of each clip is looked up, so a single bad name deep in an animation is found
    // without playing it.
    if (auto* a = o.Get<rt::SpriteAnimator>())
      for (const rt::SpriteClip& clip : a->Clips())
        for (const auto& frame : clip.frames) need(o.Name() + " " + clip.name, frame);
    return true;
  });
  return missing;
}

}  // namespace

TEST_F(GameEffects, EveryTemplateTheManagerNamesIsAPooledEffectThatShowsSomething) {
  for (const std::string& name : EveryTemplateName()) {
    SCOPED_TRACE(name);
    Object* obj = KXPool::GetItem(name, &manager_->Obj());
    // A failed ASSERT ends the whole test, leaving the later names untried, while a missing sprite
    // is only recorded and the loop goes on.
    ASSERT_NE(obj, nullptr) << "no template";
    auto* fx = obj->Get<DefaultEffect>();
    ASSERT_NE(fx, nullptr);
    ASSERT_NE(fx->_effect.Get(), nullptr) << "no particle system to play";
    // The particle system may be on the effect object itself or below it. One outside that tree
    // would not move, hide or return to the pool with the object.
    EXPECT_TRUE(fx->_effect->Obj().IsChildOf(obj) || &fx->_effect->Obj() == obj);
    EXPECT_EQ(MissingSprites(*obj), std::vector<std::string>{});
    KXPool::Abandon(obj);
  }
}

TEST_F(GameEffects, TemplatesCarryTheChildrenTheirPlayersUse) {
  Object* bomb = KXPool::GetItem("Crash_bomb", &manager_->Obj());
  ASSERT_NE(bomb->Get<DefaultEffect>()->iconsprite.Get(), nullptr);
  Object* hammer = KXPool::GetItem("Hammer_Effect", &manager_->Obj());
  EXPECT_NE(hammer->Find("Hammer"), nullptr);
  Object* pop = KXPool::GetItem("PuzzlePopLine", &manager_->Obj());
  EXPECT_NE(pop->Get<DefaultEffect>()->spriteRenderer.Get(), nullptr);
  Object* twotwo = KXPool::GetItem("Twotwo", &manager_->Obj());
  ASSERT_NE(twotwo->Find("TwotwoCombination"), nullptr);
  auto* animator = twotwo->Get<rt::SpriteAnimator>();
  ASSERT_NE(animator, nullptr);
  // The clip name is joined from the colour at run time, so a missing colour would show up only
  // when that colour flies.
  for (const char* c : kColours) EXPECT_NE(animator->FindClip(std::string("fly_") + c), nullptr) << c;
}

TEST_F(GameEffects, EveryOperationShowsItsEffectAndGivesItBackWithoutAnError) {
  // The test main fails the test on any error: a missing template, child, sprite or track.
  Object* view = Object::Create("PieceView");
  const glm::vec3 at{1, 2, 0};
  // The entries all run in the same frame, so many effects are out together and several lendings
  // of one template overlap.
  const std::vector<std::function<void(EffectManager&)>> shows = {
      [&](EffectManager& m) { m.ShowLocalEffect(at, "FeverTime", 2); },
      [&](EffectManager& m) { m.ShowEffect(at, "SinkerCrash", 1.3f); },
      [&](EffectManager& m) { m.ShowLinkEffect(*view, at, "MakeLineBreakerCross", 0.5f); },
      [&](EffectManager& m) { m.ShowLocalPosLinkEffect(*view, at, "Hinteffect", 2); },
      [&](EffectManager& m) { m.ShowTouchEffect(at); },
      [&](EffectManager& m) { m.ShowSwipeEffect(at, QRV_DIRECTION::LEFT); },
      [&](EffectManager& m) { m.ChangeNormalBlock2SpecialBlock(at); },
      [&](EffectManager& m) { m.CrushBigBlocker(at); },
      [&](EffectManager& m) { m.ShowHammerCrushEffect(at, {3, 3, 0}); },
      [&](EffectManager& m) { m.CrushGlassOrIce(at); },
      [&](EffectManager& m) { m.CrushDefalutBlocker(at); },
      [&](EffectManager& m) { m.ShowMovebomeExplosion(at, true); },
      [&](EffectManager& m) { m.ShowMovebomeExplosion(at, false); },
      [&](EffectManager& m) { m.CrushMultiBlocker(at, 1); },
      [&](EffectManager& m) { m.ShowSpinstar(at); },
      [&](EffectManager& m) { m.CrushCage(at); },
      [&](EffectManager& m) { m.ShowSmokeEffect(at); },
      [&](EffectManager& m) { m.ShowLineCakeEffect(at, 2, PIECE_DIRECTION::DOWNLEFT); },
      [&](EffectManager& m) { m.ShowXLineEffect(at, 1, LINE_EFFECT_TYPE::BIG); },
      [&](EffectManager& m) { m.ShowBombLineCombinationEffect(at, 3); },
      [&](EffectManager& m) { m.CrushBomb(at); },
      [&](EffectManager& m) { m.PopgulperBomb(at); },
      [&](EffectManager& m) { m.CrushIncreaser(at); },
      [&](EffectManager& m) { m.CrushIncreaserHolder(at); },
      [&](EffectManager& m) { m.SplashPawsEffect(at); },
      [&](EffectManager& m) { m.SplashChocoEffect(at); },
      [&](EffectManager& m) { m.CrushFixedMultiBlocker(at); },
      [&](EffectManager& m) { m.NewCrushBlocksUsingIngameBlueLineBreaker(at, 5, true, 1); },
      [&](EffectManager& m) { m.ShowRainbowRainbowEffect(at); },
      [&](EffectManager& m) { m.ShowSimplePopStarEffect(at); },
      [&](EffectManager& m) { m.ShowCandyTreeHitEffect(at); },
      [&](EffectManager& m) {
        // Six colours times four operations make 24 calls from this one entry.
        for (int c = 0; c < 6; ++c) {
          m.CrushNormalBlock(at, c);
          m.CrushColorBlocker(at, c);
          m.ColorCrushBomb(at, c);
          m.ShowGravityEffect(at, c);
        }
      },
      [&](EffectManager& m) {
        // The ranges start at -1 to include the hit that takes a layer below zero.
        for (int life = -1; life <= 2; ++life) m.CrushChocoShade(at, life);
        for (int life = -1; life <= 4; ++life) m.CrushHiddenBlockCover(at, life);
      },
  };
  for (const auto& show : shows) show(*manager_);
  // More effects than entries are expected, because the colour and life loops make 24 and 10 calls
  // and a single X sweep lends two objects.
  EXPECT_GT(LentCount(), shows.size());
  Step(kFps);  // every effect plays through its first second on the drawn game's clock
  // With the second before it this makes 60 + 192 = 252 frames, or 4.2 s, well past the 3 s that
  // crash effects stay out.
  Step(static_cast<int>(3.2f * kFps));
  EXPECT_EQ(LentCount(), 0u) << "an effect outlived its timer";
}

TEST_F(GameEffects, TheFlyingTwoTwoShowsItsColourAndTheSpecialItCarries) {
  // Colour 3 selects the clip fly_blue, and the prefix joined with the same colour gives the
  // carried picture h_blue. The object is handed to the caller, so the test gives it back itself.
  Object* fly = manager_->GetTwoTwoEffect({0, 0, 0}, 3, "h_");
  ASSERT_NE(fly, nullptr);
  EXPECT_EQ(fly->Get<rt::SpriteAnimator>()->CurrentClip(), "fly_blue");
  Object* combo = fly->Find("TwotwoCombination");
  EXPECT_TRUE(combo->ActiveSelf());
  EXPECT_EQ(combo->Get<rt::SpriteRenderer>()->Sprite(), "h_blue");
  KXPool::Abandon(fly);
  // One frame lets the pool finish taking the object back. The next lending may then be the same
  // object, whose picture was left visible and has to be hidden again.
  Step();
  fly = manager_->GetTwoTwoEffect({0, 0, 0}, 0, "twotwo_");
  EXPECT_FALSE(fly->Find("TwotwoCombination")->ActiveSelf()) << "a 2 x 2 with a 2 x 2 carries no picture";
  KXPool::Abandon(fly);
}

TEST_F(GameEffects, TheRainbowsTrailHangsOneUnitBelowItsOriginSoThatItsStretchReachesThePiece) {
  // The rainbow lays each copy at its own cell, turns it so that its -y axis points at the target
  // and stretches it by distance / height: only a ribbon from 0 down to -height lands on the piece.
  Object* kinds = Object::Create("Kinds");
  auto* rainbow = kinds->Add<SpecialFive>();
  // Fills in the piece's default values, among them the trail's path, so it must run before
  // rainbowTail is read.
  DefaultValueSetter::SetPieceValue(rainbow);
  ASSERT_EQ(rainbow->rainbowTail, "Templates/Trail2") << "the trail template is part of the content";
  Object* trail = rt::SceneLoader::Instantiate(rainbow->rainbowTail, nullptr);
  ASSERT_NE(trail, nullptr);
  EXPECT_EQ(MissingSprites(*trail), std::vector<std::string>{});
  const rt::Bounds b = QRVUtils::findObjectBounds(*trail);
  // Top at 0 and height 1 mean the ribbon spans 0 to -1, so a stretch of 3 reaches a piece 3 units
  // away. A ribbon centred on its origin would span 0.5 to -0.5 and reach only 1.5.
  EXPECT_NEAR(b.Max().y, 0.0f, 0.02f);
  EXPECT_NEAR(b.size.y, 1.0f, 0.02f);
  EXPECT_GT(b.size.x, 0.2f) << "wide enough to be seen";
}

// `shot fx-NAME-MS`: one board effect of the game's own templates, shown by the effect manager on
// a patch of board and drawn MS milliseconds after it started, for the effects' contact sheet
// (tools/art/contact_sheet_fx.sh).
#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "match/board/qrv_utils.h"
#include "match/effects/effect_manager.h"
#include "match/engine/game_manager.h"
#include "runtime/assets/resources.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/draw/sprite_renderer.h"
#include "shot_registry.h"

namespace tool {
namespace {

// Turns a table of named effect calls into one shot per effect and time, registered while the
// program's static objects are initialised. Nothing is drawn at that point: each shot keeps a
// reference to its table entry and a time, and builds its scene when it is run. The build lays out
// a camera, a patch of pieces and the managers, starts the one effect at the centre, then steps
// the engine forward to the wanted moment. The effect's name ties this together, since it forms
// the shot's name and also decides whether the centre piece stays visible.
constexpr int kFps = 60;
// Distance between the centres of neighbouring pieces. Five cells span 7.35 units against a view
// 7.2 high, so the patch fills the frame to its edges.
constexpr float kCell = 1.47f;
constexpr float kHalfView = 3.6f;  // a 5 x 5 patch of board at play size
// Each time becomes a shot of its own for every effect, so a value added here adds as many shots
// as the table has entries.
constexpr int kTimesMs[] = {80, 200, 400, 800};
const rt::Color kBoard = rt::Color::FromHex(0x1d4a97);
// The length must match the modulus that picks a piece's sprite in Build.
constexpr const char* kPieces[] = {"block_red",  "block_yellow", "block_green",
                                   "block_blue", "block_purple", "block_orange"};

// One row of the table. The name must be unique, as it goes into the shot's name, and is matched
// by its text against the list of effects that keep their piece.
struct Show {
  const char* name;
  // Starts the effect and returns without advancing time. Effects that attach to a piece use the
  // second argument, the centre piece; the others ignore it.
  std::function<void(EffectManager&, rt::Object& piece)> play;
};

// The table is built on the first call and then stays unchanged until the program ends. The
// registered shots rely on that, because they hold references to its elements.
const std::vector<Show>& Shows() {
  // Static, so the lambdas can use it without a capture. It is also the position of the centre
  // piece.
  static const glm::vec3 at{0, 0, 0};
  static const std::vector<Show> shows = {
      {"Crash_red", [](EffectManager& m, rt::Object&) { m.CrushNormalBlock(at, 0); }},
      {"Crash_yellow", [](EffectManager& m, rt::Object&) { m.CrushNormalBlock(at, 1); }},
      {"Crash_green", [](EffectManager& m, rt::Object&) { m.CrushNormalBlock(at, 2); }},
      {"Crash_blue", [](EffectManager& m, rt::Object&) { m.CrushNormalBlock(at, 3); }},
      {"Crash_purple", [](EffectManager& m, rt::Object&) { m.CrushNormalBlock(at, 4); }},
      {"Crash_orange", [](EffectManager& m, rt::Object&) { m.CrushNormalBlock(at, 5); }},
      {"Line_orange_H", [](EffectManager& m, rt::Object&) { m.ShowHorizontalLineEffect(at, 0, false); }},
      {"Line_orange_V_big", [](EffectManager& m, rt::Object&) { m.ShowVerticalLineEffect(at, 0, true); }},
      {"Line_orange_X",
       [](EffectManager& m, rt::Object&) { m.ShowXLineEffect(at, 0, LINE_EFFECT_TYPE::NORMAL); }},
      {"OneLine",
       [](EffectManager& m, rt::Object&) { m.ShowLineCakeEffect(at, 0, PIECE_DIRECTION::UPRIGHT); }},
      {"Crash_bomb", [](EffectManager& m, rt::Object&) { m.ColorCrushBomb(at, 3); }},
      {"BombLine", [](EffectManager& m, rt::Object&) { m.ShowBombLineCombinationEffect(at, 0); }},
      {"BombExplosion_L", [](EffectManager& m, rt::Object&) { m.ShowMovebomeExplosion(at, true); }},
      {"BombExplosion_S", [](EffectManager& m, rt::Object&) { m.ShowMovebomeExplosion(at, false); }},
      {"PopGulperBomb", [](EffectManager& m, rt::Object&) { m.PopgulperBomb(at); }},
      {"RainbowRainbowEffect", [](EffectManager& m, rt::Object&) { m.ShowRainbowRainbowEffect(at); }},
      {"Change_block", [](EffectManager& m, rt::Object&) { m.ChangeNormalBlock2SpecialBlock(at); }},
      {"MakeLineBreakerH",
       [](EffectManager& m, rt::Object& p) { m.ShowLinkEffect(p, at, "MakeLineBreakerH", 1); }},
      {"MakeLineBreakerV",
       [](EffectManager& m, rt::Object& p) { m.ShowLinkEffect(p, at, "MakeLineBreakerV", 1); }},
      {"MakeLineBreakerCross",
       [](EffectManager& m, rt::Object& p) { m.ShowLinkEffect(p, at, "MakeLineBreakerCross", 1); }},
      {"MakeBomb", [](EffectManager& m, rt::Object& p) { m.ShowLinkEffect(p, at, "MakeBomb", 1); }},
      {"MakeTwoTwo", [](EffectManager& m, rt::Object& p) { m.ShowLinkEffect(p, at, "MakeTwoTwo", 1); }},
      {"Twotwo", [](EffectManager& m, rt::Object&) { m.GetTwoTwoEffect(at, 2, "bomb_"); }},
      {"Hammer_Effect",
       [](EffectManager& m, rt::Object&) { m.ShowHammerCrushEffect({-1.5f, -1.5f, 0}, at); }},
      {"TouchBlock", [](EffectManager& m, rt::Object&) { m.ShowTouchEffect(at); }},
      {"SwipeEffect", [](EffectManager& m, rt::Object&) { m.ShowSwipeEffect(at, QRV_DIRECTION::RIGHT); }},
      {"Spinstar", [](EffectManager& m, rt::Object&) { m.ShowSpinstar(at); }},
      {"StarEffect", [](EffectManager& m, rt::Object&) { m.ShowSimplePopStarEffect(at); }},
      {"SmokeEffect", [](EffectManager& m, rt::Object&) { m.ShowSmokeEffect(at); }},
      {"Hinteffect",
       [](EffectManager& m, rt::Object& p) { m.ShowLocalPosLinkEffect(p, at, "Hinteffect", 6); }},
      {"Crash_ice", [](EffectManager& m, rt::Object&) { m.CrushGlassOrIce(at); }},
      {"Crash_shade_1", [](EffectManager& m, rt::Object&) { m.CrushChocoShade(at, 0); }},
      {"Crash_land_0", [](EffectManager& m, rt::Object&) { m.CrushHiddenBlockCover(at, 0); }},
      {"Crash_cake", [](EffectManager& m, rt::Object&) { m.CrushBigBlocker(at); }},
      {"Crash_blocker", [](EffectManager& m, rt::Object&) { m.CrushDefalutBlocker(at); }},
      {"Crash_multiBlocker_1", [](EffectManager& m, rt::Object&) { m.CrushMultiBlocker(at, 0); }},
      {"Crash_cage", [](EffectManager& m, rt::Object&) { m.CrushCage(at); }},
      {"Crash_increaser", [](EffectManager& m, rt::Object&) { m.CrushIncreaser(at); }},
      {"Crash_increaserHolder", [](EffectManager& m, rt::Object&) { m.CrushIncreaserHolder(at); }},
      {"Crash_fixedBlocker", [](EffectManager& m, rt::Object&) { m.CrushFixedMultiBlocker(at); }},
      {"PawPop", [](EffectManager& m, rt::Object&) { m.SplashPawsEffect(at); }},
      {"SinkerCrash", [](EffectManager& m, rt::Object&) { m.ShowEffect(at, "SinkerCrash", 1.3f); }},
      {"CandyTreeEffect", [](EffectManager& m, rt::Object&) { m.ShowCandyTreeHitEffect(at); }},
      {"MoveAddFive", [](EffectManager& m, rt::Object& p) { m.ShowLinkEffect(p, at, "MoveAddFive", 2.4f); }},
      {"MurlyCoinTrail",
       [](EffectManager& m, rt::Object& p) { m.ShowLinkEffect(p, at, "MurlyCoinTrail", 2); }},
      {"MurloBubble",
       [](EffectManager& m, rt::Object& p) { m.ShowLocalPosLinkEffect(p, at, "MurloBubble", 600); }},
      {"Line_BlueFish",
       [](EffectManager& m, rt::Object&) { m.NewCrushBlocksUsingIngameBlueLineBreaker(at, 5, true, 1); }},
      {"FeverTime", [](EffectManager& m, rt::Object&) { m.ShowLocalEffect({0, 0, 0}, "FeverTime", 40); }},
  };
  return shows;
}

// Order matters here: sprites are loaded before pieces ask for them by name, and the game manager
// is in its global before the effect is played. Time advances only after the effect has started.
void Build(const Show& show, int ms) {
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), false);
  rt::Object* camObj = rt::Object::Create("Camera");
  camObj->SetLocalPosition({0, 0, -100});
  auto* cam = camObj->Add<rt::Camera>();
  cam->SetOrthographicSize(kHalfView);
  cam->SetClear(rt::ClearMode::Color);
  cam->SetBackground(kBoard);
  // A patch of board, so that each effect is seen over the pieces it plays on.
  rt::Object* centre = nullptr;
  for (int y = -2; y <= 2; ++y)
    for (int x = -2; x <= 2; ++x) {
      rt::Object* piece = rt::Object::Create(fmt::format("Piece{}_{}", x, y));
      piece->SetLocalPosition({x * kCell, y * kCell, 0});
      // The added 20 keeps the index from going negative: the corner (-2, -2) gives 4. One step
      // along x or y shifts the colour by one, so side-by-side pieces differ; the centre gives 20
      // % 6 = 2, green.
      piece->Add<rt::SpriteRenderer>()->SetSprite(kPieces[(x + 7 * y + 20) % 6]);
      if (x == 0 && y == 0) centre = piece;
    }
  rt::Object* engine = rt::Object::Create("Engine");
  QRVUtils::GM = engine->Add<GameManager>();
  auto* manager = rt::Object::Create("Effects")->Add<EffectManager>();
  // A piece that bursts or goes off leaves its cell; marks on a piece keep it.
  static const std::vector<std::string> kOnPiece = {
      "MakeLineBreakerH", "MakeLineBreakerV", "MakeLineBreakerCross", "MakeBomb",    "MakeTwoTwo",
      "Hinteffect",       "MoveAddFive",      "MurlyCoinTrail",       "MurloBubble", "TouchBlock",
      "SwipeEffect",      "Spinstar",         "Change_block"};
  // Only the renderer is switched off; the object remains and is still passed to the effect. An
  // effect missing from the list hides its piece, so "Crash_red" leaves an empty cell while
  // "MakeBomb" does not.
  if (std::find(kOnPiece.begin(), kOnPiece.end(), show.name) == kOnPiece.end())
    centre->Get<rt::SpriteRenderer>()->SetEnabled(false);
  show.play(*manager, *centre);
  // Multiplying first matters in whole numbers: 80 * 60 / 1000 gives 4 steps, whereas 80 / 1000
  // would already be 0. The remainder is dropped, while 200, 400 and 800 ms come out exactly at
  // 12, 24 and 48 steps.
  rt::Engine::Steps(ms * kFps / 1000);
}

// The value is only a means to run the loop during static initialisation. The entry is captured by
// reference, which refers to the table's element and not to the loop variable; the time is copied,
// as its variable ends with the loop. A resulting name is "fx-Crash_red-80".
const bool kRegistered = [] {
  for (const Show& show : Shows())
    for (int ms : kTimesMs)
      RegisterShot({fmt::format("fx-{}-{}", show.name, ms),
                    fmt::format("the effect {} {} ms after it started", show.name, ms),
                    [&show, ms] { Build(show, ms); },
                    {},
                    1});
  return true;
}();

}  // namespace
}  // namespace tool

/*
 * Turns board events into short-lived pooled effects. A request usually goes through Place, which
 * borrows a template by name with Lend and sets its position and scale, then starts the
 * DefaultEffect, and Timer hands it to a task that gives it back after some seconds. The task
 * records the lending before it waits, so an object returned and lent again meanwhile is left
 * alone. Some effects get no timer and stay lent until their caller, their own animation or
 * CleanSpinstarList ends them. Awake publishes the instance and hooks the board's and the game
 * manager's callbacks, so the game manager must exist before it runs.
 */
#include "match/effects/effect_manager.h"

#include <algorithm>
#include <utility>

#include "app/debugger.h"
#include "app/pool/kx_pool.h"
#include "app/sound/kx_sound_helper.h"
#include "match/board/board.h"
#include "match/board/qrv_utils.h"
#include "match/effects/default_effect.h"
#include "match/effects/effect_lending.h"
#include "match/engine/game_manager.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"

RT_DESCRIBE(EffectManager, rt::Component) {
  d.Field("imageBombColorNames", &EffectManager::imageBombColorNames);
  d.Field("specialBlocksNotiEffect", &EffectManager::specialBlocksNotiEffect);
}

// Null before Awake and after the current manager is destroyed, so users check it first, as
// PlayTwoTwoEffect does.
EffectManager* EffectManager::ins = nullptr;

namespace {

/// Most board effects stand here, whatever z the caller passed.
constexpr float kBoardDepth = -53.0f;
// Smaller z is nearer the viewer here, so paws stand 30 in front of the other board effects.
constexpr float kPawDepth = -83.0f;
/// Touch and swipe marks stand this far behind the touched point.
constexpr float kTouchLift = 5.0f;
constexpr float kHalfSize = 0.5f;
// The link depths are local to the parent the effect is attached to, unlike the world depths
// above.
constexpr float kLinkZ = -28.0f;
constexpr float kLocalPosLinkZ = -18.5f;
constexpr float kCreateLinkZ = -18.3f;
constexpr float kLocalEffectZ = -0.5f;
// Seconds from the start of an effect to its give-back. An effect that plays longer than its time
// is cut off when the pool takes it.
constexpr float kCrushTime = 3.0f;
constexpr float kShortTime = 1.5f;

/// The lower-case colour name of a colour; a colour outside the six gives its number, which names
/// no template, so the pool reports it.
std::string ColorName(int32_t color) {
  // Colour 2 gives "green" and so "Crash_green"; colour 7 gives "Crash_7".
  static constexpr const char* kNames[] = {"red", "yellow", "green", "blue", "purple", "orange"};
  return color >= 0 && color < 6 ? kNames[color] : std::to_string(color);
}

}  // namespace

void EffectManager::Awake() {
  ins = this;
  // The callbacks hold a weak ref instead of this, because OnDestroy does not unhook them: a crush
  // reported after the manager is gone then does nothing.
  rt::Ref<EffectManager> self(this);
  if (GameManager* gm = QRVUtils::GM) {
    gm->OnSwipeEffect = [self](glm::vec3 p, QRV_DIRECTION dir) {
      if (EffectManager* m = self.Get()) m->ShowSwipeEffect(p, dir);
    };
    gm->OnChangeNormalToSpecial = [self](glm::vec3 p) {
      if (EffectManager* m = self.Get()) m->ChangeNormalBlock2SpecialBlock(p);
    };
  } else {
    rt::log::Warning("EffectManager : made before the match engine; swipe and bonus marks stay off");
  }
  // These two are static on Board and need no game manager, so they are hooked even when the
  // warning above was logged. A later manager's Awake replaces them.
  Board::OnCrushChocoShade = [self](glm::vec3 p, int32_t life) {
    if (EffectManager* m = self.Get()) m->CrushChocoShade(p, life);
  };
  Board::OnCrushGlassOrIce = [self](glm::vec3 p) {
    if (EffectManager* m = self.Get()) m->CrushGlassOrIce(p);
  };
}

void EffectManager::OnDestroy() {
  // A newer manager may already have put itself here; the old one must not clear it when it is
  // destroyed afterwards.
  if (ins == this) ins = nullptr;
}

// Lending and giving back ------------------------------------------------------------------------------

DefaultEffect* EffectManager::Lend(const std::string& templateName, rt::Object* parent) {
  // Null when the pool hands out nothing, which callers treat as no effect to show.
  rt::Object* obj = KXPool::GetItem(templateName, parent);
  if (!obj) return nullptr;
  auto* fx = obj->Get<DefaultEffect>();
  if (!fx) {
    // Without its player the effect cannot be shown; it goes straight back rather than stay lent.
    Kestrune::Diagnostics::Debugger::Assert(false,
                                            "EffectManager : " + templateName + " has no DefaultEffect");
    KXPool::Abandon(obj);
  }
  // Still null when the player was missing, so one null check in the caller covers both that and
  // an empty pool.
  return fx;
}

DefaultEffect* EffectManager::Place(const std::string& templateName, glm::vec3 position, float depth,
                                    float scale) {
  DefaultEffect* fx = Lend(templateName, &Obj());
  if (!fx) return nullptr;
  // World position: x and y come from the caller, while z is the given depth.
  fx->Obj().SetPosition({position.x, position.y, depth});
  // Scale is set on every lending because a pooled object keeps its last one. Rotation is not
  // touched here, so an effect with a direction must set its own.
  fx->Obj().SetLocalScale(glm::vec3(scale));
  return fx;
}

// Accepts null, so the result of Place can be passed straight in.
void EffectManager::Timer(DefaultEffect* fx, float seconds) {
  if (fx) GiveBackAfter(rt::Ref<rt::Object>(&fx->Obj()), seconds);
}

void EffectManager::GiveBackAfter(const rt::Ref<rt::Object>& obj, float seconds) {
  // A board put away (the level left while the last hits of a move or a booster still land) shows
  // nothing and runs no timer: what it lent goes back at once.
  if (!Obj().ActiveInHierarchy()) {
    EffectLending::Of(obj.Get()).GiveBack(&Obj());
    return;
  }
  StartTask(Recycle(obj, seconds));
}

// The ref is taken by value because the coroutine outlives the call; a reference to the temporary
// made in Timer would dangle during the wait.
rt::Task EffectManager::Recycle(rt::Ref<rt::Object> obj, float seconds) {
  // Recorded before the wait, since afterwards it would describe whoever holds the object by then.
  // If lending 7 is returned early and lent again as 8, the ids differ and the new user keeps it.
  const EffectLending lending = EffectLending::Of(obj.Get());
  co_await rt::Seconds(seconds);
  // The manager is passed as home, so an effect attached to a block's view comes back under the
  // manager and is not carried off with that view.
  lending.GiveBack(&Obj());
}

// The common path for effects that need only a place and a time: borrow, start, and return after
// the given seconds. With no object from the pool it does nothing.
void EffectManager::Burst(const std::string& templateName, glm::vec3 position, float seconds) {
  DefaultEffect* fx = Place(templateName, position, kBoardDepth);
  if (!fx) return;
  fx->ShowEffect();
  Timer(fx, seconds);
}

// Returns the object at once, whatever lending it is in, without the check the timers make, so the
// caller must still be the one holding it.
void EffectManager::SelectRecycle(rt::Object& obj) {
  KXPool::Abandon(&obj);
  obj.SetActive(false);
}

// Placed effects ---------------------------------------------------------------------------------------

void EffectManager::ShowLocalEffect(glm::vec3 position, const std::string& templateName, float seconds) {
  DefaultEffect* fx = Lend(templateName, &Obj());
  if (!fx) return;
  // Here x and y are read in the manager's own space, not in world space as in Place.
  fx->Obj().SetLocalPosition({position.x, position.y, kLocalEffectZ});
  fx->Obj().SetLocalScale(glm::vec3(1.0f));
  fx->ShowEffect();
  Timer(fx, seconds);
}

void EffectManager::ShowEffect(glm::vec3 position, const std::string& templateName, float seconds) {
  Burst(templateName, position, seconds);
}

void EffectManager::ShowLinkEffect(rt::Object& parent, glm::vec3 position, const std::string& templateName,
                                   float seconds) {
  DefaultEffect* fx = LinkPlace(parent, position, templateName, kLinkZ);
  if (!fx) return;
  fx->ShowEffect();
  Timer(fx, seconds);
}

// The position is ignored: the effect sits on the parent's origin, 18.5 in front of it. No scale
// is set here either.
void EffectManager::ShowLocalPosLinkEffect(rt::Object& parent, glm::vec3 /*position*/,
                                           const std::string& templateName, float seconds) {
  DefaultEffect* fx = Lend(templateName, &parent);
  if (!fx) return;
  fx->Obj().SetLocalPosition({0, 0, kLocalPosLinkZ});
  fx->ShowEffect();
  Timer(fx, seconds);
}

// Starts no timer and ignores the seconds: the effect stays lent, and the caller that receives the
// object has to end it, for instance with SelectRecycle. Null when nothing could be lent.
rt::Object* EffectManager::CreateShowLinkEffect(rt::Object& parent, glm::vec3 position,
                                                const std::string& templateName, float /*seconds*/) {
  DefaultEffect* fx = LinkPlace(parent, position, templateName, kCreateLinkZ);
  if (!fx) return nullptr;
  fx->ShowEffect();
  return &fx->Obj();
}

DefaultEffect* EffectManager::LinkPlace(rt::Object& parent, glm::vec3 position,
                                        const std::string& templateName, float localZ) {
  DefaultEffect* fx = Place(templateName, position, kBoardDepth);
  if (!fx) return nullptr;
  // Placed in the world first and attached afterwards with its place kept, so the caller's world x
  // and y become local ones. Under an unturned, unscaled parent at (10, 4), the point (12, 5)
  // becomes (2, 1); only the local z is then replaced.
  fx->Obj().SetParent(&parent, true);
  const glm::vec3 local = fx->Obj().LocalPosition();
  fx->Obj().SetLocalPosition({local.x, local.y, localZ});
  return fx;
}

void EffectManager::ShowTouchEffect(glm::vec3 position) {
  // Depth follows the touched point instead of the board: a touch at z -20 puts the mark at -15.
  DefaultEffect* fx = Place("TouchBlock", position, position.z + kTouchLift);
  if (!fx) return;
  fx->ShowEffect();
  Timer(fx, kShortTime);
}

void EffectManager::ShowSwipeEffect(glm::vec3 position, QRV_DIRECTION direction) {
  DefaultEffect* fx = Place("SwipeEffect", position, position.z + kTouchLift);
  if (!fx) return;
  if (fx->_effect) fx->_effect->SetStartColor(rt::Color::White());
  // These turns are about x and y, not z as in the line sweeps: a quarter turn about either lays
  // the effect's z axis into the board plane, vertical for UP and DOWN, horizontal for LEFT and
  // RIGHT.
  switch (direction) {
    case QRV_DIRECTION::UP:
      fx->Obj().SetLocalEuler({-90, 0, 0});
      break;
    case QRV_DIRECTION::RIGHT:
      fx->Obj().SetLocalEuler({0, 90, 0});
      break;
    case QRV_DIRECTION::DOWN:
      fx->Obj().SetLocalEuler({90, 0, 0});
      break;
    case QRV_DIRECTION::LEFT:
      fx->Obj().SetLocalEuler({0, -90, 0});
      break;
    default:
      break;  // diagonals and NONE keep the rotation the object had
  }
  fx->ShowEffect();
  Timer(fx, kShortTime);
}

void EffectManager::CrushNormalBlock(glm::vec3 position, int32_t color) {
  Burst("Crash_" + ColorName(color), position, kCrushTime);
}
void EffectManager::ChangeNormalBlock2SpecialBlock(glm::vec3 position) {
  Burst("Change_block", position, kCrushTime);
}
void EffectManager::CrushBigBlocker(glm::vec3 position) { Burst("Crash_cake", position, kShortTime); }

void EffectManager::ShowHammerCrushEffect(glm::vec3 from, glm::vec3 to) {
  // The strike lands 1.1 s after the start, which leaves the burst about 0.9 s before the object
  // is returned.
  static constexpr float kHammerTime = 2.0f;
  DefaultEffect* fx = Place("Hammer_Effect", from, kBoardDepth);
  if (!fx) return;
  fx->ShowHammerEffect(to);
  Timer(fx, kHammerTime);
}

void EffectManager::CrushGlassOrIce(glm::vec3 position) {
  static constexpr float kIceTime = 2.0f;
  Burst("Crash_ice", position, kIceTime);
  KXSoundHelper::Play("sugar_destroy", false, 1);
}

void EffectManager::CrushChocoShade(glm::vec3 position, int32_t life) {
  // Template numbers start one above the life passed in: life 0 plays "Crash_shade_1", life 1
  // "Crash_shade_2".
  Burst("Crash_shade_" + std::to_string(life + 1), position, kCrushTime);
  KXSoundHelper::Play("cocoa_destroy", false, 1);
}

void EffectManager::CrushColorBlocker(glm::vec3 position, int32_t color) {
  // Uses the same coloured templates as normal blocks, so a change to one of them shows in both.
  Burst("Crash_" + ColorName(color), position, kCrushTime);
}
void EffectManager::CrushDefalutBlocker(glm::vec3 position) { Burst("Crash_blocker", position, kCrushTime); }

void EffectManager::ShowMovebomeExplosion(glm::vec3 position, bool large) {
  // Stands 1 in front of the given point rather than at the common board depth.
  DefaultEffect* fx = Place(std::string("BombExplosion_") + (large ? "L" : "S"), position, position.z - 1);
  if (!fx) return;
  fx->ShowEffect();
  Timer(fx, kCrushTime);
}

void EffectManager::CrushLock(glm::vec3 /*position*/) {}

void EffectManager::CrushMultiBlocker(glm::vec3 position, int32_t life) {
  // The numbering is not the life itself: life 1 plays template 2, and every other value plays
  // template 1.
  Burst(life == 1 ? "Crash_multiBlocker_2" : "Crash_multiBlocker_1", position, kCrushTime);
}
void EffectManager::ShowSpinstar(glm::vec3 position) { Burst("Spinstar", position, 1.0f); }
void EffectManager::CrushCage(glm::vec3 position) { Burst("Crash_cage", position, kCrushTime); }
void EffectManager::ShowSmokeEffect(glm::vec3 position) { Burst("SmokeEffect", position, kShortTime); }

void EffectManager::NewShowLinePopEffect(Board& cell, glm::vec3 destination, float dimension,
                                         QRV_DIRECTION direction, float duration) {
  // The flight hides the effect at its end; it is not given back by a timer.
  DefaultEffect* fx = Place("PuzzlePopLine", cell.Position(), kBoardDepth);
  // The picture is counted for the goals inside this call, so callers should not count it again.
  if (fx) fx->NewShowIngameLinePopEffect(cell, destination, dimension, direction, duration);
}

// Line sweeps and blasts -------------------------------------------------------------------------------

void EffectManager::LineSweep(glm::vec3 position, float turn, LINE_EFFECT_TYPE size) {
  // One template for every colour.
  DefaultEffect* fx = Place("Line_orange", position, kBoardDepth);
  if (!fx) return;
  // Set on every sweep because horizontal, vertical and diagonal ones share the template and would
  // otherwise inherit the last turn.
  fx->Obj().SetLocalEuler({0, 0, turn});
  fx->ShowLineEffect(size);
  Timer(fx, kCrushTime);
}

void EffectManager::ShowLineCakeEffect(glm::vec3 position, int32_t /*color*/, PIECE_DIRECTION direction) {
  // Angles run counterclockwise from up in steps of 45, so LEFT is 90 and RIGHT is 270. A
  // direction without a case keeps 0.
  float turn = 0;
  switch (direction) {
    case PIECE_DIRECTION::UPRIGHT:
      turn = 315;
      break;
    case PIECE_DIRECTION::RIGHT:
      turn = 270;
      break;
    case PIECE_DIRECTION::DOWNRIGHT:
      turn = 225;
      break;
    case PIECE_DIRECTION::DOWN:
      turn = 180;
      break;
    case PIECE_DIRECTION::DOWNLEFT:
      turn = 135;
      break;
    case PIECE_DIRECTION::LEFT:
      turn = 90;
      break;
    case PIECE_DIRECTION::UPLEFT:
      turn = 45;
      break;
    default:
      break;
  }
  DefaultEffect* fx = Place("OneLine", position, kBoardDepth);
  if (!fx) return;
  fx->Obj().SetLocalEuler({0, 0, turn});
  fx->ShowLineEffect(LINE_EFFECT_TYPE::NORMAL);
  Timer(fx, kCrushTime);
}

void EffectManager::ShowHorizontalLineEffect(glm::vec3 position, int32_t /*color*/, bool big) {
  // The template lies vertical at turn 0, so a horizontal sweep needs the quarter turn. The colour
  // has no influence.
  LineSweep(position, 90, big ? LINE_EFFECT_TYPE::BIG : LINE_EFFECT_TYPE::NORMAL);
}
void EffectManager::ShowVerticalLineEffect(glm::vec3 position, int32_t /*color*/, bool big) {
  LineSweep(position, 0, big ? LINE_EFFECT_TYPE::BIG : LINE_EFFECT_TYPE::NORMAL);
}
void EffectManager::ShowXLineEffect(glm::vec3 position, int32_t /*color*/, LINE_EFFECT_TYPE size) {
  // The cross is two separate lendings, each with its own timer; if the pool yields only one, that
  // single diagonal still plays.
  LineSweep(position, 45, size);
  LineSweep(position, -45, size);
}

void EffectManager::CrushBomb(glm::vec3 position) {
  DefaultEffect* fx = Place("Crash_bomb", position, kBoardDepth, kHalfSize);
  if (!fx) return;
  // Set on every blast, because ColorCrushBomb borrows the same template and may have left another
  // colour's icon on it.
  fx->ChageTextureEffect("bomb_red");
  rt::log::Info("Bomb :bomb breaker");
  fx->ShowLineEffect(LINE_EFFECT_TYPE::NORMAL);
  Timer(fx, kCrushTime);
}

void EffectManager::PopgulperBomb(glm::vec3 position) {
  DefaultEffect* fx = Place("PopGulperBomb", position, kBoardDepth);
  if (!fx) return;
  fx->ShowLineEffect(LINE_EFFECT_TYPE::NORMAL);
  Timer(fx, kCrushTime);
}

void EffectManager::ColorCrushBomb(glm::vec3 position, int32_t color) {
  DefaultEffect* fx = Place("Crash_bomb", position, kBoardDepth);
  if (!fx) return;
  // The sign is tested before the cast, since -1 as size_t would become a huge index. The upper
  // bound is the length of the configured list, so the list decides which colours are valid.
  const bool known = color >= 0 && static_cast<size_t>(color) < imageBombColorNames.size();
  Kestrune::Diagnostics::Debugger::Assert(known, "EffectManager.ColorCrushBomb : colour out of range");
  // For an unknown colour the blast still plays, with whatever icon the object last carried.
  if (known) fx->ChageTextureEffect(imageBombColorNames[static_cast<size_t>(color)]);
  rt::log::Info("Bomb :coloured bomb breaker");
  fx->ShowLineEffect(LINE_EFFECT_TYPE::NORMAL);
  Timer(fx, kCrushTime);
}

void EffectManager::ShowBombLineCombinationEffect(glm::vec3 position, int32_t color) {
  // The cross is one big horizontal and one big vertical sweep through the same point.
  ShowHorizontalLineEffect(position, color, true);
  ShowVerticalLineEffect(position, color, true);
}

void EffectManager::CrushIncreaser(glm::vec3 position) { Burst("Crash_increaser", position, kShortTime); }
void EffectManager::CrushIncreaserHolder(glm::vec3 position) {
  Burst("Crash_increaserHolder", position, kShortTime);
}

void EffectManager::SplashPawsEffect(glm::vec3 position) {
  // Placed by hand instead of through Burst, which would put it at the common board depth.
  DefaultEffect* fx = Place("PawPop", position, kPawDepth);
  if (!fx) return;
  fx->ShowEffect();
  Timer(fx, kShortTime);
}

void EffectManager::SplashChocoEffect(glm::vec3 position) {
  // The icon is left as the lent object last carried it.
  DefaultEffect* fx = Place("Crash_bomb", position, kBoardDepth, kHalfSize);
  if (!fx) return;
  rt::log::Info("Bomb :fondue drops on sinker collection");
  fx->ShowEffect();
  Timer(fx, kCrushTime);
}

// Spin stars and the rest ------------------------------------------------------------------------------

void EffectManager::ShowContinueSpinstar(glm::vec3 position) {
  DefaultEffect* fx = Place("Spinstar", position, kBoardDepth);
  if (!fx) return;
  // No timer is started: this list is the only record here of the running stars, and
  // CleanSpinstarList ends them. ShowSpinstar uses the same template but returns it after one
  // second.
  spinstarList.emplace_back(&fx->Obj());
  fx->ShowEffect();
}

void EffectManager::CleanSpinstarList() {
  // The list is taken over and emptied before any star is returned, so a star is handed in once
  // and stars added later start a fresh list.
  std::vector<rt::Ref<rt::Object>> stars = std::move(spinstarList);
  spinstarList.clear();
  // Zero seconds still goes through the usual path, with its lending check and the immediate
  // return when the board is inactive. A star destroyed meanwhile gives an empty lending, and
  // nothing happens.
  for (const rt::Ref<rt::Object>& star : stars) GiveBackAfter(star, 0.0f);
}

void EffectManager::CrushFixedMultiBlocker(glm::vec3 position) {
  Burst("Crash_fixedBlocker", position, kCrushTime);
}

void EffectManager::CrushBlocksUsingIngameLineBreaker(glm::vec3 /*position*/, int32_t /*count*/,
                                                      bool /*horizontal*/, float /*duration*/) {}

void EffectManager::NewCrushBlocksUsingIngameBlueLineBreaker(glm::vec3 position, int32_t /*count*/,
                                                             bool /*horizontal*/, float /*duration*/) {
  // The template starts by itself when it is activated.
  Timer(Place("Line_BlueFish", position, kBoardDepth), kCrushTime);
}

void EffectManager::ShowRainbowRainbowEffect(glm::vec3 position) {
  Burst("RainbowRainbowEffect", position, kCrushTime);
}

void EffectManager::CrushHiddenBlockCover(glm::vec3 position, int32_t life) {
  // Negative lives are raised to 0, so -1 and 0 both play "Crash_land_0".
  Burst("Crash_land_" + std::to_string(std::max(life, 0)), position, kCrushTime);
}

rt::Object* EffectManager::GetTwoTwoEffect(glm::vec3 position, int32_t color,
                                           const std::string& combinationName) {
  DefaultEffect* fx = Place("Twotwo", position, kBoardDepth);
  if (!fx) return nullptr;
  // Also puffs smoke at the same point, as a separate effect with its own timer. The flying piece
  // has none: it stays lent, and the caller that gets the object must end it.
  fx->PlayTwoTwoEffect(position, color, combinationName);
  return &fx->Obj();
}

void EffectManager::ShowSimplePopStarEffect(glm::vec3 position) { Burst("StarEffect", position, 1.0f); }
void EffectManager::ShowCandyTreeHitEffect(glm::vec3 position) { Burst("CandyTreeEffect", position, 1.0f); }
void EffectManager::ShowColorAbsorberEffect(glm::vec3 /*position*/, int32_t /*color*/) {}

void EffectManager::ShowGravityEffect(glm::vec3 position, int32_t color) {
  // Lent without a parent: it stays under the parent it has.
  DefaultEffect* fx = Lend("Crash_" + ColorName(color), nullptr);
  if (!fx) return;
  // Position and scale are set by hand because Place would attach the effect to the manager.
  fx->Obj().SetPosition({position.x, position.y, kBoardDepth});
  fx->Obj().SetLocalScale(glm::vec3(1.0f));
  fx->ShowEffect();
  // Returned after 1 s, although CrushNormalBlock gives the same template 3 s. On return it moves
  // under the manager, whatever parent it had.
  Timer(fx, 1.0f);
}

#pragma once
/// `EffectManager`: the one entry point for the short visual effects of the board: crush bursts,
/// line sweeps, bomb blasts, creation sparkles, touch and swipe marks, hint marks, the hammer swing,
/// spin stars. Callers give a world position; the manager lends a pooled effect by template name,
/// places it (most board effects at z -53, whatever z the caller passed), starts it through its
/// `DefaultEffect`, and for most operations gives it back after a fixed number of seconds with a
/// `Recycle` task. The rules never wait for an effect: callers compute their own delays.
///
/// When created it becomes `ins` and installs the engine's swipe and normal-to-special hooks and
/// the cell's two under-layer crush handlers (so the engine must exist first; without one only the
/// cell's handlers are installed, with a warning). The hooks do nothing once the manager is gone,
/// and `ins` is cleared with it. Timers are tasks on the manager and stop with it.
///
/// A timer gives back only the lending it was started for: when the object has been given back
/// meanwhile (its parent view recycled it, `SelectRecycle`), lent again, or destroyed with its
/// parent, the timer lets it be. A given-back effect returns under the manager, so that it never
/// travels with a pooled view that is lent again. A colour names templates by its lower-case member name
/// ("Crash_red"); callers pass colours 0 to 5. Every line sweep uses "Line_orange" whatever its colour. One
/// per play scene; main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "match/board/board_fwd.h"
#include "match/board/directions.h"
#include "match/effects/effect_types.h"
#include "runtime/core/component.h"
#include "runtime/core/object.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"

class DefaultEffect;

class EffectManager : public rt::Component {
  RT_COMPONENT(EffectManager)
 public:
  /// The live instance; cleared when that manager is destroyed.
  static EffectManager* ins;

  void Awake() override;
  void OnDestroy() override;

  void ShowLocalEffect(glm::vec3 position, const std::string& templateName, float seconds);
  void ShowEffect(glm::vec3 position, const std::string& templateName, float seconds);
  void ShowLinkEffect(rt::Object& parent, glm::vec3 position, const std::string& templateName, float seconds);
  /// Ignores the position: the effect sits at the parent's origin, 18.5 units in front of it.
  void ShowLocalPosLinkEffect(rt::Object& parent, glm::vec3 position, const std::string& templateName,
                              float seconds);
  /// The caller gives the effect back.
  rt::Object* CreateShowLinkEffect(rt::Object& parent, glm::vec3 position, const std::string& templateName,
                                   float seconds);
  void ShowTouchEffect(glm::vec3 position);
  /// A diagonal or NONE direction keeps the rotation the lent object had.
  void ShowSwipeEffect(glm::vec3 position, QRV_DIRECTION direction);
  void CrushNormalBlock(glm::vec3 position, int32_t color);
  void ChangeNormalBlock2SpecialBlock(glm::vec3 position);
  void CrushBigBlocker(glm::vec3 position);
  void ShowHammerCrushEffect(glm::vec3 from, glm::vec3 to);
  void CrushGlassOrIce(glm::vec3 position);
  /// "Crash_shade_" + (life + 1).
  void CrushChocoShade(glm::vec3 position, int32_t life);
  void CrushColorBlocker(glm::vec3 position, int32_t color);
  void CrushDefalutBlocker(glm::vec3 position);
  void ShowMovebomeExplosion(glm::vec3 position, bool large);
  /// Does nothing.
  void CrushLock(glm::vec3 position);
  void CrushMultiBlocker(glm::vec3 position, int32_t life);
  void ShowSpinstar(glm::vec3 position);
  void CrushCage(glm::vec3 position);
  void ShowSmokeEffect(glm::vec3 position);
  void NewShowLinePopEffect(Board& cell, glm::vec3 destination, float dimension, QRV_DIRECTION direction,
                            float duration);
  void ShowLineCakeEffect(glm::vec3 position, int32_t color, PIECE_DIRECTION direction);
  void ShowHorizontalLineEffect(glm::vec3 position, int32_t color, bool big);
  void ShowVerticalLineEffect(glm::vec3 position, int32_t color, bool big);
  void ShowXLineEffect(glm::vec3 position, int32_t color, LINE_EFFECT_TYPE size);
  void CrushBomb(glm::vec3 position);
  void PopgulperBomb(glm::vec3 position);
  void ColorCrushBomb(glm::vec3 position, int32_t color);
  void ShowBombLineCombinationEffect(glm::vec3 position, int32_t color);
  void CrushIncreaser(glm::vec3 position);
  void CrushIncreaserHolder(glm::vec3 position);
  void SplashPawsEffect(glm::vec3 position);
  void SplashChocoEffect(glm::vec3 position);
  /// Stays until `CleanSpinstarList`.
  void ShowContinueSpinstar(glm::vec3 position);
  void CleanSpinstarList();
  void CrushFixedMultiBlocker(glm::vec3 position);
  /// Does nothing.
  void CrushBlocksUsingIngameLineBreaker(glm::vec3 position, int32_t count, bool horizontal, float duration);
  void NewCrushBlocksUsingIngameBlueLineBreaker(glm::vec3 position, int32_t count, bool horizontal,
                                                float duration);
  void ShowRainbowRainbowEffect(glm::vec3 position);
  /// "Crash_land_" + max(life, 0).
  void CrushHiddenBlockCover(glm::vec3 position, int32_t life);
  /// The caller gives the effect back with `KXPool::Abandon`.
  rt::Object* GetTwoTwoEffect(glm::vec3 position, int32_t color, const std::string& combinationName);
  void ShowSimplePopStarEffect(glm::vec3 position);
  void ShowCandyTreeHitEffect(glm::vec3 position);
  /// Does nothing.
  void ShowColorAbsorberEffect(glm::vec3 position, int32_t color);
  void ShowGravityEffect(glm::vec3 position, int32_t color);
  /// Gives the object back at once and deactivates it.
  void SelectRecycle(rt::Object& obj);
  /// Waits `seconds` of game time (0: the next frame), then gives the object back, when it is still
  /// the same lending; a destroyed object, or one given back or lent again meanwhile, is let go.
  rt::Task Recycle(rt::Ref<rt::Object> obj, float seconds);

  /// Bomb blast icons by colour.
  std::vector<std::string> imageBombColorNames{"bomb_red",  "bomb_yellow", "bomb_green",
                                               "bomb_blue", "bomb_purple", "bomb_orange"};
  /// The hint mark for a pair of specials; the engine moves and shows it.
  rt::Ref<rt::Object> specialBlocksNotiEffect;
  std::vector<rt::Ref<rt::Object>> spinstarList;

 private:
  /// Lends `templateName` under `parent`, placed at (x, y, depth) with a uniform local scale.
  DefaultEffect* Lend(const std::string& templateName, rt::Object* parent);
  DefaultEffect* Place(const std::string& templateName, glm::vec3 position, float depth, float scale = 1.0f);
  /// Places like `Place`, then moves the effect under `parent` (keeping its world position) at local
  /// z `localZ`; it is started only once it stands there.
  DefaultEffect* LinkPlace(rt::Object& parent, glm::vec3 position, const std::string& templateName,
                           float localZ);
  /// Gives the effect back after `seconds`.
  void Timer(DefaultEffect* fx, float seconds);
  /// Gives `obj`'s lending back after `seconds`, or at once while the manager's object is inactive.
  void GiveBackAfter(const rt::Ref<rt::Object>& obj, float seconds);
  /// Place at z -53, play, give back after `seconds`: most of the crush bursts.
  void Burst(const std::string& templateName, glm::vec3 position, float seconds);
  void LineSweep(glm::vec3 position, float turn, LINE_EFFECT_TYPE size);
};

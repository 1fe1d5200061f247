#pragma once
/// `Block`: the pooled view of one piece (template "Piece", "Boss" for the boss piece).
///
/// A view is set up for a kind and a colour with `Init`, shows the piece of its `Owner`, and keeps
/// the kind's moving parts: the time bomb's counter, fire and warning, the moving mole and its
/// hole, the mystery overlay, the chameleon, the 2 x 2 animator, the climber and the sugar coat. The
/// pool lends it with `Reset` and takes it back with `Release`.
///
/// Live counters: one shared count per blocker and collectible kind, +1 when a view is set up for
/// the kind, -1 when the pool takes the view back, zeroed at each level's set-up after the old
/// board's views were given back. A view counted before a reset never counts down after it. The goal
/// test and display and the kinds' spawn limits read them.
///
/// Per-kind views (`TwoTwo`, `Mystery`, `IcePop`, `TimeBomb`, `PawBlock`, ...) derive from `Block`.
/// A time-bomb view listens to `QRVRelay::OnPlayerMove` while it is lent and leaves it on release
/// and on destruction. Main thread only.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/pool/kx_recycler.h"
#include "data/kinds.h"
#include "match/board/board_fwd.h"
#include "runtime/anim/sprite_animator.h"
#include "runtime/core/event.h"
#include "runtime/core/object.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/input/collider.h"
#include "runtime/text/label.h"
#include "runtime/tween/tween.h"

class Block : public KXRecycler {
  RT_COMPONENT(Block)
 public:
  /// Takes (or adds) the `PieceTracker` and box collider of its object.
  void Awake() override;
  void OnDestroy() override;
  /// The pool lends the view: quiet, uncounted state, `myPieceType` NONE. Its size is left as the
  /// pool kept it; the piece layer fits it to a cell.
  void Reset() override;
  /// The pool takes it back: uncounts the kind and leaves the hub.
  void Release() override;
  /// Called by `GamePiece::ChangePiece` before `Init`; a per-kind view prepares itself here.
  virtual void UpdateBlock(GamePiece& gp);

  /// Sets the view up for a kind and colour (0..5 for coloured kinds) and counts it.
  void Init(PIECETYPE type, int32_t colorIndex);
  /// Moves the kind's counter by +1, or -1 when counting down.
  static void ChangeTotalCount(PIECETYPE type, bool isCountdown);
  /// All sixteen counters to 0; the set-up calls it after giving the old views back.
  static void ResetCount();

  void ChangeChameleonColor(int32_t index);
  /// The colour blend flash when a colour-wide power picks the piece.
  void ShowBlend(int32_t colorIdx);

  // Time bomb --------------------------------------------------------------------------------------
  int32_t TimeBombFallBackTime() const { return movebombfallBackTime; }
  /// Shows the moves left, with the warning pulse at 5 and below and the danger pulse at 0.
  void SetTimeBombFallBackTime(int32_t moves);
  void TimebombAnimateWarning(bool isEnable);
  void TimebombAnimationBombDanger();
  /// One player move: counts down and applies the warning and danger steps.
  void OnPlayerMoveInMovebombStage();

  // Moving mole ------------------------------------------------------------------------------------
  void MovingMoleInit();
  void MovingMoleAnimationIdle();
  /// `callback` runs once, even when the view is given back first.
  rt::Task CoMovingMoleShowAnimation(Callback callback);
  rt::Task CoMovingMoleHideAnimation(Callback callback);
  /// Destroys the piece, not by match, without power, colour -1.
  void MovingMoleDestroy(GamePiece& gp, Callback callback);

  // 2 x 2, sugar coat, climber, rainbow ------------------------------------------------------------
  /// Plays "blink_" + colour (lower-case colour name).
  void StartTwotwoIdleAnimation(const std::string& color);
  /// Plays "fly_" + colour.
  void StartTwotwoFlyAnimation(const std::string& color);
  void ShowSugar();
  /// "climber_" + the owner's colour index.
  void SetClimberImage();
  /// Turns the view 180 degrees a second until stopped.
  rt::Task RotateRainbow();
  void SmallExplosion();
  void LargeExplosion();

  // Live counters ----------------------------------------------------------------------------------
  static int32_t TotalCount_changer_to_normalblock;
  static int32_t TotalCount_climber;
  static int32_t TotalCount_DoubleLife;
  static int32_t TotalCount_IncreaseHolder;
  static int32_t TotalCount_DefaultBlocker;
  static int32_t TotalCount_MultiBlocker;
  static int32_t TotalCount_RandomChanger;
  static int32_t TotalCount_Sinker1;
  static int32_t TotalCount_Sinker2;
  static int32_t TotalCount_Sinker3;
  static int32_t TotalCount_Sinker4;
  static int32_t TotalCount_Sinker5;
  static int32_t TotalCount_MoveBomb;
  static int32_t TotalCount_Chameleon;
  static int32_t TotalCount_TwoTwo;
  static int32_t TotalCount_BoosterEffectAbsorber;
  /// Armed by every move of every time-bomb view, consumed by the first danger pulse after it.
  static bool isMoveBombPlayDangerSound;

  // Configured parts of the template ---------------------------------------------------------------
  /// A shinable view rests at (0.5, 0.5, 0.5, 1) instead of white.
  bool isShinable = false;
  rt::Ref<rt::SpriteRenderer> pieceImage;
  rt::Ref<rt::SpriteRenderer> chameleonSr;
  rt::Ref<rt::SpriteRenderer> baseSprite;
  rt::Ref<rt::Object> blendTF;
  rt::Ref<rt::Object> climber;
  rt::Ref<rt::Object> doubleLifeSugar;
  rt::Ref<rt::Object> movingMole;
  rt::Ref<rt::Object> movingMoleHole;
  rt::Ref<rt::SpriteRenderer> movingMoleImage;
  std::vector<rt::Ref<rt::Object>> movingMoleMasks;
  rt::Tween movingMoleIdleSeq;
  rt::Ref<rt::Object> randomChanger;
  rt::Ref<rt::Object> movebomb;
  rt::Ref<rt::Object> movebombFire;
  rt::Ref<rt::SpriteRenderer> movebombWarningSprite;
  rt::Ref<rt::Label> movebombText;
  bool isMoveBombWarning = false;
  /// Moves left shown on the bomb: 9 when created, 0 after each re-use.
  int32_t movebombfallBackTime = 9;
  rt::Ref<rt::Object> chameleon;
  int32_t chameleonDefaultIndex = 0;
  std::vector<std::string> chameleonSprites;
  std::vector<std::string> chameleonMaterials;
  rt::Ref<rt::SpriteRenderer> chameleonSpriteRenderer;
  rt::Ref<rt::SpriteAnimator> twotwoAnimator;
  rt::Ref<rt::SpriteRenderer> sinkerBackShining;
  rt::Ref<rt::Label> testText;

  /// The kind the view is set up for; NONE after re-use.
  PIECETYPE myPieceType = PIECETYPE::NONE;
  bool IsTimebombMarkedForDestroy = false;
  /// The colour a chameleon turns to next; the chameleon kind writes and reads it.
  int32_t ChameleonNextIndex = 0;
  /// The piece shown; set by `GamePiece::SetGO`. Shared so that a view finishing its animation
  /// still reaches the piece it showed.
  std::weak_ptr<GamePiece> Owner;
  rt::Ref<PieceTracker> PT;
  rt::Ref<rt::BoxCollider> BC;

 private:
  /// Counts the view down for its kind, once, unless a level's reset came after it was counted.
  void Uncount();
  void StopListening();
  /// Shows the moves left with the warning and danger steps, without the setter's range check.
  void ShowFallBackTime(int32_t moves);

  /// The counters' generation, advanced by `ResetCount`; a view counts down only in the generation
  /// it counted up in.
  static int32_t countGeneration_;
  std::optional<int32_t> countedIn_;
  rt::Event<>::Subscription playerMove_;
};

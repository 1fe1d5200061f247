#pragma once
/// `Panel`: the pooled view of a cell's panel layer (template "Panel", and the special templates
/// "ColorPie5", "ColorPie6", "JamJar", "HiddenBlockCover", which keep their names).
///
/// `Init` draws the panel for a kind code, life index and colour; multi-cell elements (bosses, the
/// lava-cake spreader, the pancake fountain) are placed by `UpdatePanel`. Element views (`ColorPie`,
/// `JamJar`, `Land`, `BossBackPanel`, `CookieCutter`, `Creator`, `LavaCakePlate`,
/// `PancakeFountainPlate`, `TLNEmptyPanel`, `DefaultPanel`) derive from it.
///
/// Boss, spreader and dispenser views listen to `QRVRelay::OnGameReady` and `OnPlayerMove` while
/// lent. They leave the hub and give back their spreader or fountain on `Release` and on
/// destruction, and never give back an object that is already gone. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "app/pool/kx_recycler.h"
#include "data/kinds.h"
#include "match/board/board_fwd.h"
#include "match/board/directions.h"
#include "runtime/anim/sprite_animator.h"
#include "runtime/core/event.h"
#include "runtime/core/object.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/input/collider.h"

class Panel : public KXRecycler {
  RT_COMPONENT(Panel)
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  /// Leaves the hub and gives back a held spreader or fountain.
  void Release() override;
  /// Back to the template's state (special templates skip the shared part); `myPanelType` NONE.
  void Reset() override;
  /// Draws the panel for a kind code; `life` picks among the kind's life sprites.
  virtual void Init(PANELTYPE myType, int32_t life, int32_t colorIndex, const CellInfoPtr& info);
  /// Places the boss, the spreader or the fountain of a multi-cell element.
  virtual void UpdatePanel(const CellInfoPtr& info, BoardPanel& bp);

  /// Tints a default tile and sets up its drop-direction arrow.
  void UpdateDefaultPanel(Point pt, QRV_DIRECTION direction);
  /// Starts the arrow animation task.
  void ShowDirection();
  /// Turns the view about z: UP 180, RIGHT 90, LEFT 270, else 0 degrees; `index` takes no part.
  void SetPortalRotation(int32_t index, QRV_DIRECTION dropDirection);
  /// One full turn of the creator handle in 0.5 s, unless one is running.
  void SpinCreatorHandle();
  void PlayDoubleLifeDropAnimation();
  /// This view may take its one hit of the current move.
  void SetAvailableDestroy() { canDestroy = true; }
  /// Starts the destroy task when allowed this move, else calls `onComplete` at once.
  void DestroyPanel(BoardPanel& bp, Callback onComplete);
  void DestroySpreaderPanel(BoardPanel& bp, Callback onComplete);
  void SetBossPanelDestroyAvailbility();
  void DestroyBossPanel(BoardPanel& bp, Point hitPoint, int32_t matchColor, bool force, Callback onComplete);
  void OnGameReady();
  void OnPlayerMove();

  /// Cells from which a boss panel was hit during the current move, shared by all panel views.
  static std::vector<Point> prevHitPoints;

  // Configured parts of the template ---------------------------------------------------------------
  rt::Ref<rt::SpriteRenderer> panelImage;
  rt::Ref<rt::SpriteRenderer> directionImage;
  QRV_DIRECTION direction = QRV_DIRECTION::NONE;
  rt::Ref<rt::Object> bigMask;
  rt::Ref<rt::Object> smallMask;
  rt::Ref<rt::Object> bigBlocker;
  rt::Ref<rt::SpriteRenderer> bigBlockerPieceA;
  rt::Ref<rt::SpriteRenderer> bigBlockerPieceB;
  rt::Ref<rt::Object> portalUp;
  rt::Ref<rt::Object> portalDown;
  rt::Ref<rt::SpriteRenderer> factoryCenter;
  rt::Ref<rt::Object> creator;
  rt::Ref<rt::Object> creatorHandle;
  rt::Ref<rt::Object> creatorButtomImage;
  rt::Ref<rt::SpriteAnimator> dropAnimation;

  /// Player moves since the game was ready (boss types); nothing reads it.
  int32_t moveCount = 0;
  /// This view may take its one hit of the current move.
  bool canDestroy = false;
  /// The type this view was set up for; NONE after reset.
  PANELTYPE myPanelType = PANELTYPE::NONE;
  /// The lava-cake spreader or pancake fountain shown over a plate, or empty.
  rt::Ref<rt::Object> _4matchSpreader;
  rt::Ref<rt::Object> pancakeFountain;
  /// The view's touch tracker and collider, taken from its object (added when it has none).
  rt::Ref<PanelTracker> PT;
  rt::Ref<rt::BoxCollider> BC;

 protected:
  rt::Task PerformPower(BoardPanel& bp, Callback onComplete);

 private:
  /// The boss, spreader and dispenser types listen to the hub.
  bool ListensToHub() const;
  /// The boss, spreader and dispenser types join the hub, once.
  void OnEnableTest();
  /// They leave it and give back the spreader or fountain they hold.
  void OnDisableTest();
  void LeaveHub();
  /// Gives back the spreader or fountain this view holds, unless it is gone or no longer lent.
  void GiveBackHeld();
  /// Entry `index` of a six-colour list: colour code 7 (arriving as 6) is the level's own colour;
  /// any other index outside 0..5 is asserted and gives the first entry.
  static size_t ColorSlot(int32_t index);
  rt::Task IcingIdle();
  rt::Task ArrowFlash();
  rt::Task SpreadBlockers(Board* plateCell, Callback onComplete);
  rt::Task DispensePancake(Board* plateCell, int32_t score, Callback onComplete);

  rt::Event<>::Subscription gameReady_;
  rt::Event<>::Subscription playerMove_;
  rt::TaskHandle idleTask_;
};

#pragma once
/// The panel bosses: bosses drawn over several board cells, and the cave that holds the treasure
/// boss. `BossPanel` is their abstract base; a hit on any boss cell goes to the view of the boss's
/// root cell, which applies the damage and calls back.
#include <cstdint>

#include "match/elements/boss/boss_type.h"
#include "match/elements/panel_caps.h"
#include "match/elements/panel_definition.h"

class BossPanel : public PanelDefinition {
  RT_COMPONENT(BossPanel)
 public:
  /// A boss cell's record: its index within the boss (0 is the root cell).
  struct Info : CellInfo {
    int32_t Index = 0;
  };
  virtual BOSS_TYPE BossType() const = 0;
  /// The boss cells show "boss_bg_" + (Index + 1).
  virtual bool HasBackground() const = 0;
  virtual bool CanDemageBySplashHit() = 0;
  virtual bool CanDemageBySpecialPiece() = 0;
  virtual bool IsDestroyAfterDie() = 0;
  /// Starts the boss's entrance and calls back when it is done.
  virtual void OnStartAction(Callback callback) = 0;
  /// Lets the view of the boss's root cell take its hit this move.
  void SetAvailableDestroy(BoardPanel& bp);
  /// Passes the hit to the root cell's view; always calls `onComplete`.
  void DestroyPanel(BoardPanel& bp, Point hitPoint, int32_t matchColor, bool force, Callback onComplete);

 protected:
  BossPanel() : PanelDefinition(panel_caps::kSplashElement) {}
};

/// The treasure boss's cave.
class CavePanel : public BossPanel {
  RT_COMPONENT(CavePanel)
 public:
  BOSS_TYPE BossType() const override { return BOSS_TYPE::TREASURE; }
  bool HasBackground() const override { return false; }
  bool CanDemageBySplashHit() override { return true; }
  bool CanDemageBySpecialPiece() override { return true; }
  bool IsDestroyAfterDie() override { return false; }
  /// The current boss's appear animation, as a task on this kind.
  void OnStartAction(Callback callback) override = 0;
};

#define PEBBLO_DECLARE_BOSS_PANEL(Class, type)                      \
  class Class : public BossPanel {                                  \
    RT_COMPONENT(Class)                                             \
   public:                                                          \
    BOSS_TYPE BossType() const override { return BOSS_TYPE::type; } \
  };
PEBBLO_DECLARE_BOSS_PANEL(Boss1Panel, BOSS1)
PEBBLO_DECLARE_BOSS_PANEL(Boss2Panel, BOSS2)
PEBBLO_DECLARE_BOSS_PANEL(Boss3Panel, BOSS3)
PEBBLO_DECLARE_BOSS_PANEL(Boss4Panel, BOSS4)
PEBBLO_DECLARE_BOSS_PANEL(Boss5Panel, BOSS5)
PEBBLO_DECLARE_BOSS_PANEL(Boss6Panel, BOSS6)
#undef PEBBLO_DECLARE_BOSS_PANEL

#pragma once
/// `Director`: the entry object "1.Director", made once per run by the title's consent step and
/// kept across every engine scene load. It holds the app-wide statics (app/director_statics.h).
///
/// At creation it configures the run: the shared values a fresh run starts with, the level set
/// (`LevelSetRoot`), the platform start-up, the level data, the banner anchor's automatic check,
/// the per-clip channel caps and the scene framework (back key on, 0.7 s changes, "Delay"). On its
/// first frame it moves the old notification switch "ReceiveDaily" to "ReceiveNotification", runs
/// or stops the ads (director_ads.h) and starts the title music "intro_bgm".
///
/// While enabled it watches the wallet: gaining "adsfree" stops the ads and the banner, and
/// "infinity_heart" turns at once into minutes of unlimited lives. On a return from the background
/// it tells the "GameServicePopup", when that popup is on top, to refresh its sign-out button.
///
/// The engine's frame rate is fixed by the engine (1/60 s steps), so there is nothing to set for it;
/// the sound listener is the engine's own. Creation reserves room for 3000 tweens and 1000 sequences.
#include <string_view>

#include "app/director_statics.h"
#include "runtime/core/component.h"
#include "runtime/core/task.h"

namespace Kestrune {
struct InventoryItem;
}

class Director : public rt::Component, public DirectorStatics {
  RT_COMPONENT(Director)
 public:
  static constexpr std::string_view kObjectName = "1.Director";
  static constexpr std::string_view kTitleMusic = "intro_bgm";
  /// `AdManager.Run`'s mode that keeps the configured banner, interstitial and video switches.
  static constexpr int kAdRunMode = 273;
  /// No interstitial for this long on the app's first run.
  static constexpr float kFirstRunInterstitialSkip = 400;
  static constexpr int kVerScore = 113;
  static constexpr float kSceneChangeTime = 0.7f;
  static constexpr std::string_view kTransitionName = "Delay";
  /// Room reserved for tweens and sequences, so that busy boards do not allocate mid-play.
  static constexpr int kTweenCapacity = 3000;
  static constexpr int kSequenceCapacity = 1000;

  /// Set false at creation; the daily spin reads and writes it.
  bool isDailySpinInitView = false;

  /// Does nothing; screens call it at creation with themselves.
  static void InspectPublicField(const void*) {}

  /// The wallet's change reaction. A missing item is a failed assertion and nothing else happens.
  void OnChangeItem(const Kestrune::InventoryItem* item, int count);

  /// The warm-up tasks of the pools "Level" (40 steps up to 200 copies), "BlockCrash" (20 steps
  /// up to 40) and "GainedMissionItem2" (20 steps up to 20), one step a frame.
  static rt::Task CoWarmUpLevel();
  static rt::Task CoWarmUpBlockCrash();
  static rt::Task CoWarmUpGainedMissionItem2();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnPause(bool paused) override;

 private:
  int walletSubscription_ = 0;
};

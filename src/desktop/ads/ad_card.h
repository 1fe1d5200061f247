#pragma once
/// `AdCard`: one local advert on screen, full-screen (template "ads/AdCard") or a banner band
/// (template "ads/AdBanner"). It tells its view what the player does with it: `OnClickVisit` is a
/// click through the ad, `OnClickClose` (or Escape, full-screen only) closes it. A rewarded card
/// earns its reward once its countdown has run out.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class Label;
}

class AdCard : public rt::Component {
  RT_COMPONENT(AdCard)
 public:
  static constexpr std::string_view kCardTemplate = "ads/AdCard";
  static constexpr std::string_view kBannerTemplate = "ads/AdBanner";
  /// Frames between the card's opening and the game's pause around a video.
  static constexpr int kPauseFrames = 2;

  /// What the card reports to its view; each may be empty.
  struct Reports {
    std::function<void()> visit;
    std::function<void()> rewarded;
    std::function<void()> closed;
  };

  /// Opens a card; null when its template is missing. `rewardSeconds` above 0 makes it a rewarded
  /// video's card; `pauseGame` pauses the game around it.
  static AdCard* Open(std::string_view templateName, std::string_view message, double rewardSeconds,
                      bool pauseGame, Reports reports);
  /// The full-screen card on screen, or null.
  static AdCard* Current();

  /// Takes the card down without reporting anything (its view was destroyed).
  void Dismiss();
  /// Hides or shows a banner band again.
  void SetVisible(bool visible);
  bool RewardEarned() const { return rewarded_; }

  void OnClickVisit();
  void OnClickClose();

 protected:
  void Update() override;

 private:
  void Finish(bool report);

  rt::Ref<rt::Label> message_, countdown_;
  bool banner_ = false;
  Reports reports_;
  double rewardAt_ = 0;
  bool rewardable_ = false, rewarded_ = false, pauseGame_ = false, paused_ = false, done_ = false;
  int frames_ = 0;
};

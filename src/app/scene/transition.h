#pragma once
/// Transitions: the visual (or advertising) step between two scene members.
///
/// `Transition` drives the two halves of a member change: `TranslateOut` leaves the current member
/// ("OnWillLeaveScene", the out animation, "OnLeaveScene", deactivation, history) and `TranslateIn`
/// enters it ("DoDataExchange", "OnEnterScene", the in animation, "OnDidEnterScene"). Each kind
/// supplies only the timed animations. With `needLock` set both halves hold the scene lock.
///
/// The kinds, by their names in the transition table of `Scene`:
///
/// | kind                | out (d seconds)                              | in |
/// |---------------------|----------------------------------------------|------------------------------------------|
/// | "Delay"             | waits d (nothing for d <= 0)                 | the same | | "Fade"              |
/// fades to opaque black over d, then waits d   | fades to clear over d, then waits d      | | "Spotlight" &
/// co.   | closes the spotlight over d, then waits d    | waits 0.2 s, opens it over d, waits d    | |
/// "Interstitial"      | shows the advert, then waits one frame       | waits one frame |
///
/// "StarSpotlight", "HexagonSpotlight" and "Custom" are "Spotlight" with their own hole shape (the
/// scene spotlight, `GUISceneSpotlight`).
#include <any>
#include <string>
#include <string_view>

#include "runtime/core/object.h"
#include "runtime/core/task.h"

class Transition {
 public:
  virtual ~Transition() = default;

  /// The kind's name in the table.
  virtual std::string_view Name() const = 0;
  virtual rt::Task CoTransitionIn(float duration) = 0;
  virtual rt::Task CoTransitionOut(float duration) = 0;

  /// The enter half for the current member of `Scene`.
  rt::Task TranslateIn(float duration, std::any param);
  /// The leave half for the current member of `Scene`; `nextScene` may be none.
  rt::Task TranslateOut(float duration, rt::Ref<rt::Object> nextScene);

  /// Whether the halves lock input around themselves.
  bool needLock = true;
};

class DelayTransition : public Transition {
 public:
  std::string_view Name() const override { return "Delay"; }
  rt::Task CoTransitionIn(float duration) override;
  rt::Task CoTransitionOut(float duration) override;
};

class FadeTransition : public Transition {
 public:
  std::string_view Name() const override { return "Fade"; }
  rt::Task CoTransitionIn(float duration) override;
  rt::Task CoTransitionOut(float duration) override;
};

class SpotlightTransition : public Transition {
 public:
  std::string_view Name() const override { return "Spotlight"; }
  rt::Task CoTransitionIn(float duration) override;
  rt::Task CoTransitionOut(float duration) override;

 protected:
  /// The spotlight's shape, which is also the kind's name.
  virtual std::string_view Mode() const { return Name(); }
};

class StarSpotlightTransition : public SpotlightTransition {
 public:
  std::string_view Name() const override { return "StarSpotlight"; }
};

class HexagonSpotlightTransition : public SpotlightTransition {
 public:
  std::string_view Name() const override { return "HexagonSpotlight"; }
};

class CustomTransition : public SpotlightTransition {
 public:
  std::string_view Name() const override { return "Custom"; }
};

/// Shows the interstitial advert of a zone in place of the out animation. The scene change does
/// not wait for the advert to close: it covers the screen, and the ad manager locks input.
class InterstitialTransition : public Transition {
 public:
  std::string_view Name() const override { return "Interstitial"; }
  rt::Task CoTransitionIn(float duration) override;
  rt::Task CoTransitionOut(float duration) override;

  /// Sets the zone and clears `needLock`.
  void SetCond(std::string_view sceneName_, bool isEnter_);

  /// The zone: a member's name; emptied once the advert has closed.
  std::string sceneName;
  /// The entering (true) or leaving zone.
  bool isEnter = true;
};

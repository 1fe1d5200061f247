#pragma once
/// The components of the loading screens ("Loading", "PlayInLobbyLoading").
///
/// `LoadingHandler` shows the progress of the engine scene being loaded (`Scene::LoadingProgress`)
/// every frame: the whole percent as text and a bar as long as the part done. `LoadingBySceneHandler`
/// shows one tip chosen by the level just played, and can show one of its tutorial pages at random.
/// `LoadingTip` marks a tip and does nothing.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class Camera;
class Label;
class Object;
class SpriteRenderer;
}  // namespace rt

class LoadingHandler : public rt::Component {
  RT_COMPONENT(LoadingHandler)
 public:
  /// The full bar: 397 by 30 pixels of the art, drawn at 100 pixels a unit. The screen scales the
  /// bar's object to the length it wants, so the fill's stripes keep their proportions.
  static constexpr float kArtPixelsPerUnit = 100;
  static constexpr glm::vec2 kFullBar{397 / kArtPixelsPerUnit, 30 / kArtPixelsPerUnit};

  /// The text for a progress: the whole part of min(p, 1) x 100, then "%".
  static std::string ProgressText(float progress);
  /// The bar's size for a progress: (min(p, 1) x the full width, the full height).
  static glm::vec2 BarSize(float progress);

 protected:
  void Update() override;

 private:
  rt::Ref<rt::Camera> cam_;
  rt::Ref<rt::Label> progressText_;
  rt::Ref<rt::SpriteRenderer> progress_;
};

class LoadingTip : public rt::Component {
  RT_COMPONENT(LoadingTip)
};

class LoadingBySceneHandler : public rt::Component {
  RT_COMPONENT(LoadingBySceneHandler)
 public:
  static constexpr int kTipCount = 5;
  static constexpr int kTutorialPages = 5;

  /// The tip shown after a level index: -1 and 1 give tip 0, 2 gives tip 1, 3 gives tip 4, and any
  /// other index v gives tip v mod 4 (so tip 4 shows only after index 3).
  static int TipFor(int levelIndex);

  /// Hides the five tips and shows the one for `Director::currentPlayedLevelIndex`. Fewer than five
  /// tips is a failed assertion, and nothing changes.
  void TooltipVisible();
  /// Shows the tutorial page "Page" + n, n drawn uniformly from 1 to 5 (from the looks stream).
  void SetTutorialItem();

 protected:
  void OnEnable() override;

 private:
  rt::Ref<rt::Object> tutorial_;
  bool isVisTooltip_ = false;
  std::vector<rt::Ref<rt::Object>> tips_;
};

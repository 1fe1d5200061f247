#pragma once
/// The older press-colour component of UI items, kept for the buttons that still carry it.
///
/// `SprUIColorItem` collects the colour-bearing parts of `target` (and, with `includeChildren`, of
/// its descendants) with their normal and pressed colours, as `SprUIColorUpDown` would, but it
/// changes no colour: press and release only restart an empty sequence, and the restore on
/// enabling goes through the member "color" by the type of the whole record, which no part has,
/// so nothing is written. Buttons that should darken use `SprUIColorUpDown`.
///
/// A descendant that carries its own `SprUIColorItem` lends its `downColor` to its parts.
#include <map>

#include "runtime/core/color.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/draw/renderer.h"
#include "runtime/tween/tween.h"
#include "runtime/ui/ui_item.h"

class SprUIColorItem : public rt::Component {
  RT_COMPONENT(SprUIColorItem)
 public:
  /// A part's normal and pressed colour.
  struct ColorSet {
    rt::Color upColor;
    rt::Color downColor;
    bool operator==(const ColorSet&) const = default;
  };

  const rt::Color& DownColor() const { return downColor_; }
  void SetDownColor(const rt::Color& c) { downColor_ = c; }
  float TweenDuration() const { return tweenDuration_; }
  rt::Object* Target() const { return target_.Get(); }
  void SetTarget(rt::Object* target) { target_ = target; }
  void SetIncludeChildren(bool on) { includeChildren_ = on; }

  /// The part of `go` that has a colour: its sprite, else its label, else any other renderer;
  /// null when it has no renderer.
  static rt::Renderer* GetColorComponent(rt::Object& go);
  /// Collects the parts afresh, each with its current colour as up colour.
  void Invalidate();
  /// Hands every part its record back through the member "color" (see above: writes nothing).
  void Reset();
  /// The handlers of the UI item's press and release: stop the running sequence and start a new,
  /// empty one.
  void ButtonDown(rt::UiItem& item);
  void ButtonUp(rt::UiItem& item);

  /// The collected parts, by instance id so that the order is the order of creation.
  const std::map<int64_t, std::pair<rt::Ref<rt::Renderer>, ColorSet>>& ColorObjects() const {
    return colorObjects_;
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static constexpr float kDefaultTweenDuration = 0.3f;

  void Add(rt::Object& go, const rt::Color& pressed);
  void Restart();

  rt::Color downColor_ = rt::Color::White();
  float tweenDuration_ = kDefaultTweenDuration;
  rt::Ref<rt::Object> target_;
  bool includeChildren_ = false;
  rt::Ref<rt::UiItem> item_;
  rt::Tween sequence_;
  std::map<int64_t, std::pair<rt::Ref<rt::Renderer>, ColorSet>> colorObjects_;
  int downListener_ = 0, upListener_ = 0;
};

#pragma once
/// `IndicatorWithMessage`: the busy indicator that `Scene::Lock` shows while the game waits on
/// something (a server reply, an advert): a text, a spinner and a full-screen touch blocker.
///
/// One copy lives for the rest of the run once made from the template "IndicatorWithMessage"
/// (templates/IndicatorWithMessage.yaml), kept across engine scene loads. A missing template is an
/// error line from the loader, and `Show` and `Hide` then do nothing.
#include <string>
#include <string_view>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class Label;
class Object;
}  // namespace rt

class IndicatorWithMessage : public rt::Component {
  RT_COMPONENT(IndicatorWithMessage)
 public:
  static constexpr const char* kTemplateName = "IndicatorWithMessage";

  /// Makes the one copy when there is none.
  static void Initialize();
  /// Shows the indicator with `message`, its blocker moved to the main camera.
  static void Show(std::string_view message);
  /// Hides it (making it first, when there is none yet).
  static void Hide();
  /// The live copy, or null.
  static IndicatorWithMessage* Instance();

  std::string Text() const;
  /// Sets the shown text; without a message label a failed assertion.
  void SetText(std::string_view text);

 protected:
  void Awake() override;

 private:
  rt::Ref<rt::Label> message_;
  rt::Ref<rt::Object> boxCollider_;
  static inline rt::Ref<IndicatorWithMessage> instance_;
};

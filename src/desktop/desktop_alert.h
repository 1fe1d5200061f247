#pragma once
/// `DesktopAlert`: the desktop's system alert, a small panel drawn inside the game window above
/// everything else (template "desktop/DesktopAlert", with its own camera). Its buttons and the
/// Escape key answer the device (`DesktopDevice::AnswerAlert`) once; the panel then goes.
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class Label;
class Object;
}  // namespace rt

class DesktopAlert : public rt::Component {
  RT_COMPONENT(DesktopAlert)
 public:
  static constexpr std::string_view kTemplate = "desktop/DesktopAlert";

  /// Shows the panel; false when its template is missing (the alert then counts as cancelled).
  /// An empty negative text shows the positive button alone.
  static bool Open(std::string_view title, std::string_view message, std::string_view positiveButton,
                   std::string_view negativeButton);
  /// The panel on screen, or null.
  static DesktopAlert* Current();

  void OnPositive();
  void OnNegative();

 protected:
  void Update() override;

 private:
  void Answer(std::optional<std::string> pressed);

  rt::Ref<rt::Label> title_, message_, positiveLabel_, negativeLabel_;
  rt::Ref<rt::Object> negativeButton_;
  std::string positive_, negative_;
  bool answered_ = false;
};

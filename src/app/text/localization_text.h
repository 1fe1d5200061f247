#pragma once
/// `LocalizationText`: keeps the label on its object showing the localized text of `key`.
///
/// At creation it finds the label (`rt::Label`) on the same object and shows `GetString(key)` of
/// the shared `LocalizationManager`, and again after every load of a localization file, for as
/// long as it lives. Without a label on the object it does nothing. A key that was never loaded
/// shows "No has item".
#include <string>
#include <string_view>

#include "runtime/core/component.h"
#include "runtime/core/event.h"
#include "runtime/core/ref.h"
#include "runtime/text/label.h"

class LocalizationText : public rt::Component {
  RT_COMPONENT(LocalizationText)
 public:
  /// Shows the text of `newKey` once; the component's own `key` stays, so the next load shows the
  /// text of `key` again. Nothing without a label.
  void SetText(std::string_view newKey);

  std::string key;

 protected:
  void Awake() override;

 private:
  void Refresh();

  rt::Ref<rt::Label> textLabel_;
  rt::Event<>::Subscription onUpdateLanguage_;
};

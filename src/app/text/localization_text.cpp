/*
 * Shows a localized text on a label, once at creation and again on each language update, both
 * through Refresh and SetText.
 */
#include "app/text/localization_text.h"

#include "app/singleton.h"
#include "app/text/localization_manager.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"

RT_DESCRIBE(LocalizationText, rt::Component) { d.Field("key", &LocalizationText::key); }

void LocalizationText::Awake() {
  textLabel_ = Obj().Get<rt::Label>();
  if (!textLabel_) return;
  // The subscription is a member, so it ends with the component.
  onUpdateLanguage_ =
      Singleton<LocalizationManager>::Instance().OnUpdateLanguage.Subscribe([this] { Refresh(); });
  // A file loaded before this component existed raises no event for it, so the first text is
  // fetched here.
  Refresh();
}

void LocalizationText::SetText(std::string_view newKey) {
  if (rt::Label* label = textLabel_.Get())
    label->SetText(Singleton<LocalizationManager>::Instance().GetString(newKey));
}

void LocalizationText::Refresh() { SetText(key); }

/*
 * Shows an alert panel and passes the player's choice to the device as the text of the pressed
 * button, or as no value when Back was pressed. `Open` fills the panel and remembers it in one
 * static reference, the buttons and `Update` all end in `Answer`, and a flag there lets only the
 * first of them through.
 */
#include "desktop/desktop_alert.h"

#include "desktop/desktop_device.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/input/input.h"
#include "runtime/text/label.h"

namespace {

rt::Ref<DesktopAlert>& Shown() {
  static rt::Ref<DesktopAlert> shown;
  return shown;
}

}  // namespace

// Ties the template's field and message names to members; renaming one here breaks its link with
// the template.
RT_DESCRIBE(DesktopAlert, rt::Component) {
  d.Field("title", &DesktopAlert::title_);
  d.Field("message", &DesktopAlert::message_);
  d.Field("positiveLabel", &DesktopAlert::positiveLabel_);
  d.Field("negativeLabel", &DesktopAlert::negativeLabel_);
  d.Field("negativeButton", &DesktopAlert::negativeButton_);
  d.Message("OnPositive", &DesktopAlert::OnPositive);
  d.Message("OnNegative", &DesktopAlert::OnNegative);
}

bool DesktopAlert::Open(std::string_view title, std::string_view message, std::string_view positiveButton,
                        std::string_view negativeButton) {
  rt::Object* panel = rt::SceneLoader::Instantiate(kTemplate);
  DesktopAlert* alert = panel ? panel->Get<DesktopAlert>() : nullptr;
  if (!alert) return false;
  // A scene change while the alert is up must not remove it, or the device would get no answer.
  panel->KeepAcrossLoads();
  // Kept because the answer is the button's own text, not an index.
  alert->positive_ = std::string(positiveButton);
  alert->negative_ = std::string(negativeButton);
  if (auto* l = alert->title_.Get()) l->SetText(std::string(title));
  if (auto* l = alert->message_.Get()) l->SetText(std::string(message));
  if (auto* l = alert->positiveLabel_.Get()) l->SetText(std::string(positiveButton));
  if (auto* l = alert->negativeLabel_.Get()) l->SetText(std::string(negativeButton));
  if (auto* b = alert->negativeButton_.Get()) b->SetActive(!negativeButton.empty());
  Shown() = alert;
  return true;
}

DesktopAlert* DesktopAlert::Current() { return Shown().Get(); }

void DesktopAlert::OnPositive() { Answer(positive_); }
void DesktopAlert::OnNegative() { Answer(negative_); }

void DesktopAlert::Update() {
  if (rt::Input::BackPressed()) Answer(std::nullopt);
}

void DesktopAlert::Answer(std::optional<std::string> pressed) {
  if (answered_) return;
  // Set before the device is called, so a click and Escape in the same frame still give a single
  // answer.
  answered_ = true;
  rt::Object::Destroy(&Obj());
  // When the current companion is not a `DesktopDevice`, or there is none, the answer is dropped
  // but the panel still goes.
  if (auto* device = dynamic_cast<DesktopDevice*>(Kestrune::Native::Companion::Current()))
    device->AnswerAlert(std::move(pressed));
}

/*
 * Drives the consent popups: Initialize puts addresses and names from the setting into a dialog,
 * toggles decide the look of the start button, and a click on it raises the dialog's end event.
 * The dialogs write the player's answers themselves, through Platform or the preference store,
 * while closing the popup is left to whoever listens to the event. ConsentDialog supplies the
 * popup, link and button handling; the derived classes differ in their toggles and in what they
 * store.
 */
#include "platform/consent/consent_dialogs.h"

#include "app/scene/scene.h"
#include "platform/native/native_interface.h"
#include "platform/platform.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/store/prefs.h"
#include "runtime/text/label.h"
#include "runtime/ui/ui_toggle.h"
#include "runtime/ui/ui_toggle_group.h"

using Kestrune::Platform;

// Templates reach these members by the quoted names, so a renamed string must change in the
// templates too. OnToggle and OnClickStart are virtual, and a pointer to a virtual member calls
// the override, so the derived dialogs need not list them again.
RT_DESCRIBE(ConsentDialog, rt::Component) {
  d.Field("startButtonImage", &ConsentDialog::startButtonImage);
  d.Field("buttonSprites", &ConsentDialog::buttonSprites);
  d.Message("DoDataExchange", &ConsentDialog::DoDataExchange);
  d.Message("OnEnterPopup", &ConsentDialog::OnEnterPopup);
  d.Message("OnLeavePopup", &ConsentDialog::OnLeavePopup);
  d.Message("OnEscape", &ConsentDialog::OnEscape);
  d.Message("OnClickTerms", &ConsentDialog::OnClickTerms);
  d.Message("OnClickPrivacy", &ConsentDialog::OnClickPrivacy);
  d.Message("OnClickPartners", &ConsentDialog::OnClickPartners);
  d.Message("OnToggle", &ConsentDialog::OnToggle);
  d.Message("OnClickStart", &ConsentDialog::OnClickStart);
}

RT_DESCRIBE(ConsentEU, ConsentDialog) {
  d.Field("termsOfServiceToggle", &ConsentEU::termsOfServiceToggle);
  d.Field("targetingAdsToggle", &ConsentEU::targetingAdsToggle);
  d.Field("termsOfServiceCompanyLabel", &ConsentEU::termsOfServiceCompanyLabel);
  d.Field("personalCompanyLabel", &ConsentEU::personalCompanyLabel);
}

RT_DESCRIBE(ConsentKR, ConsentDialog) {
  d.Field("termsOfServiceToggle", &ConsentKR::termsOfServiceToggle);
  d.Field("protectionPolicyToggle", &ConsentKR::protectionPolicyToggle);
  d.Field("termsOfServicesLabel", &ConsentKR::termsOfServicesLabel);
}

RT_DESCRIBE(ConsentWorld, ConsentDialog) {
  d.Field("termsOfServiceToggle", &ConsentWorld::termsOfServiceToggle);
  d.Field("termsOfServiceLabel", &ConsentWorld::termsOfServiceLabel);
}

RT_DESCRIBE(ConsentTargetingAds, ConsentDialog) {
  d.Field("targetingAdsToggle", &ConsentTargetingAds::targetingAdsToggle);
  d.Field("termsOfServiceLabel", &ConsentTargetingAds::termsOfServiceLabel);
}

// ConsentDialog ----------------------------------------------------------------------------------

void ConsentDialog::Initialize(const KXConsentSetting& setting) {
  termsOfServiceURL = setting.termsOfServiceURL;
  privacyPolicyURL = setting.privacyPolicyURL;
  advertisingPartnersURL = setting.advertisingPartnersURL;
  ShowStartActive(false);
}

void ConsentDialog::Show() {
  // The flag takes the result of the registration, so one that was refused is tried again at the
  // next Show. Popups are found by object name, which therefore must be final before the first
  // Show.
  if (!registered_) registered_ = Scene::RegistPopup(&Obj());
  if (!IsShown()) Scene::ShowPopup(Obj().Name());
}

void ConsentDialog::Hide() {
  if (IsShown()) Scene::ClosePopup(Obj().Name());
}

bool ConsentDialog::IsShown() const { return Scene::IsPopupOpen(Obj().Name()); }

void ConsentDialog::Open(const std::string& url) {
  // An address left empty in the setting makes its link do nothing.
  if (!url.empty()) Kestrune::NativeInterface::OpenURL(url);
}

void ConsentDialog::OnClickTerms() { Open(termsOfServiceURL); }
void ConsentDialog::OnClickPrivacy() { Open(privacyPolicyURL); }
void ConsentDialog::OnClickPartners() { Open(advertisingPartnersURL); }

// A toggle that is not bound counts as off, so a dialog whose required toggle is missing can never
// be started.
bool ConsentDialog::IsOn(const rt::Ref<rt::UiToggle>& toggle) { return toggle && toggle->IsOn(); }

void ConsentDialog::SetOn(const rt::Ref<rt::UiToggle>& toggle, bool on) {
  if (toggle) toggle->SetIsOn(on);
}

void ConsentDialog::ShowStartActive(bool active) {
  size_t look = active ? 1 : 0;
  // The size check covers a short sprite list: with a single sprite, asking for the active look
  // leaves the image as it is.
  if (startButtonImage && look < buttonSprites.size()) startButtonImage->SetSprite(buttonSprites[look]);
}

void ConsentDialog::Fill(const rt::Ref<rt::Label>& label, std::initializer_list<std::string_view> values) {
  // The filled text overwrites the pattern it came from, so a label is filled once; KXConsent
  // calls Initialize only when it makes a dialog.
  if (label) label->SetText(FillPlaces(label->Text(), values));
}

// ConsentEU --------------------------------------------------------------------------------------

void ConsentEU::Initialize(const KXConsentSetting& setting) {
  SetOn(termsOfServiceToggle, false);
  SetOn(targetingAdsToggle, false);
  ConsentDialog::Initialize(setting);
  Fill(termsOfServiceCompanyLabel, {setting.companyDisplayName});
  Fill(personalCompanyLabel, {setting.companyDisplayName});
}

void ConsentEU::OnToggle() { ShowStartActive(IsOn(termsOfServiceToggle) && IsOn(targetingAdsToggle)); }

void ConsentEU::OnClickStart() {
  if (!IsOn(termsOfServiceToggle)) return;
  // Both answers are stored before the event, because its listener finishes the consent within
  // Raise and the game's callback may already read them.
  Platform::SetIsTOSAgreed(true);
  Platform::SetIsTargetingAdsAgreed(IsOn(targetingAdsToggle));
  OnDidClickStartPlaying.Raise();
}

// ConsentKR --------------------------------------------------------------------------------------

void ConsentKR::Initialize(const KXConsentSetting& setting) {
  SetOn(termsOfServiceToggle, false);
  SetOn(protectionPolicyToggle, false);
  ConsentDialog::Initialize(setting);
  Fill(termsOfServicesLabel, {setting.companyDisplayName, setting.privacyPolicyURL,
                              setting.emailAddressForCRM, setting.emailAddressForCRM});
}

void ConsentKR::OnToggle() { ShowStartActive(IsOn(termsOfServiceToggle) && IsOn(protectionPolicyToggle)); }

void ConsentKR::OnClickStart() {
  if (!IsOn(termsOfServiceToggle) || !IsOn(protectionPolicyToggle)) return;
  // Written before Raise for the same reason as in ConsentEU: the listener goes straight on to the
  // game's callback.
  rt::Prefs::Get().SetInt("KX_TermsAgree", 1);
  OnDidClickStartPlaying.Raise();
}

// ConsentWorld -----------------------------------------------------------------------------------

void ConsentWorld::Initialize(const KXConsentSetting& setting) {
  SetOn(termsOfServiceToggle, false);
  ConsentDialog::Initialize(setting);
  Fill(termsOfServiceLabel, {setting.companyDisplayName});
}

void ConsentWorld::OnToggle() { ShowStartActive(IsOn(termsOfServiceToggle)); }

// The toggle is checked again here because ShowStartActive only swaps a sprite; an inactive look
// does not block the click.
void ConsentWorld::OnClickStart() {
  if (!IsOn(termsOfServiceToggle)) return;
  Platform::SetIsTOSAgreed(true);
  OnDidClickStartPlaying.Raise();
}

// ConsentTargetingAds ----------------------------------------------------------------------------

void ConsentTargetingAds::Initialize(const KXConsentSetting& setting) {
  // The base Initialize is not called, so the button keeps the look of its template. The toggle is
  // left alone as well, since ShowWithStoredAnswer sets it each time the dialog opens.
  termsOfServiceURL = setting.termsOfServiceURL;
  privacyPolicyURL = setting.privacyPolicyURL;
  advertisingPartnersURL = setting.advertisingPartnersURL;
  Fill(termsOfServiceLabel, {setting.companyDisplayName});
}

void ConsentTargetingAds::ShowWithStoredAnswer() {
  // Set before Show, so the popup never appears with an outdated answer.
  if (targetingAdsToggle) targetingAdsToggle->SetIsOn(Platform::IsTargetingAdsAgreed());
  Show();
}

void ConsentTargetingAds::OnToggle() {
  // Setting the stored answer on the toggle is no click of the player's.
  if (IsOn(targetingAdsToggle) == Platform::IsTargetingAdsAgreed()) return;
  // Since each change is stored here, the save click has nothing left to write and only raises its
  // event.
  Platform::SetIsTargetingAdsAgreed(IsOn(targetingAdsToggle));
}

void ConsentTargetingAds::OnClickStart() { OnDidClickSave.Raise(); }

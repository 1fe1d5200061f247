#pragma once
/// The consent dialogs: popups built from templates under the consent object, each the handler of
/// its popup. A dialog's controls are bound in its template: toggles send "OnToggle" when they
/// change, the links "OnClickTerms", "OnClickPrivacy", "OnClickPartners", and the start (or save)
/// button "OnClickStart".
///
/// - `ConsentEU`: terms and targeted-ads toggles. The start button looks active only while both
///   are on, but starts with the terms alone; it stores the terms as agreed, then the targeted-ads
///   answer.
/// - `ConsentKR`: terms and personal-information toggles, both needed; start stores only the older
///   key "KX_TermsAgree" = 1, which the platform reads as agreement.
/// - `ConsentWorld`: the terms toggle; start stores the terms as agreed.
/// - `ConsentTargetingAds`: one toggle, stored at once on every change; save ends the dialog.
/// A start with a required toggle off does nothing.
#include <any>
#include <string>
#include <vector>

#include "app/scene/handlers.h"
#include "platform/consent/kx_consent_setting.h"
#include "runtime/core/component.h"
#include "runtime/core/event.h"
#include "runtime/core/ref.h"

namespace rt {
class Label;
class SpriteRenderer;
class UiToggle;
}  // namespace rt

/// What every consent dialog shares: showing as a popup, the start button's two looks, the links.
class ConsentDialog : public rt::Component, public IPopupWnd {
  RT_COMPONENT(ConsentDialog)
 public:
  virtual void Initialize(const KXConsentSetting& setting);
  /// Opens the dialog as a popup (registering it with the popups on first use).
  void Show();
  /// Closes the popup.
  void Hide();
  bool IsShown() const;

  void DoDataExchange() override {}
  void OnEnterPopup(const std::any&) override {}
  void OnLeavePopup() override {}
  /// The back key: a start dialog cannot be left without agreeing.
  void OnEscape() {}

  void OnClickTerms();
  void OnClickPrivacy();
  void OnClickPartners();
  virtual void OnToggle() {}
  virtual void OnClickStart() {}

 protected:
  static bool IsOn(const rt::Ref<rt::UiToggle>& toggle);
  static void SetOn(const rt::Ref<rt::UiToggle>& toggle, bool on);
  /// The start button shows sprite 1 when `active`, else sprite 0.
  void ShowStartActive(bool active);
  /// The label's own text, with its places filled.
  static void Fill(const rt::Ref<rt::Label>& label, std::initializer_list<std::string_view> values);

  rt::Ref<rt::SpriteRenderer> startButtonImage;
  std::vector<std::string> buttonSprites;
  std::string termsOfServiceURL, privacyPolicyURL, advertisingPartnersURL;

 private:
  static void Open(const std::string& url);
  bool registered_ = false;
};

class ConsentEU : public ConsentDialog {
  RT_COMPONENT(ConsentEU)
 public:
  rt::Event<> OnDidClickStartPlaying;
  void Initialize(const KXConsentSetting& setting) override;
  void OnToggle() override;
  void OnClickStart() override;

 private:
  rt::Ref<rt::UiToggle> termsOfServiceToggle, targetingAdsToggle;
  rt::Ref<rt::Label> termsOfServiceCompanyLabel, personalCompanyLabel;
};

class ConsentKR : public ConsentDialog {
  RT_COMPONENT(ConsentKR)
 public:
  rt::Event<> OnDidClickStartPlaying;
  void Initialize(const KXConsentSetting& setting) override;
  void OnToggle() override;
  void OnClickStart() override;

 private:
  rt::Ref<rt::UiToggle> termsOfServiceToggle, protectionPolicyToggle;
  rt::Ref<rt::Label> termsOfServicesLabel;
};

class ConsentWorld : public ConsentDialog {
  RT_COMPONENT(ConsentWorld)
 public:
  rt::Event<> OnDidClickStartPlaying;
  void Initialize(const KXConsentSetting& setting) override;
  void OnToggle() override;
  void OnClickStart() override;

 private:
  rt::Ref<rt::UiToggle> termsOfServiceToggle;
  rt::Ref<rt::Label> termsOfServiceLabel;
};

class ConsentTargetingAds : public ConsentDialog {
  RT_COMPONENT(ConsentTargetingAds)
 public:
  rt::Event<> OnDidClickSave;
  void Initialize(const KXConsentSetting& setting) override;
  /// Sets the toggle to the stored answer, then opens.
  void ShowWithStoredAnswer();
  void OnToggle() override;
  void OnClickStart() override;

 private:
  rt::Ref<rt::UiToggle> targetingAdsToggle;
  rt::Ref<rt::Label> termsOfServiceLabel;
};

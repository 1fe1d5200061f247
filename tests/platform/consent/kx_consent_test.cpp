/*
 * Checks which consent dialog a player sees, what its start button requires, and which answers end
 * up in the stored preferences. The country and the orientation must be set before Begin, since
 * they select the dialog. The tests then switch toggles on the current popup, press start through
 * its message handler and count how often the finish callback has run. Answers are stored under
 * different keys depending on the dialog, and a stored agreement lets a later Begin finish without
 * showing one. The same class also shows the separate setting for targeted ads.
 */
#include "platform/consent/kx_consent.h"

#include <gtest/gtest.h>

#include "app/scene/scene.h"
#include "platform/consent/consent_dialogs.h"
#include "platform/gdpr_agree_advertisement.h"
#include "platform/platform.h"
#include "platform/platform_fixture.h"
#include "runtime/assets/resources.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/input/input.h"
#include "runtime/store/prefs.h"
#include "runtime/ui/ui_toggle.h"
#include "runtime/ui/ui_toggle_group.h"

namespace {

using Kestrune::Platform;

class Consent : public platform_test::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), true);
    // The orientation is static and some tests turn the device, so it is put back to portrait both
    // before and after each test.
    DeviceScreen::SetOrientation(ScreenOrientation::Portrait);
    // The answers are reported; with the services unchecked the analytics door drops them with an
    // error line of its own, which is not what these tests are about.
    analytics = &UseAnalytics();
  }
  void TearDown() override {
    DeviceScreen::SetOrientation(ScreenOrientation::Portrait);
    PlatformTest::TearDown();
  }
  void Begin() {
    // Counts the calls and does not just note them, so a callback that fired twice would be
    // noticed.
    KXConsent::Begin([this] { ++finished; });
    Step(2);
  }
  rt::Object* Dialog() { return Scene::CurrentPopup(); }
  rt::UiToggle* Toggle(const char* name) {
    // Gives null when no dialog is open or it has no such toggle. The tests use the result
    // directly, so they must name a toggle the open dialog really has.
    rt::Object* o = Dialog() ? Dialog()->Find(std::string("Panel/") + name) : nullptr;
    return o ? o->Get<rt::UiToggle>() : nullptr;
  }
  void Start() {
    // Calls the button's handler by name, without going through touch input, then steps so that
    // closing the dialog and the callback can happen.
    Dialog()->SendMessage("OnClickStart");
    Step(2);
  }
  // The look of the button is read from its sprite name: "button_grey" or "button_green". It is
  // only a look and does not decide whether start works.
  std::string StartLook() { return Dialog()->Find("Panel/Start")->Get<rt::SpriteRenderer>()->Sprite(); }
  int finished = 0;
  platform_test::Analytics* analytics = nullptr;
};

TEST_F(Consent, EachCountryGetsItsDialogAndNothingStartsBeforeAnAnswer) {
  struct Case {
    const char* country;
    const char* dialog;
  };
  // GB gets the EU dialog, and a device that reports no country at all gets the world dialog.
  for (Case c : {Case{"DE", "ConsentEU_Portrait"}, Case{"KR", "ConsentKR_Portrait"},
                 Case{"US", "ConsentWorld"}, Case{"GB", "ConsentEU_Portrait"}, Case{"", "ConsentWorld"}}) {
    // Each country needs its own start, so the analytics, the country and the counter are set up
    // again before Begin.
    Restart();
    analytics = &UseAnalytics();
    device->country = c.country;
    finished = 0;
    Begin();
    ASSERT_NE(Dialog(), nullptr) << c.country;
    EXPECT_EQ(Dialog()->Name(), c.dialog) << c.country;
    EXPECT_TRUE(Dialog()->ActiveInHierarchy());
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(rt::Input::IsLocked()) << "the dialog's own controls take input";
    Start();
    EXPECT_EQ(finished, 0) << "start without the required toggles does nothing";
    // The refused start must leave the dialog open, otherwise the player would be stuck without an
    // answer.
    EXPECT_EQ(Scene::CurrentPopup(), Dialog());
  }
}

TEST_F(Consent, TheEUStartNeedsTheTermsAloneThoughItLooksActiveOnlyWithBoth) {
  device->country = "DE";
  auto networks = std::make_shared<platform_test::PartnerLog>();
  Kestrune::GDPR::Promotion::PartnerConsent::Install(networks);
  Begin();
  EXPECT_EQ(StartLook(), "button_grey");
  Toggle("Terms")->SetIsOn(true);
  EXPECT_EQ(StartLook(), "button_grey");
  Toggle("TargetingAds")->SetIsOn(true);
  EXPECT_EQ(StartLook(), "button_green");
  // Switched off again, so the start below is pressed with the terms alone and stores a clear "no"
  // for targeted ads.
  Toggle("TargetingAds")->SetIsOn(false);
  // Kept in a local because the dialog is no longer the current popup once it has closed, and its
  // inactive state is checked below.
  rt::Object* dialog = Dialog();
  Start();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(rt::Prefs::Get().GetString("TOS_Agreed"), "yes");
  EXPECT_EQ(rt::Prefs::Get().GetString("Targeting_Ads_Agreed"), "no");
  EXPECT_EQ(networks->last, false) << "the networks end with the targeted-ads answer";
  EXPECT_EQ(analytics->events, (std::vector<std::string>{"TOS_Agreed 1", "Targeting_Ads_Agreed 0"}));
  EXPECT_FALSE(dialog->ActiveInHierarchy());
  EXPECT_FALSE(Scene::IsLocked());
}

TEST_F(Consent, TheKoreanDialogNeedsBothAndStoresOnlyTheOlderKey) {
  device->country = "KR";
  // Turned before Begin, which picks the landscape version of the dialog by name.
  DeviceScreen::SetOrientation(ScreenOrientation::LandscapeRight);
  Begin();
  EXPECT_EQ(Dialog()->Name(), "ConsentKR_Landscape");
  Toggle("Terms")->SetIsOn(true);
  // One toggle of two is not enough here, unlike in the EU dialog, where the terms alone let the
  // player go on.
  Start();
  EXPECT_EQ(finished, 0);
  Toggle("Privacy")->SetIsOn(true);
  EXPECT_EQ(StartLook(), "button_green");
  Start();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(rt::Prefs::Get().GetInt("KX_TermsAgree"), 1);
  EXPECT_FALSE(rt::Prefs::Get().HasKey("TOS_Agreed")) << "the Korean dialog bypasses the setters";

  // The stored answer survives the restart. No step follows Begin, so the callback must run inside
  // the call, and finished goes from 1 to 2.
  Restart();
  KXConsent::Begin([this] { ++finished; });
  EXPECT_EQ(finished, 2) << "agreed before: straight on";
  EXPECT_EQ(Scene::CurrentPopup(), nullptr);
  EXPECT_NE(KXConsent::Instance(), nullptr) << "the consent object itself is still made";
  EXPECT_EQ(KXConsent::Instance()->DialogObject("KR"), nullptr);
}

TEST_F(Consent, TheWorldDialogLeavesTargetedAdsUnset) {
  device->country = "US";
  Begin();
  Toggle("Terms")->SetIsOn(true);
  EXPECT_EQ(StartLook(), "button_green");
  Start();
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(Platform::IsTOSAgreed());
  // The key stays missing and is not set to "no", so a player who was never asked can be told from
  // one who refused.
  EXPECT_FALSE(rt::Prefs::Get().HasKey("Targeting_Ads_Agreed"));
}

TEST_F(Consent, TheViewFollowsTheOrientation) {
  device->country = "DE";
  DeviceScreen::SetOrientation(ScreenOrientation::LandscapeLeft);
  Begin();
  EXPECT_EQ(Dialog()->Name(), "ConsentEU_Landscape");
  // A dialog opened in landscape gets the landscape view height from the start, with no update
  // call needed.
  EXPECT_FLOAT_EQ(Scene::GetCamera(Dialog())->OrthographicSize(), KXConsent::kLandscapeHalfHeight);
  KXConsent::Instance()->UpdateUIWithOrientation(ScreenOrientation::LandscapeRight);
  EXPECT_FLOAT_EQ(Scene::GetCamera(Dialog())->OrthographicSize(), KXConsent::kPortraitHalfHeight);
}

TEST_F(Consent, TheTargetedAdsSettingStoresEveryChangeAtOnce) {
  // Stored before the dialog opens, which must show this answer and not a default.
  Platform::SetIsTargetingAdsAgreed(true);
  KXConsent::ShowOptOutAdsSetting([this] { ++finished; });
  Step(2);
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(Dialog()->Name(), "ConsentTargetingAds");
  EXPECT_TRUE(Toggle("TargetingAds")->IsOn()) << "the stored answer";
  Toggle("TargetingAds")->SetIsOn(false);
  // The toggle writes at once, before start is pressed. In this dialog start only closes and calls
  // back.
  EXPECT_EQ(rt::Prefs::Get().GetString("Targeting_Ads_Agreed"), "no");
  Toggle("TargetingAds")->SetIsOn(true);
  EXPECT_EQ(rt::Prefs::Get().GetString("Targeting_Ads_Agreed"), "yes");
  Start();
  EXPECT_EQ(finished, 1);
}

}  // namespace

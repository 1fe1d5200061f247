/*
 * Builds and tears down the world in which the title tests run, and plays the outside parties:
 * device, ad manager and player. Restart gives an empty store and profile, while RestartProgram
 * keeps both and drops the state in memory. After either, a test sets the country or the earlier
 * agreement and calls Enter, which installs the platform and steps the title in. If the consent
 * dialog is up, AnswerConsent follows. The ad hooks write into ads_, so they have to be plugged in
 * again whenever the statics are reset.
 */
#include "boot/title_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "app/debugger.h"
#include "app/director_statics.h"
#include "app/scene/scene.h"
#include "app/scene/scene_hooks.h"
#include "app/singleton.h"
#include "app/task_manager.h"
#include "app/text/localization_manager.h"
#include "boot/options.h"
#include "boot/platform_wiring.h"
#include "boot/title_entry.h"
#include "data/data_container.h"
#include "economy/heart_system.h"
#include "economy/wallet.h"
#include "meta/map/world_map_scene_handler.h"
#include "meta/overlay/world_overlay_handler.h"
#include "meta/quest/quest_manager.h"
#include "meta/reward/daily_spin_popup_handler.h"
#include "meta/services/support_desk.h"
#include "platform/analytics/analytics_service.h"
#include "platform/analytics/zepta_helper.h"
#include "platform/consent/kx_consent.h"
#include "platform/context.h"
#include "platform/native/alarm.h"
#include "platform/native/native_interface.h"
#include "platform/platform.h"
#include "platform/profile.h"
#include "platform/push.h"
#include "play/item_use_manager.h"
#include "play/play_scene_handler.h"
#include "play/score_reports.h"
#include "play/tutorial_hooks.h"
#include "runtime/assets/resources.h"
#include "runtime/audio/audio_source.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/input/input.h"
#include "runtime/runtime.h"
#include "runtime/store/prefs.h"
#include "runtime/ui/ui_toggle.h"
#include "runtime/ui/ui_toggle_group.h"

namespace boot_test {
namespace {

// A width of 0.5625 of the height keeps the default screen well on the narrow side of the title's
// layout switch; a test that wants a wide screen changes the size after Restart.
constexpr int kPortraitWidth = 540, kPortraitHeight = 960;

// Callers reset the engine first, so the scene objects are gone before the static state they use
// is cleared. A new static that the title or the Director changes belongs in this list, or its
// value leaks into the next test.
void ResetStatics() {
  Kestrune::Platform::Reset();
  Kestrune::Profile::Reset();
  Kestrune::NativeInterface::Reset();
  Kestrune::Context::Reset();
  Kestrune::Alarm::Reset();
  KXCommon::Push::Reset();
  KXConsent::Reset();
  Kestrune::Wallet::Reset();
  HeartSystem::ResetStatics();
  DataContainer<Data::Root>::Reset();
  DirectorStatics::ResetStatics();
  PlaySceneHandler::ResetStatics();
  WorldMapSceneHandler::ResetStatics();
  TutorialHooks::Reset();
  ScoreReports::Reset();
  Services::SupportDesk::Reset();
  // These two flags are plain static members and are put back by assignment, each to its own
  // starting value: one true, the other false.
  DailySpinPopupHandler::isAlarm = true;
  WorldOverlayHandler::didGetFirstReward = false;
  ZEPTAHelper::ResetStatics();
  ItemUseManager::RemoveColorSwitcher();
  Singleton<LocalizationManager>::Instance().Reset();
  Scene::Reset();
  SetSceneHooks({});
  // Empty hooks replace the recorder's closures, which hold a pointer to the fixture's AdLog and
  // must not be called once the fixture is gone.
  SetDirectorAds({});
}

}  // namespace

// The closures capture this, so the log must stay at its address while it is installed. Assigning
// a fresh AdLog to the same member, as the fixture does, keeps that address.
void AdLog::Install() {
  DirectorAds hooks;
  hooks.stop = [this] { calls.push_back("stop"); };
  hooks.run = [this](int mode) { calls.push_back("run " + std::to_string(mode)); };
  hooks.skipInterstitial = [this](float s) {
    // The seconds are cut to a whole number, so 400.0 is logged as "skip 400" with no decimals to
    // compare.
    calls.push_back("skip " + std::to_string(static_cast<int>(s)));
  };
  // The banner switch is kept as state and not as a call: what the setter stores is what the
  // getter returns, and nothing is added to calls.
  hooks.bannerActive = [this] { return banner; };
  hooks.setBannerActive = [this](bool on) { banner = on; };
  hooks.setUseCheckBannerAnchorAutomatically = [this](bool on) {
    calls.push_back(std::string("check banner ") + (on ? "on" : "off"));
  };
  SetDirectorAds(std::move(hooks));
}

void TitleTest::SetUp() {
  EngineTest::SetUp();
  // A parameterised test's name holds a '/', which must not make the folder a child of a shared one.
  std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
  // With the process id added below, test programs running side by side get separate folders even
  // for a test of the same name.
  std::ranges::replace(name, '/', '_');
  profile_ = std::filesystem::temp_directory_path() /
             ("pebblo-title-test-" + name + "-" + std::to_string(::getpid()));
  rt::Audio::Open({.mode = rt::audio::Mode::Silent}, rt::Resources::Root());
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), true);
  // This comes last because it empties and creates the folder named by profile_, which has to be
  // set by then.
  Restart();
}

// The platform and the analytics service come out first, then the engine and the statics, then the
// store and the audio. The profile folder is deleted at the end, when what was set up over it is
// down.
void TitleTest::TearDown() {
  boot::UninstallPlatform();
  Kestrune::AnalyticsService::Install(nullptr);
  EngineTest::TearDown();
  ResetStatics();
  rt::Input::Reset();
  rt::Prefs::Close();
  rt::Audio::Close();
  rt::Runtime::Stop();  // forgets a quit asked for
  std::filesystem::remove_all(profile_);
}

// The country is not touched, so an earlier SetCountry still holds. Saved keys and the screen size
// are reset, so anything a test stores or resizes has to come after this call.
void TitleTest::Restart() {
  rt::Engine::Reset();
  ResetStatics();
  rt::Input::Reset();
  rt::Prefs::OpenInMemory();
  rt::Prefs::Get().DeleteAll();
  rt::Screen::SetSize(kPortraitWidth, kPortraitHeight);
  std::filesystem::remove_all(profile_);
  std::filesystem::create_directories(profile_);
  ads_ = AdLog{};
  // ResetStatics above has just unplugged the hooks, so without this the title would run with no
  // recorder and the log would stay empty.
  ads_.Install();
}

void TitleTest::RestartProgram() {
  // Pending values are committed before anything is torn down. The in-memory store is then neither
  // reopened nor cleared and the profile folder is left alone, which is what sets this apart from
  // Restart.
  rt::Prefs::Commit();
  boot::UninstallPlatform();
  Kestrune::AnalyticsService::Install(nullptr);
  rt::Engine::Reset();
  ResetStatics();
  rt::Input::Reset();
  rt::Screen::SetSize(kPortraitWidth, kPortraitHeight);
  ads_ = AdLog{};
  ads_.Install();
}

void TitleTest::SetCountry(const std::string& country) { country_ = country; }

// Call it after Restart, which deletes all keys, and before Enter, which reads the answer.
void TitleTest::AgreeBefore() { rt::Prefs::Get().SetInt("KX_TermsAgree", 1); }

// The platform is installed with the chosen country before the title is entered, as the consent
// step depends on it. The returned scene can be null, so callers that use it check it first.
rt::Scene* TitleTest::Enter(const std::optional<StoreNotice>& notice) {
  boot::Options options;
  options.country = country_;
  boot::InstallPlatform(options, profile_);
  Kestrune::NativeInterface::Reset();
  // The desktop's service check answers at once; the consent answers are reported after it.
  Kestrune::Platform::SetCheckAndFixedServices(true);
  // Platform::Reset runs with each restart, so both service flags are set again here, ahead of
  // EnterTitle.
  Kestrune::Platform::SetFinishedCheckServices(true);
  rt::Scene* title = boot::EnterTitle(notice);
  For(0.6);
  return title;
}

void TitleTest::AnswerConsent() {
  // A failed assertion leaves only this helper; the calling test goes on, with the failure
  // recorded.
  rt::Object* dialog = Scene::CurrentPopup();
  ASSERT_NE(dialog, nullptr) << "no consent dialog";
  // A dialog need not have both toggles: one that is not found is passed over, so the same helper
  // serves each country. The toggles go on before the start button is pressed.
  for (const char* name : {"Terms", "Privacy"})
    if (rt::Object* toggle = dialog->Find(std::string("Panel/") + name))
      if (auto* t = toggle->Get<rt::UiToggle>()) t->SetIsOn(true);
  dialog->SendMessage("OnClickStart");
  For(0.1);
}

// At 60 frames a second, 0.6 seconds becomes 36 frames. The added 0.5 rounds to the nearest frame,
// so a product such as 35.9999 does not lose one to the cast.
void TitleTest::For(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }

int TitleTest::QuestManagers() {
  int n = 0;
  // An object marked for destruction can still be found until the frame ends, so managers that are
  // going, or whose object is going, are left out of the count.
  for (auto* q : rt::Engine::FindAll<Kestrune::Quest::QuestManager>(true))
    if (!q->IsDestroying() && !q->Obj().IsDestroying()) ++n;
  return n;
}

}  // namespace boot_test

// The Director once the title has made it: what a wallet change does, what a return from the
// background tells the popup on top, and the empty scene that hands over to "Loading".
#include <gtest/gtest.h>

#include "app/scene/scene.h"
#include "boot/director.h"
#include "boot/empty_scene.h"
#include "boot/title_fixture.h"
#include "economy/heart_system.h"
#include "economy/wallet.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/core/scene.h"
#include "runtime/draw/camera.h"
#include "runtime/input/collider.h"
#include "runtime/store/prefs.h"

namespace {

/// The sign-out popup's handler as far as the Director reaches it: it counts "SetButtonSignOut".
class SignOutProbe : public rt::Component, public IPopupWnd {
  RT_COMPONENT(SignOutProbe)
 public:
  void DoDataExchange() override {}
  void OnEnterPopup(const std::any&) override {}
  void OnLeavePopup() override {}
  void SetButtonSignOut() { ++signOuts; }
  int signOuts = 0;
};
RT_DESCRIBE(SignOutProbe, rt::Component) {
  d.Message("DoDataExchange", &SignOutProbe::DoDataExchange);
  d.Message("OnEnterPopup", &SignOutProbe::OnEnterPopup);
  d.Message("OnLeavePopup", &SignOutProbe::OnLeavePopup);
  d.Message("SetButtonSignOut", &SignOutProbe::SetButtonSignOut);
}

class DirectorTest : public boot_test::TitleTest {
 protected:
  void SetUp() override {
    TitleTest::SetUp();
    AgreeBefore();
    Enter();
  }
};

TEST_F(DirectorTest, UnlimitedLivesAreSpentAtOnceAndALossDoesNothing) {
  Kestrune::Wallet::Gain("infinity_heart", 60);
  EXPECT_EQ(Kestrune::Wallet::GetItemCount("infinity_heart"), 0) << "never kept in the wallet";
  EXPECT_TRUE(HeartSystem::IsInfinityHeart());
  const std::string end = rt::Prefs::Get().GetString(HeartSystem::kEndInfinityKey);
  Kestrune::Wallet::Gain("infinity_heart", -1);
  EXPECT_EQ(rt::Prefs::Get().GetString(HeartSystem::kEndInfinityKey), end);
}

TEST_F(DirectorTest, BecomingAdFreeStopsTheAdsOnceWhileTheBannerIsOn) {
  ASSERT_TRUE(ads_.banner);
  ads_.calls.clear();
  Kestrune::Wallet::Gain("adsfree", 1);
  EXPECT_EQ(ads_.calls, (std::vector<std::string>{"stop"}));
  EXPECT_FALSE(ads_.banner);
  Kestrune::Wallet::Gain("adsfree", 1);
  EXPECT_EQ(ads_.calls, (std::vector<std::string>{"stop"})) << "the banner is off already";
}

TEST_F(DirectorTest, AReturnFromTheBackgroundRefreshesTheSignOutPopupOnlyWhenOnTop) {
  rt::Object* popup = rt::Object::Create("GameServicePopup", rt::Engine::FindObject("PopupWnd"));
  popup->SetLocalPosition({0, 900, 0});
  auto* probe = popup->Add<SignOutProbe>();
  rt::Object::Create("cam", popup)->Add<rt::Camera>();
  rt::Object* curtain = rt::Object::Create("curtain", popup);
  curtain->Add<rt::BoxCollider>();
  curtain->SetActive(false);
  ASSERT_TRUE(Scene::RegistPopup(popup));
  Scene::ShowPopup("GameServicePopup");
  For(1);
  rt::Engine::BroadcastPause(true);
  EXPECT_EQ(probe->signOuts, 0) << "pausing does nothing";
  rt::Engine::BroadcastPause(false);
  EXPECT_EQ(probe->signOuts, 1);

  Scene::ShowPopup("QuitPopup");
  For(1);
  rt::Engine::BroadcastPause(false);
  EXPECT_EQ(probe->signOuts, 1) << "another popup is on top";
}

TEST_F(DirectorTest, TheEmptySceneHandsEveryLoadedSceneOverToLoading) {
  rt::Scene& empty = rt::Engine::CreateScene("empty");
  rt::Object::CreateIn(empty, "Empty")->Add<EmptyScene>();
  Step(2);
  EXPECT_EQ(rt::Engine::ActiveScene().Name(), "Loading");
  for (rt::Scene* s : rt::Engine::Scenes())
    EXPECT_TRUE(s->Name() == "Loading" || s == &rt::Engine::PersistentScene()) << s->Name();
  EXPECT_NE(rt::Engine::FindObject("1.Director"), nullptr) << "kept across loads";
}

}  // namespace

// The title as the game opens on it: the real scene file, the real consent step and start-up, the
// scene framework entering it; what the title and the Director set up, the one quest manager of the
// run, the level-set switch, the start button and the notice about the saved progress.
#include <gtest/gtest.h>

#include <filesystem>

#include <glm/vec3.hpp>

#include "app/scene/scene.h"
#include "app/scene/scene_hooks.h"
#include "app/singleton.h"
#include "app/sound/kx_sound_helper.h"
#include "app/text/localization_manager.h"
#include "boot/director.h"
#include "boot/main_scene_handler.h"
#include "boot/title_fixture.h"
#include "data/data_container.h"
#include "economy/heart_system.h"
#include "meta/quest/quest_manager.h"
#include "runtime/assets/resources.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/core/scene.h"
#include "runtime/draw/camera.h"
#include "runtime/input/input.h"
#include "runtime/runtime.h"
#include "runtime/store/prefs.h"
#include "runtime/text/label.h"
#include "support/expect_errors.h"

namespace boot_test {
namespace {

rt::Object* Obj(const std::string& name) { return rt::Engine::FindObject(name); }
// The current scene object is looked up on each call and not stored, since it changes when the
// game moves on. It is null while no scene has been entered, as with a refused second copy.
rt::Object* Member() { return Scene::CurrentScene(); }
MainSceneHandler* Handler() { return Member() ? Member()->Get<MainSceneHandler>() : nullptr; }
// A missing scene, object or label all give null, so a test can assert once before it reads the
// text.
rt::Label* DataSelector() {
  rt::Object* o = Member() ? Member()->Find("Form/DataSelector") : nullptr;
  return o ? o->Get<rt::Label>() : nullptr;
}

using Title = TitleTest;

// Consent decides when the start-up runs: at once if it was given earlier, otherwise after the
// answer. Both orders must leave the same result, so each is run for two countries and judged by
// the same checks.
TEST_F(Title, EveryConsentPathEndsWithOneQuestManagerUnderTheDirectorThatOutlivesTheTitle) {
  struct Case {
    const char* country;
    bool agreedBefore;
  };
  for (Case c : {Case{"DE", true}, Case{"DE", false}, Case{"US", true}, Case{"US", false}}) {
    SCOPED_TRACE(std::string(c.country) + (c.agreedBefore ? " agreed before" : " answering now"));
    // Restart comes first in each round, since it deletes the keys that AgreeBefore writes and the
    // objects the previous round left under the Director.
    Restart();
    SetCountry(c.country);
    if (c.agreedBefore) AgreeBefore();
    rt::Scene* title = Enter();
    ASSERT_NE(title, nullptr);
    if (!c.agreedBefore) {
      // While the dialog waits, neither the Director nor the title animation may be there;
      // otherwise the game would be running without an answer.
      EXPECT_EQ(Obj("1.Director"), nullptr) << "nothing starts before the answer";
      EXPECT_FALSE(Member()->Find("TitleAct")->ActiveSelf());
      AnswerConsent();
    }
    rt::Object* director = Obj("1.Director");
    ASSERT_NE(director, nullptr);
    EXPECT_TRUE(Member()->Find("TitleAct")->ActiveSelf())
        << "the title animation starts once consent is settled";
    EXPECT_NE(Obj("2.HeartSystem"), nullptr);
    Step();  // destruction happens at the end of the frame
    EXPECT_EQ(QuestManagers(), 1);
    auto* quests = Kestrune::Quest::QuestManager::Instance();
    ASSERT_NE(quests, nullptr);
    EXPECT_EQ(quests->Obj().Parent(), director);
    // The offset is relative to the Director, so it holds only because the manager has become its
    // child, which the line above checks.
    EXPECT_EQ(quests->Obj().LocalPosition(), glm::vec3(5000, -300, 0));

    // Unloading the title destroys what still belongs to that scene. Two frames let that finish,
    // and the same pointer afterwards shows that the manager survived and was not made anew.
    rt::Engine::UnloadScene(*title);
    Step(2);
    EXPECT_EQ(QuestManagers(), 1) << "it lives on under the Director";
    EXPECT_EQ(Kestrune::Quest::QuestManager::Instance(), quests);
  }
}

TEST_F(Title, TheStartUpSetsTheRunUpAndTheFirstFramePlaysTheTitleMusic) {
  AgreeBefore();
  // The old key has to be stored before Enter, because the start-up is what moves it to the new
  // name.
  rt::Prefs::Get().SetInt("ReceiveDaily", 0);  // the switch as an older version stored it
  Enter();
  EXPECT_EQ(Director::verScore, 113);
  // The index -1 means no level has been played in this run; the loading screens answer it with
  // their first tip.
  EXPECT_EQ(Director::currentPlayedLevelIndex, -1);
  EXPECT_EQ(Director::currentPlayedThemeIndex, -1);
  EXPECT_EQ(Director::TempGetCoinAfterGame, -1);
  EXPECT_EQ(Director::vPieceReSizeRate, glm::vec3(1.1f)) << "from PieceReSizeRate_C on a portrait screen";
  EXPECT_EQ(Director::vJollyfishPieceReSizeRate, glm::vec3(1.9f));
  EXPECT_FLOAT_EQ(Scene::SceneChangeTime(), 0.7f);
  EXPECT_EQ(Scene::TransitionName(), "Delay");
  EXPECT_EQ(DataContainer<Data::Root>::GetPostfix(), "MASTER");
  ASSERT_NE(DataContainer<Data::Root>::Data(), nullptr);

  EXPECT_FALSE(rt::Prefs::Get().HasKey("ReceiveDaily"));
  // The default asked for here is 1, so reading 0 proves the old value was carried over; a key
  // that had not been written would give 1.
  EXPECT_EQ(rt::Prefs::Get().GetInt("ReceiveNotification", 1), 0);
  EXPECT_TRUE(KXSoundHelper::IsPlaying("intro_bgm"));
  // The whole list is compared, so an extra call or another order fails as well. The run request
  // comes before the 400-second pause on interstitials.
  EXPECT_EQ(ads_.calls, (std::vector<std::string>{"check banner on", "run 273", "skip 400"}))
      << "a fresh profile is a first run";
  EXPECT_TRUE(ads_.banner);
}

// The two cases differ only in the stored wallet. With the ad-free item the Director asks the ads
// to stop, and neither run nor skip follows.
TEST_F(Title, AnAdFreePlayerGetsNoAdsAndAFirstRunNoInterstitialFor400Seconds) {
  struct Case {
    bool adFree;
    std::vector<std::string> calls;
    bool banner;
  };
  // The desktop profile's first run is this one: the platform context says so.
  for (const Case& c : {Case{true, {"check banner on", "stop"}, false},
                        Case{false, {"check banner on", "run 273", "skip 400"}, true}}) {
    // Besides the store, this replaces the ad log, so each case compares a complete list and the
    // banner starts from off.
    Restart();
    // The ad-free state is the wallet's "adsfree" item, as a purchase leaves it.
    if (c.adFree) rt::Prefs::Get().SetString("wallet_inventory", R"(["adsfree",1,"heart",5])");
    AgreeBefore();
    Enter();
    EXPECT_EQ(ads_.calls, c.calls) << c.adFree;
    EXPECT_EQ(ads_.banner, c.banner);
  }
}

TEST_F(Title, AWideScreenDrawsTheTitleAndThePiecesSmaller) {
  struct Case {
    int width, height;
    float titleScale, pieceRate;
  };
  // The widths lie on either side of the switch: at a height of 1000, 700 still gets the normal
  // sizes and 710 the smaller ones. The piece rate drops to three quarters, from 1.1 to 0.825.
  for (Case c : {Case{700, 1000, 1, 1.1f}, Case{710, 1000, 0.8f, 0.825f}}) {
    Restart();
    // The size is set after Restart, which puts back the default portrait screen, and before
    // Enter, during which the scales are worked out.
    rt::Screen::SetSize(c.width, c.height);
    AgreeBefore();
    Enter();
    EXPECT_FLOAT_EQ(Member()->Find("TitleAct")->LocalScale().x, c.titleScale) << c.width;
    EXPECT_FLOAT_EQ(Director::vPieceReSizeRate.y, c.pieceRate) << c.width;
    // The special pieces shrink in the same proportion: 0.95 at a rate of 1.1, and 0.95 * 0.825 /
    // 1.1 = 0.7125 at 0.825.
    EXPECT_FLOAT_EQ(Director::vSpecialPieceReSizeRate.z, 0.95f * c.pieceRate / 1.1f) << c.width;
  }
}

// A country without a file of its own falls back to English, as KR does.
TEST_F(Title, TheLanguageFollowsTheCountry) {
  struct Case {
    const char* country;
    const char* file;
    const char* start;
  };
  for (Case c : {Case{"VN", "localization_vn", "Chơi"}, Case{"KR", "localization_en", "Play"},
                 Case{"TH", "localization_th", nullptr}, Case{"BR", "localization_br", nullptr},
                 Case{"ID", "localization_id", nullptr}, Case{"", "localization_en", "Play"}}) {
    EXPECT_EQ(MainSceneHandler::LocalizationFileFor(c.country), c.file);
    // Rows without a start text check the file name alone and skip the slower step of entering the
    // title.
    if (!c.start) continue;
    Restart();
    SetCountry(c.country);
    AgreeBefore();
    Enter();
    EXPECT_EQ(Singleton<LocalizationManager>::Instance().GetString("title_start"), c.start) << c.country;
  }
}

TEST_F(Title, TheStartButtonGoesToTheLobby) {
  AgreeBefore();
  Enter();
  ASSERT_NE(Handler(), nullptr);
  // The message carries a null void pointer inside the any, which is not the same as an empty any:
  // a receiver can still cast it to the pointer type.
  Member()->SendMessage("OnClickStart", std::any(static_cast<void*>(nullptr)));
  // These 240 frames cover the whole change of scene, including the 0.7-second change time. The
  // two flags below show that the transition has ended and not merely begun.
  For(4);
  ASSERT_NE(Scene::CurrentScene(), nullptr);
  EXPECT_EQ(Scene::CurrentScene()->Name(), "WorldMapScene");
  EXPECT_FALSE(Scene::IsLocked());
  EXPECT_FALSE(Scene::IsChangingEngineScene());
}

// The assets as shipped do not let the other set load, so the switch fails. It must report an
// error and leave the postfix, the data pointer and the label as they were.
TEST_F(Title, TheDataSelectorKeepsThePresentSetWhenTheOtherCannotBeLoaded) {
  AgreeBefore();
  Enter();
  ASSERT_NE(DataSelector(), nullptr);
  EXPECT_EQ(DataSelector()->Text(), "Data Set : MASTER");
  EXPECT_FALSE(DataSelector()->Obj().ActiveSelf()) << "only for cheats, and entering hides it";
  Data::Root* inPlay = DataContainer<Data::Root>::Data();
  {
    test::ExpectErrors errors;
    // The message goes to the scene object and not to the label, so the switch can be tried
    // although the label is hidden.
    Member()->SendMessage("OnClickDataSelector", std::any(static_cast<void*>(nullptr)));
    EXPECT_TRUE(errors.Saw("MainSceneHandler.OnClickDataSelector"));
  }
  EXPECT_EQ(DataContainer<Data::Root>::GetPostfix(), "MASTER");
  // The same pointer shows that the set in play was kept; an equal set loaded a second time would
  // have another address.
  EXPECT_EQ(DataContainer<Data::Root>::Data(), inPlay);
  EXPECT_EQ(DataSelector()->Text(), "Data Set : MASTER");
}

TEST_F(Title, TheDataSelectorSwitchesBetweenTheTwoSetsWhenBothExist) {
  // The shipped assets, with the default set also standing in as "tevra".
  const std::filesystem::path shipped = rt::Resources::Root();
  // The folder stands beside the profile and not in it, so emptying the profile leaves it alone.
  const std::filesystem::path assets = profile_.parent_path() / (profile_.filename().string() + "-assets");
  // Leftovers of an earlier run are removed first, since creating a link under a name that already
  // exists throws.
  std::filesystem::remove_all(assets);
  std::filesystem::create_directories(assets);
  for (const auto& entry : std::filesystem::directory_iterator(shipped))
    std::filesystem::create_symlink(entry.path(), assets / entry.path().filename());
  std::filesystem::copy_file(shipped / "Data.Root.MASTER.bin", assets / "Data.Root.tevra.bin");
  // A failed ASSERT returns from the test at once, so the clean-up sits in a destructor. It puts
  // the shipped root back before it deletes the folder that root had been replaced with.
  struct Restore {
    std::filesystem::path root, made;
    ~Restore() {
      rt::Resources::SetRoot(root);
      rt::Resources::ClearCache();
      std::filesystem::remove_all(made);
    }
  } restore{shipped, assets};
  rt::Resources::SetRoot(assets);
  // The cache is emptied after the root changes, so files already read from the shipped folder are
  // not served in place of those in the new one.
  rt::Resources::ClearCache();

  AgreeBefore();
  Enter();
  Data::Root* master = DataContainer<Data::Root>::Data();
  // Two presses go there and back. The second returns to MASTER, yet the pointer must differ from
  // the first one, as the set is loaded again and not kept aside.
  for (const char* expected : {"tevra", "MASTER"}) {
    Member()->SendMessage("OnClickDataSelector", std::any(static_cast<void*>(nullptr)));
    EXPECT_EQ(DataContainer<Data::Root>::GetPostfix(), expected);
    EXPECT_EQ(DataSelector()->Text(), std::string("Data Set : ") + expected);
    ASSERT_NE(DataContainer<Data::Root>::Data(), nullptr);
    EXPECT_NE(DataContainer<Data::Root>::Data(), master) << "reloaded";
    ASSERT_NE(DataContainer<Data::Root>::Data()->ThemeAt(0), nullptr);
    EXPECT_EQ(DataContainer<Data::Root>::Data()->ThemeAt(0)->root, DataContainer<Data::Root>::Data())
        << "initialised";
  }
}

TEST_F(Title, TheBackKeyAsksWhetherToQuit) {
  AgreeBefore();
  Enter();
  For(1);  // one back key a second
  // The key is pushed down and released, a full press, and half a second (30 frames) is left for
  // the popup to open.
  rt::Input::PushKey({rt::Key::Escape, true});
  rt::Input::PushKey({rt::Key::Escape, false});
  For(0.5);
  ASSERT_NE(Scene::CurrentPopup(), nullptr);
  EXPECT_EQ(Scene::CurrentPopup()->Name(), "QuitPopup");
}

// The flag in this notice is false: the game goes on and the message is for information. It has to
// wait, because the consent dialog is open first.
TEST_F(Title, ADamagedStoreIsToldAfterTheConsentDialog) {
  const StoreNotice notice{"The saved progress could not be read; it was put aside.", false};
  Enter(notice);
  ASSERT_NE(Scene::CurrentPopup(), nullptr);
  EXPECT_NE(Scene::CurrentPopup()->Name(), "StoreNoticePopup") << "the dialog comes first";
  AnswerConsent();
  For(1);
  rt::Object* popup = Scene::CurrentPopup();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->Name(), "StoreNoticePopup");
  EXPECT_EQ(popup->Find("Body/Message")->Get<rt::Label>()->Text(), notice.message);
  EXPECT_TRUE(popup->Find("Body/Ok/OkLabel")->ActiveSelf());
  popup->SendMessage("OnClickOk");
  For(0.5);
  EXPECT_FALSE(Scene::IsPopupOpen());
  // The same button quits when the notice's flag is true, so here it must close the popup and
  // leave the game running.
  EXPECT_FALSE(rt::Runtime::QuitRequested());
}

// With the flag true the start-up stops at the notice: no consent dialog, no Director and no
// scene. The language is still loaded for the chosen country, since the notice itself has to be
// readable.
TEST_F(Title, ARefusedSecondCopyShowsOnlyTheNoticeAndItsButtonQuits) {
  SetCountry("VN");
  Enter(StoreNotice{"Pebblo Match is already running on this profile.", true});
  rt::Object* popup = Scene::CurrentPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Name(), "StoreNoticePopup");
  EXPECT_TRUE(popup->Find("Body/Ok/QuitLabel")->ActiveSelf());
  EXPECT_EQ(popup->Find("Body/Ok/QuitLabel")->Get<rt::Label>()->Text(), "Thoát")
      << "in the player's language";
  EXPECT_EQ(Obj("1.Director"), nullptr) << "nothing of the game starts";
  EXPECT_EQ(Scene::CurrentScene(), nullptr);
  popup->SendMessage("OnClickOk");
  EXPECT_TRUE(rt::Runtime::QuitRequested());
}

}  // namespace
}  // namespace boot_test

#include "play/support/popup_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/scene/handlers.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "data/data_container.h"
#include "data/json_file_system.h"
#include "data/model.h"
#include "economy/heart_system.h"
#include "economy/pursewell_context.h"
#include "economy/wallet.h"
#include "match/engine/game_manager.h"
#include "platform/context.h"
#include "platform/native/alarm.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/services/reachability.h"
#include "runtime/store/prefs.h"
#include "runtime/text/label.h"
#include "support/framework_member.h"

namespace fs = std::filesystem;

namespace test {

namespace {

// One class serves several popups, told apart by the name of the object it sits on. Name and
// parameter are appended in the same call, so the same index in both lists describes one opening.
class PopupStandIn : public rt::Component, public IPopupWnd {
  RT_COMPONENT(PopupStandIn)
 public:
  void DoDataExchange() override {}
  void OnEnterPopup(const std::any& param) override {
    PopupTest_Opened().push_back(Obj().Name());
    PopupTest_OpenedWith().push_back(param);
  }
  void OnLeavePopup() override {}
  static std::vector<std::string>& PopupTest_Opened() {
    static std::vector<std::string> opened;
    return opened;
  }
  static std::vector<std::any>& PopupTest_OpenedWith() {
    static std::vector<std::any> with;
    return with;
  }
};

// Gives `Scene::ChangeTo("Play")` a screen to enter without running any play logic.
class ScreenProbe : public rt::Component, public IGameScene {
  RT_COMPONENT(ScreenProbe)
 public:
  void DoDataExchange() override {}
  void OnEnterScene(const std::any&) override {}
  void OnLeaveScene() override {}
};

RT_DESCRIBE(PopupStandIn, rt::Component) {
  d.Message("DoDataExchange", &PopupStandIn::DoDataExchange);
  d.Message("OnEnterPopup", &PopupStandIn::OnEnterPopup);
  d.Message("OnLeavePopup", &PopupStandIn::OnLeavePopup);
}
RT_DESCRIBE(ScreenProbe, rt::Component) {
  d.Message("DoDataExchange", &ScreenProbe::DoDataExchange);
  d.Message("OnEnterScene", &ScreenProbe::OnEnterScene);
  d.Message("OnLeaveScene", &ScreenProbe::OnLeaveScene);
}

// Writes one line per name at ten spaces, the depth of a member's children. `extra` goes in before
// the closing brace, so it must bring its own leading comma: S1 with ", components: [...]" becomes
// `- {name: S1, components: [...]}`.
std::string Kids(const std::vector<std::string>& names, const std::string& extra = "") {
  std::string out;
  for (const auto& n : names) out += "          - {name: " + n + extra + "}\n";
  return out;
}
std::string Labels(const std::vector<std::string>& names) {
  return Kids(names, ", components: [{type: Label}]");
}

// Slot(0) gives an object "Slot0" whose BoosterItem finds its parts by relative path, so each path
// in that line needs a child written below it. Children stand at 14 spaces and Count's own Text at
// 18; a shifted line would hang the part on another parent and break `./Count/Text`.
std::string Slot(int i) {
  std::string n = "Slot" + std::to_string(i);
  return "          - name: " + n +
         "\n            components:\n"
         "              - {type: BoxCollider}\n"
         "              - {type: BoosterItem, locked: ./Lock, button: ./Button, count: ./Count, plus: ./Plus,"
         " countText: ./Count/Text, upSprite: ./Icon, on: ./On, off: ./Off}\n"
         "            children:\n"
         "              - {name: Lock}\n              - {name: Button}\n              - {name: Plus}\n"
         "              - {name: On}\n              - {name: Off}\n"
         "              - {name: Icon, components: [{type: SpriteRenderer}]}\n"
         "              - name: Count\n                children:\n"
         "                  - {name: Text, components: [{type: Label}]}\n";
}

// The reference list and the child names belong together: a goal added to one must be added to the
// other.
constexpr const char* kGoals = "[./G0, ./G1, ./G2, ./G3, ./G4]";
const std::vector<std::string> kGoalKids{"G0", "G1", "G2", "G3", "G4"};

// Position in the text decides the parent: each member appended after the "PopupWnd" heading
// becomes its child until "UIOverlay" starts a new object at two spaces. `Handler` relies on this
// when it looks under "PopupWnd/".
std::string SceneText() {
  std::string s = "objects:\n  - name: GameScene\n    children:\n" +
                  FrameworkMember("Play", "{type: ScreenProbe}", 1) + "  - name: PopupWnd\n    children:\n";
  s += FrameworkMember("RibbonPopup",
                       std::string("{type: RibbonPopupHandler, missionTypeTitle: ") + kGoals + "}", 0,
                       Kids(kGoalKids));
  // Field and child names differ in places (WorldMapPlayBtn points to LobbyPlay), so renaming a
  // child means changing both the reference and the children text.
  s += FrameworkMember(
      "LevelReadyPopup",
      std::string("{type: LevelReadyPopupHandler, cam: ./cam, title: ./Title, items: [./Slot0, ./Slot1,"
                  " ./Slot2], tutorialRoot: ./Lesson, tutorial: ./Lesson/Panel, msg: ./Lesson/Panel/Msg,"
                  " itemMask: ./Lesson/Mask, hand: ./Lesson/Hand, playButton: ./Play, popupFrame: ./Frame,"
                  " adRewardBtnGroup: ./Video, missiontitleName: ./GoalName, WorldMapPlayBtn: ./LobbyPlay,"
                  " missionTypeTitle: ") +
          kGoals + "}",
      0,
      Labels({"Title", "GoalName"}) + Kids({"Play", "Frame", "Video", "LobbyPlay"}) + Kids(kGoalKids) +
          Slot(0) + Slot(1) + Slot(2) +
          "          - name: Lesson\n            children:\n"
          "              - name: Panel\n                children:\n"
          "                  - {name: Msg, components: [{type: Label}]}\n"
          "              - {name: Mask}\n              - {name: Hand}\n");
  s += FrameworkMember(
      "ContinuePopup",
      "{type: ContinuePopupHandler, title: ./Title, coin: ./Coin, timerText: ./Timer, adButton: ./Video/Ad,"
      " RewardBtnGrp: ./Video, OnlyContinueBtn: ./CoinOnly}",
      0,
      Labels({"Title", "Coin", "Timer"}) + Kids({"CoinOnly"}) +
          "          - name: Video\n            children:\n              - {name: Ad}\n");
  // The component text closes the handler's brace and starts a second list item, which puts the
  // Animator on the same object; `ClearStarAni: .` refers to that object. Each state has length 1
  // and sends its star sound at 0.5 and CoStartEffect at 0.6, both before it ends.
  s += FrameworkMember(
      "ClearPopup",
      std::string("{type: ClearPopupHandler, scoreText: ./Score, starBds: [./S1, ./S2, ./S3], particles:"
                  " [./P1], basicLevelFrame: ./Frame, ClearStarAni: ., missionTypeTitle: ") +
          kGoals +
          "}\n          - {type: Animator, states: {"
          "1Star: {length: 1, events: [[0.5, SndEffectCall_star01], [0.6, CoStartEffect]]},"
          " 2Star: {length: 1, events: [[0.5, SndEffectCall_star02], [0.6, CoStartEffect]]},"
          " 3Star: {length: 1, events: [[0.5, SndEffectCall_star03], [0.6, CoStartEffect]]}}}",
      0,
      Labels({"Score"}) + Kids({"S1", "S2", "S3"}, ", components: [{type: SpriteRenderer}]") +
          Kids({"P1", "Frame"}) + Kids(kGoalKids));
  s += FrameworkMember(
      "FailPopup",
      std::string("{type: FailPopupHandler, title: ./Title, missiontitleName: ./Name, MissionImage: ") +
          kGoals + "}",
      0, Labels({"Title", "Name"}) + Kids(kGoalKids));
  s += FrameworkMember("PausePopup", "{type: PausePopupHandler, sfx: ./Sfx, bgm: ./Bgm}", 0,
                       Kids({"Sfx", "Bgm"}, ", components: [{type: BoxCollider}, {type: UiToggle}]"));
  // These names are what `Opened` reports, so tests must spell them the same way.
  for (const char* stand : {"BuyPopup", "StorePopup", "RewardPopup", "HeartRefillPopup", "HowToPlayPopup"})
    s += FrameworkMember(stand, "{type: PopupStandIn}", 0);
  s += "  - name: UIOverlay\n    children: []\n";
  return s;
}

}  // namespace

std::vector<std::string>& PopupTest::Opened() { return PopupStandIn::PopupTest_Opened(); }
std::vector<std::any>& PopupTest::OpenedWith() { return PopupStandIn::PopupTest_OpenedWith(); }

void PopupTest::SetUp() {
  EngineTest::SetUp();
  rt::Prefs::OpenInMemory();
  Kestrune::Wallet::Reset();
  Kestrune::Context::Reset();
  Kestrune::Alarm::Reset();
  HeartSystem::ResetStatics();
  Opened().clear();
  OpenedWith().clear();
  GameManager::EquipItems(false, false, false, false);

  // The shipped assets (pictures, templates) beside a scene of our own.
  fs::path shipped = rt::Resources::Root();
  // The process id keeps test processes running side by side apart. Tests within one process share
  // the path, so leftovers are removed first; creating a link that already exists would throw.
  fs::path root = fs::temp_directory_path() / ("pebblo-popups-" + std::to_string(::getpid()));
  root_ = root.string();
  fs::remove_all(root);
  fs::create_directories(root / "scenes");
  // "scenes" is left out because the folder just made takes its place. A link keeps its target as
  // written, so the shipped root has to be an absolute path.
  for (const auto& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != "scenes") fs::create_symlink(entry.path(), root / entry.path().filename());
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the loader reads it.
  std::ofstream(root / "scenes/popups.yaml") << SceneText();
  oldRoot_ = rt::Resources::Root().string();
  rt::Resources::SetRoot(root);
  rt::Resources::ClearCache();
  rt::Sprites::LoadAtlases((root / "atlases").string(), false);
  Scene::Reset();
  KXSoundHelper::SetEnableSFX(false);

  auto set = std::make_unique<Data::Root>();
  set->gameData = std::make_unique<Data::GameData>();
  set->gameData->key = "gameData";
  auto theme = std::make_unique<Data::Theme>();
  theme->levels.emplace();
  constexpr int kLevels = 40;
  // All 40 levels exist before the first `Initialize`, which is handed the theme and so meets a
  // complete list. Keys count from 0: global level 1 has the key "themes.0.levels.0".
  for (int i = 0; i < kLevels; ++i) {
    theme->levels->push_back(std::make_unique<Data::Level>());
    theme->levels->back()->key = "themes.0.levels." + std::to_string(i);
  }
  for (int i = 0; i < kLevels; ++i) (*theme->levels)[i]->Initialize(i, theme.get());
  set->themes.emplace();
  set->themes->push_back(std::move(theme));
  Data::JsonFileSystem::SetFileSystem(std::make_shared<Data::ResourceFileSystem>());
  DataContainer<Data::Root>::Install(std::move(set));

  rt::Object* o = rt::Object::Create("Pursewell");
  // Kept inactive until the inventory is filled, so that activation finds the whole list.
  o->SetActive(false);
  auto* context = o->Add<PursewellContext>();
  context->inventoryItems = {
      {"coin", "Coins", 50, true, false},        {"heart", "Lives", 5, true, false},
      {"rainbow", "Rainbow", 0, true, false},    {"extra_move", "Moves", 0, true, false},
      {"bomb_lollipop", "Bomb", 0, true, false}, {"infinity_heart", "Minutes", 0, true, false},
      {"star", "Stars", 0, true, false},
  };
  o->SetActive(true);

  rt::Scene* scene = rt::SceneLoader::Load("popups");
  // A failure here returns from SetUp at once; gtest then skips the test body but still runs
  // TearDown, where resetting the null `videos` does nothing.
  ASSERT_NE(scene, nullptr);
  rt::Engine::SetActiveScene(*scene);
  Scene::ChangeTo("Play");
  // Steps 91 frames: 1.5 * 60 + 1.
  For(1.5);
  videos = std::make_unique<test::VideoAds>();
}

void PopupTest::TearDown() {
  videos.reset();
  Scene::Reset();
  rt::Reachability::Reset();
  GameManager::EquipItems(false, false, false, false);
  EngineTest::TearDown();
  // These statics are cleared after the base TearDown, so whatever it still runs finds the wallet
  // and level set in place.
  Kestrune::Wallet::Reset();
  Kestrune::Context::Reset();
  Kestrune::Alarm::Reset();
  HeartSystem::ResetStatics();
  DataContainer<Data::Root>::Reset();
  rt::Prefs::Close();
  rt::Resources::SetRoot(oldRoot_);
  rt::Resources::ClearCache();
  // Removes the links themselves and not what they point to, so the shipped assets stay.
  fs::remove_all(root_);
}

// Level(1) is index 0 and Level(40) index 39 of the only theme; the index is not checked.
Data::Level* PopupTest::Level(int globalIndex) {
  return (*(*DataContainer<Data::Root>::Data()->themes)[0]->levels)[globalIndex - 1].get();
}

// The callback runs when the popup closes, not within this call's opening, and it captures the
// fixture. `closes` adds up over all openings of a test.
void PopupTest::Open(const std::string& name, std::any param) {
  Scene::ShowPopup(name, std::move(param), [this](const std::any& r) {
    result = r;
    ++closes;
  });
  For(1);
}

// "PopupWnd/FailPopup/Title" is split at the first slash: the root named "PopupWnd" is asked for
// "FailPopup/Title". A path therefore needs a root and at least one name below it; an unknown root
// gives null.
rt::Object* PopupTest::Find(const std::string& path) {
  std::string head = path.substr(0, path.find('/'));
  for (rt::Object* root : rt::Engine::Roots())
    if (root->Name() == head) return root->Find(path.substr(path.find('/') + 1));
  return nullptr;
}

// The path must exist and carry a Label, since neither pointer is checked.
std::string PopupTest::Text(const std::string& path) { return Find(path)->Get<rt::Label>()->Text(); }
// Reads the object's own flag, so a hidden parent does not make this false.
bool PopupTest::Shown(const std::string& path) { return Find(path)->ActiveSelf(); }
std::string PopupTest::TopPopup() {
  rt::Object* top = Scene::CurrentPopup();
  return top ? top->Name() : "";
}
void PopupTest::SetCount(const std::string& item, int n) { Kestrune::Wallet::Get(item)->count = n; }
int PopupTest::Count(const std::string& item) { return Kestrune::Wallet::GetItemCount(item); }

}  // namespace test

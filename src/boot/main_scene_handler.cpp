#include "boot/main_scene_handler.h"

#include <map>
#include <string>

#include "app/debugger.h"
#include "app/scene/scene.h"
#include "app/singleton.h"
#include "app/sound/kx_sound_helper.h"
#include "app/sprites/device_screen.h"
#include "app/text/localization_manager.h"
#include "boot/director.h"
#include "data/data_container.h"
#include "economy/heart_system.h"
#include "economy/tln_alarm.h"
#include "meta/settings/quit_popup_handler.h"
#include "platform/consent/kx_consent.h"
#include "platform/native/native_interface.h"
#include "platform/platform.h"
#include "platform/profile.h"
#include "runtime/assets/content_names.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/services/clock.h"
#include "runtime/text/label.h"

using Debugger = Kestrune::Diagnostics::Debugger;

namespace {

constexpr const char* kClick = "button_click";
constexpr const char* kWorldMap = "WorldMapScene";
constexpr const char* kPlayScene = "PlayScene";
constexpr const char* kLoading = "Loading";
// Where the quest manager waits under "1.Director": far outside every camera.
constexpr glm::vec3 kQuestManagerPlace{5000, -300, 0};
constexpr glm::vec3 kWideTitleScale{0.8f, 0.8f, 0.8f};
constexpr float kWideFactor = 0.75f;
// The level whose clear skips the first level's direct start: the third of the first episode.
constexpr int kPassLevel = 2;

/// The first episode of the first theme of the set in play, or null.
Data::Episode* FirstEpisode() {
  Data::Root* root = DataContainer<Data::Root>::Data();
  Data::Theme* theme = root ? root->ThemeAt(0) : nullptr;
  if (!theme || !theme->episodes || theme->episodes->empty()) return nullptr;
  return (*theme->episodes)[0].get();
}

void GoToWorldMap() {
  std::map<std::string, std::any> param{{"moveType", std::string("NONE")}};
  Scene::ChangeEngineScene(kWorldMap, kWorldMap, std::move(param), kLoading);
}

rt::Object* CreateDirector() {
  rt::Object* director = rt::Object::Create(std::string(Director::kObjectName));
  director->Add<Director>();
  return director;
}

RT_CONTENT_NAMES(Scene, "MainSceneHandler", {"WorldMapScene", "PlayScene", "Loading"});
RT_CONTENT_NAMES(Template, "MainSceneHandler", {"Templates/QuestManager"});
RT_CONTENT_NAMES(Sound, "MainSceneHandler", {"button_click"});

}  // namespace

RT_DESCRIBE(MainSceneHandler, rt::Component) {
  d.Field("form", &MainSceneHandler::form_);
  d.Field("dataSelector", &MainSceneHandler::dataSelector_);
  d.Field("TitleAct", &MainSceneHandler::titleAct_);
  d.Field("Obj_QuestManager", &MainSceneHandler::questManager_);
  d.Message("DoDataExchange", &MainSceneHandler::DoDataExchange);
  d.Message("OnEnterScene", &MainSceneHandler::OnEnterScene);
  d.Message("OnLeaveScene", &MainSceneHandler::OnLeaveScene);
  d.Message("OnEscape", &MainSceneHandler::OnEscape);
  d.Message("OnClickStart", &MainSceneHandler::OnClickStart);
  d.Message("OnClickStart_Pass", &MainSceneHandler::OnClickStart_Pass);
  d.Message("OnClickDataSelector", &MainSceneHandler::OnClickDataSelector);
}
RT_CONTENT_NAMES(Popup, "MainSceneHandler", {"QuitPopup"});

std::string MainSceneHandler::LocalizationFileFor(std::string_view country) {
  if (country == "BR") return "localization_br";
  if (country == "ID") return "localization_id";
  if (country == "TH") return "localization_th";
  if (country == "VN") return "localization_vn";
  return "localization_en";
}

std::string MainSceneHandler::DataSetText(std::string_view postfix) {
  return "Data Set : " + std::string(postfix);
}

void MainSceneHandler::Awake() {
  Director::InspectPublicField(this);
  // When the terms were agreed before, the callback runs inside this call.
  rt::Ref<MainSceneHandler> self = this;
  KXConsent::Begin([self] {
    if (MainSceneHandler* handler = self.Get()) handler->OnConsentSettled();
  });
  FitToAspect();
  Director::TempGetCoinAfterGame = -1;
  Singleton<LocalizationManager>::Instance().LoadData(
      LocalizationFileFor(Kestrune::NativeInterface::GetCurrentLocaleID()));
  if (TLNAlarm::HasReceiveNotification()) TLNAlarm::RegisterDaily();
  ShowDataSelector();
}

void MainSceneHandler::FitToAspect() {
  float factor = 1;
  const rt::Camera* cam = DeviceScreen::MainCamera();
  // At creation the title's own camera (the main one) is not enabled yet.
  if (rt::Object* own = cam ? nullptr : Obj().Find("cam")) cam = own->Get<rt::Camera>();
  if (cam && cam->Aspect() > kWideAspect) {
    if (rt::Object* act = titleAct_.Get()) act->SetLocalScale(kWideTitleScale);
    factor = kWideFactor;
  }
  // The rate of the pieces is the shipped one, `PieceReSizeRate_C`, not `PieceReSizeRate`.
  Director::vPieceReSizeRate = glm::vec3(Director::PieceReSizeRate_C * factor);
  Director::vSpecialPieceReSizeRate = glm::vec3(Director::SpecialPieceReSizeRate * factor);
  Director::vJollyfishPieceReSizeRate = glm::vec3(Director::JollyfishPieceReSizeRate * factor);
}

void MainSceneHandler::ShowDataSelector() {
  const std::string postfix = DataContainer<Data::Root>::GetPostfix().value_or("");
  if (rt::Label* label = dataSelector_.Get()) {
    label->SetText(DataSetText(postfix));
    label->Obj().SetActive(Kestrune::Profile::IsEnableCheat());
  }
  rt::log::Info("dataset: {}", postfix);
}

void MainSceneHandler::OnConsentSettled() {
  // "agreed" holds only inside the EU: elsewhere the title's own quest manager is the one kept.
  const bool agreed = Kestrune::Platform::IsEU() && Kestrune::Platform::IsTOSAgreed();
  rt::Object* director = rt::Engine::FindObject(Director::kObjectName);
  if (!agreed) {
    if (director) return;
    director = CreateDirector();
    if (rt::Object* quests = questManager_.Get()) {
      quests->SetParent(director, false);
      quests->SetLocalPosition(kQuestManagerPlace);
    }
  } else if (!director) {
    director = CreateDirector();
    // The copy from the template is the run's quest manager; the title's own (the registry, the day's
    // quests and the quest kinds) would make it a duplicate that destroys itself, and would then die
    // with the title.
    if (rt::Object* own = questManager_.Get()) {
      for (rt::Component* part : own->GetAll<rt::Component>()) rt::Object::Destroy(part);
      rt::Object::Destroy(own);
    }
    if (rt::Object* copy = rt::SceneLoader::Instantiate(kQuestManagerTemplate, director))
      copy->SetLocalPosition(kQuestManagerPlace);
  }
  // Lives are wallet items: this makes the store context and its wallet first.
  if (!rt::Engine::FindObject(kHeartSystemName)) HeartSystem::CreateOnce();
  if (rt::Object* act = titleAct_.Get()) act->SetActive(true);
}

void MainSceneHandler::OnEnterScene(const std::any&) {
  if (rt::Object* form = form_.Get()) form->SetActive(true);
  if (rt::Label* label = dataSelector_.Get()) label->Obj().SetActive(false);
  // Timing lines for start-up measurements.
  rt::log::Info("MainSceneHandler.OnEnterScene : {:.3f}", rt::Clocks::RealTime());
  rt::log::Info("MainSceneHandler.OnEnterScene : {:.3f}", rt::Clocks::RealTime());
}

void MainSceneHandler::OnLeaveScene() {
  if (rt::Object* form = form_.Get()) form->SetActive(false);
}

void MainSceneHandler::OnEscape() {
  KXSoundHelper::Play(kClick);
  Scene::ShowPopup(QuitPopupHandler::kPopupName);
}

void MainSceneHandler::OnClickStart(const std::any&) {
  KXSoundHelper::Play(kClick, false, 1);
  GoToWorldMap();
}

void MainSceneHandler::OnClickStart_Pass(const std::any&) {
  KXSoundHelper::Play(kClick);
  Data::Episode* episode = FirstEpisode();
  if (!episode || episode->levels.empty()) {
    Debugger::LogError("MainSceneHandler.OnClickStart_Pass : the level set has no first episode");
    return;
  }
  const bool passed =
      static_cast<int>(episode->levels.size()) > kPassLevel && episode->levels[kPassLevel]->record().Cleared;
  if (passed) {
    GoToWorldMap();
    return;
  }
  Scene::ChangeEngineScene(kPlayScene, kPlayScene, episode->levels[0], kLoading);
}

void MainSceneHandler::OnClickDataSelector(const std::any&) {
  const std::string present = DataContainer<Data::Root>::GetPostfix().value_or("");
  const std::string_view next = present == kMasterSet ? kOtherSet : kMasterSet;
  DataContainer<Data::Root>::SetPostfix(next);
  if (!DataContainer<Data::Root>::Reload()) {
    // Reload keeps the set in play and puts its postfix back; the label stays as it is.
    Debugger::LogError("MainSceneHandler.OnClickDataSelector : the level set " + std::string(next) +
                       " could not be loaded; " + present + " stays");
    return;
  }
  if (Data::Root* root = DataContainer<Data::Root>::Data()) root->Initialize();
  if (rt::Label* label = dataSelector_.Get()) label->SetText(DataSetText(next));
}

#include "meta/overlay/world_overlay_handler.h"

#include <array>
#include <chrono>
#include <string>

#include "app/debugger.h"
#include "app/director_statics.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "app/text/text_mesh_ex.h"
#include "app/widgets/spr_ui_scroll_page.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "economy/wallet.h"
#include "meta/map/world_map_scene_handler.h"
#include "meta/quest/daily_quest_manager.h"
#include "meta/quest/daily_quest_page.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/services/clock.h"
#include "runtime/services/formats.h"
#include "runtime/store/prefs.h"
#include "runtime/text/label.h"
#include "runtime/ui/ui_item.h"

using Debugger = Kestrune::Diagnostics::Debugger;

RT_DESCRIBE(WorldOverlayHandler, rt::Component) {
  d.Field("coinCount", &WorldOverlayHandler::coinCount);
  d.Field("mainlist", &WorldOverlayHandler::mainlist);
  d.Field("contentMain", &WorldOverlayHandler::contentMain);
  d.Field("mainPage", &WorldOverlayHandler::mainPage);
  d.Field("questPage", &WorldOverlayHandler::questPage);
  d.Message("DoDataExchange", &WorldOverlayHandler::DoDataExchange);
  d.Message("OnEnterUIOveray", &WorldOverlayHandler::OnEnterUIOveray);
  d.Message("OnLeaveUIOveray", &WorldOverlayHandler::OnLeaveUIOveray);
  d.Message("SetCurrentCoin", &WorldOverlayHandler::SetCurrentCoin);
  d.Message("SetSlide", &WorldOverlayHandler::SetSlide);
  d.Message("OnClickSlide", &WorldOverlayHandler::OnClickSlide);
  d.Message("OnEscape", &WorldOverlayHandler::OnEscape);
  d.Message("UpdateQuestWarnning", &WorldOverlayHandler::UpdateQuestWarnning);
}

namespace {

constexpr const char* kClick = "button_click";
constexpr const char* kCoin = "coin";
constexpr const char* kImportantNoticePopup = "ImportantNoticePopup";
constexpr const char* kNoticeDayKey = "IMPORTANTNOTICE_TODAY";
constexpr float kCoinCountSeconds = 0.5f;
constexpr float kPageSeconds = 0.5f;
/// The popups that count the coin label up themselves when they close ("SetCurrentCoin").
constexpr std::array<const char*, 6> kCoinCountingPopups = {"DailySpinPopup",      "All3StarPopup",
                                                            "RewardAll3StarPopup", "QuestBossRewardPopup",
                                                            "StarBoxPopup",        "LevelBoxPopup"};

RT_CONTENT_NAMES(Sound, "WorldOverlayHandler", {"button_click"});

std::string CoinText(int coins) { return rt::formats::FormatGrouped(coins); }

int Coins() { return Kestrune::Wallet::GetItemCount(kCoin); }

int DayOfMonth() {
  const std::chrono::year_month_day date{
      std::chrono::floor<std::chrono::days>(rt::Clocks::LocalNow().Wall())};
  return static_cast<int>(static_cast<unsigned>(date.day()));
}

}  // namespace

int WorldOverlayHandler::PageOf(std::string_view tabName) {
  if (tabName == kTabShop || tabName == kMoreOffer) return kShopPage;
  if (tabName == kTabDailyQuest) return kDailyQuestPage;
  return kMainPage;
}

void WorldOverlayHandler::OnEnterUIOveray(const std::any&) {
  const Data::GameDataRecord* record = Economy::GameRecord();
  const int clearLevel = record ? record->CurrentClearLevel : 0;
  DirectorStatics::currentPlayedLevelIndex = clearLevel;

  walletChanged_ = Kestrune::Wallet::itemChangedCallback().Subscribe(
      [this](const Kestrune::InventoryItem& item, int delta) { OnChangedItem(item, delta); });
  if (rt::Label* label = coinCount.Get()) label->SetText(CoinText(Coins()));
  Debugger::Log("Director.currentPlayedLevelIndex ;" + std::to_string(clearLevel));

  if (DailyQuestPage* quests = questPage.Get())
    quests->OnEnterOverlay(clearLevel);
  else
    DailyQuestManager::RefreshDailyQuest();

  if (rt::Object* content = contentMain.Get()) {
    glm::vec3 p = content->LocalPosition();
    p.y = kContentMainY;
    content->SetLocalPosition(p);
    Debugger::Log("ContentMain position set -3.67f");
  }
  SetSlide(std::string(kTabMain));

  const int today = DayOfMonth();
  if (rt::Prefs::Get().GetInt(kNoticeDayKey, -1) != today) {
    if (Scene::HasPopup(kImportantNoticePopup))
      Scene::ShowPopup(kImportantNoticePopup);
    else
      rt::log::Warning("WorldOverlayHandler : \"{}\" is not in this build", kImportantNoticePopup);
  }
}

void WorldOverlayHandler::OnLeaveUIOveray() { walletChanged_ = {}; }

void WorldOverlayHandler::OnChangedItem(const Kestrune::InventoryItem&, int) {
  rt::Object* popup = Scene::CurrentPopup();
  if (!popup) return;
  for (const char* name : kCoinCountingPopups)
    if (popup->Name() == name) return;
  if (rt::Label* label = coinCount.Get()) label->SetText(CoinText(Coins()));
}

void WorldOverlayHandler::SetCurrentCoin() {
  if (rt::Label* label = coinCount.Get())
    Kestrune::TextMeshEx::IncreaseNumberWithAnimation(*label, Coins(), kCoinCountSeconds);
}

void WorldOverlayHandler::SetSlide(const std::any& tabName) {
  const auto* name = std::any_cast<std::string>(&tabName);
  ShowPage(PageOf(name ? *name : std::string()));
}

void WorldOverlayHandler::OnClickSlide(const std::any& item) {
  const auto* pressed = std::any_cast<rt::UiItem*>(&item);
  SetSlide(pressed && *pressed ? (*pressed)->Obj().Name() : std::string());
}

void WorldOverlayHandler::UpdateQuestWarnning() {
  if (DailyQuestPage* quests = questPage.Get()) quests->UpdateQuestWarnning();
}

void WorldOverlayHandler::OnEscape() {
  KXSoundHelper::Play(kClick);
  Scene::QueuePopup(kQuitPopup);
}

void WorldOverlayHandler::ShowPage(int page) {
  // The shop page comes with the shop: until then it is the main one.
  if (page == kDailyQuestPage && !questPage.Get()) page = kMainPage;
  if (page == kShopPage) {
    rt::log::Info("WorldOverlayHandler : page {} is not in this build", page);
    page = kMainPage;
  }
  if (SprUIScrollPage* list = mainlist.Get()) list->ChangePage(page, false, kPageSeconds);
  if (rt::Object* main = mainPage.Get()) main->SetActive(page == kMainPage);
  if (DailyQuestPage* quests = questPage.Get()) quests->Obj().SetActive(page == kDailyQuestPage);
}

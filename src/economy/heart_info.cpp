/*
 * Keeps the lives widget in step with the wallet. Enabling it subscribes to item changes and
 * starts a task that redraws once a second; a change of hearts restarts that task, and disabling
 * ends both. All drawing goes through `Refresh`, which reads the state from `HeartSystem` and
 * stores none of it.
 */
#include "economy/heart_info.h"

#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "economy/heart_system.h"
#include "economy/inventory_item.h"
#include "economy/wallet.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/text/label.h"

RT_DESCRIBE(HeartInfo, rt::Component) {
  d.Field("heartCount", &HeartInfo::heartCount);
  d.Field("heartTime", &HeartInfo::heartTime);
  d.Field("infinityHeart", &HeartInfo::infinityHeart);
  d.Field("refillBtn", &HeartInfo::refillBtn);
  d.Field("isChkHideFont", &HeartInfo::isChkHideFont);
  d.Message("OnClickHeartPlus", &HeartInfo::OnClickHeartPlus);
}
RT_CONTENT_NAMES(Popup, "HeartInfo", {"HeartRefillPopup"});

namespace {

constexpr double kRefreshSeconds = 1.0;

void Show(const rt::Ref<rt::Object>& o, bool on) {
  // An empty reference is skipped, so a scene can leave out parts of the widget.
  if (rt::Object* obj = o.Get()) obj->SetActive(on);
}

}  // namespace

void HeartInfo::OnEnable() {
  // The callback captures `this`, so it has to be removed in `OnDisable` before the widget can go
  // away.
  subscription_ = Kestrune::Wallet::itemChangedCallback().Subscribe(
      this, [this](const Kestrune::InventoryItem& item, int) {
        if (item.id == HeartSystem::kHeartItem) Restart();
      });
  refresh_ = StartTask(CoRefresh());
}

void HeartInfo::OnDisable() {
  Kestrune::Wallet::itemChangedCallback().Unsubscribe(subscription_);
  subscription_ = 0;
  refresh_.Stop();
}

void HeartInfo::Restart() {
  // Starting over also restarts the second: a change 0.4 s after a redraw brings the next one
  // then, and the following one a second later.
  refresh_.Stop();
  refresh_ = StartTask(CoRefresh());
}

// The widget may be enabled before the wallet is loaded, hence the wait. The loop has no end of
// its own; stopping `refresh_` ends it.
rt::Task HeartInfo::CoRefresh() {
  while (!Kestrune::Wallet::IsValid()) co_await rt::NextFrame();
  for (;;) {
    Refresh();
    co_await rt::RealSeconds(kRefreshSeconds);
  }
}

void HeartInfo::Refresh() {
  if (HeartSystem::IsInfinityHeart()) {
    if (rt::Label* count = heartCount.Get()) count->Obj().SetActive(false);
    Show(refillBtn, false);
    Show(infinityHeart, true);
  } else {
    Show(refillBtn, !HeartSystem::IsMax());
    rt::Label* count = heartCount.Get();
    if (isChkHideFont) {
      if (count) count->Obj().SetActive(false);
    } else {
      if (count) {
        count->Obj().SetActive(true);
        count->SetText(HeartSystem::GetHeartCount());
      }
      Show(infinityHeart, false);
    }
  }
  // Written in both states, unlimited or counted; `GetHeartTime` supplies the text for either.
  if (rt::Label* time = heartTime.Get()) time->SetText(HeartSystem::GetHeartTime());
}

void HeartInfo::OnClickHeartPlus() {
  KXSoundHelper::Play("button_click");
  Scene::ShowPopup(kRefillPopup);
}

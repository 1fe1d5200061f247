// The play overlay's life, its messages, the booster toggles and the cell masks.
#include "play/play_overlay_handler.h"

#include <algorithm>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "app/debugger.h"
#include "app/pool/kx_pool.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "app/task_manager.h"
#include "data/model.h"
#include "economy/game_record.h"
#include "economy/level_numbers.h"
#include "economy/popup_results.h"
#include "economy/screen_params.h"
#include "economy/wallet.h"
#include "match/board/board.h"
#include "match/board/board_panel.h"
#include "match/board/qrv_relay.h"
#include "match/board/qrv_utils.h"
#include "match/effects/word_effect.h"
#include "match/elements/creator_panels.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_enums.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission.h"
#include "match/engine/mission_collect_manager.h"
#include "match/engine/moves_and_score.h"
#include "match/engine/play_hooks.h"
#include "match/engine/special_offer_manager.h"
#include "play/item_button.h"
#include "play/item_use_manager.h"
#include "play/play_scene_handler.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/mask.h"
#include "runtime/text/label.h"
#include "runtime/ui/ui_item.h"
#include "runtime/ui/ui_toggle.h"
#include "runtime/ui/ui_toggle_group.h"

using Kestrune::Diagnostics::Debugger;

// The strings are the names by which fields are filled and messages reach this component. The
// compiler checks only the member pointers, so a changed string silently parts a field or message
// from whatever uses the old name.
RT_DESCRIBE(PlayOverlayHandler, rt::Component) {
  d.Field("cam", &PlayOverlayHandler::cam);
  d.Field("mission", &PlayOverlayHandler::mission);
  d.Field("bossMission", &PlayOverlayHandler::bossMission);
  d.Field("effects", &PlayOverlayHandler::effects);
  d.Field("boardMask", &PlayOverlayHandler::boardMask);
  d.Field("itemText", &PlayOverlayHandler::itemText);
  d.Field("itemButtons", &PlayOverlayHandler::itemButtons);
  d.Field("levelNumber", &PlayOverlayHandler::levelNumber);
  d.Field("globalLevelNumber", &PlayOverlayHandler::globalLevelNumber);
  d.Field("warningMessage", &PlayOverlayHandler::warningMessage);
  d.Field("maskRoot", &PlayOverlayHandler::maskRoot);
  d.Field("missionMask", &PlayOverlayHandler::missionMask);
  d.Field("moveRoot", &PlayOverlayHandler::moveRoot);
  d.Field("specialOfferProgress", &PlayOverlayHandler::specialOfferProgress);
  d.Field("TopMissionUI", &PlayOverlayHandler::TopMissionUI);
  d.Field("BottomBarUI", &PlayOverlayHandler::BottomBarUI);
  d.Field("boosterCharicSize", &PlayOverlayHandler::boosterCharicSize);
  d.Field("PosMoveCountObj", &PlayOverlayHandler::PosMoveCountObj);
  d.Field("ReadyBoosterEffectStartPoint", &PlayOverlayHandler::ReadyBoosterEffectStartPoint);
  d.Message("DoDataExchange", &PlayOverlayHandler::DoDataExchange);
  d.Message("OnEnterUIOveray", &PlayOverlayHandler::OnEnterUIOveray);
  d.Message("OnLeaveUIOveray", &PlayOverlayHandler::OnLeaveUIOveray);
  d.Message("OnGameReady", &PlayOverlayHandler::OnGameReady);
  d.Message("ArrangeItemButtons", &PlayOverlayHandler::ArrangeItemButtons);
  d.Message("UpdateItems", &PlayOverlayHandler::UpdateItems);
  d.Message("OnTopMissionUI", &PlayOverlayHandler::OnTopMissionUI);
  d.Message("OnBottomMissionUI", &PlayOverlayHandler::OnBottomMissionUI);
  d.Message("ShowMissionMask", &PlayOverlayHandler::ShowMissionMask);
  d.Message("CloseMissionMask", &PlayOverlayHandler::CloseMissionMask);
  d.Message("OnClickItem", &PlayOverlayHandler::OnClickItem);
  d.Message("OnClickPause", &PlayOverlayHandler::OnClickPause);
  d.Message("OnClickCoin", &PlayOverlayHandler::OnClickCoin);
  d.Message("OnClickCount", &PlayOverlayHandler::OnClickCount);
  d.Message("OnClickEdit", &PlayOverlayHandler::OnClickEdit);
  // The message name is bound to the unpacking wrapper and not to the method of the same name,
  // because a message carries one `std::any` while that method takes three arguments.
  d.Message("UpdateMaskPositionAndSize", &PlayOverlayHandler::OnUpdateMaskPositionAndSize);
}

namespace {

constexpr const char* kClick = "button_click";
constexpr const char* kTouch = "touch";
constexpr const char* kShuffleSound = "shuffle";
constexpr const char* kBuyPopup = "BuyPopup";
constexpr const char* kStorePopup = "StorePopup";
RT_CONTENT_NAMES(Popup, "PlayOverlayHandler", {"BuyPopup", "StorePopup"});
constexpr const char* kWordTemplate = "WordEffect";
/// Screens wider than this (width over height) get the smaller booster character.
constexpr float kWideAspect = 0.58f;
constexpr glm::vec3 kWideCharacterPosition{5.0f, -0.74f, 0.0f};
constexpr float kWideCharacterScale = 0.8f;
/// The button of the booster in hand stands in front of the board mask.
constexpr float kEquippedButtonZ = -10.0f;
constexpr float kShuffleSoundDelay = 0.5f;
/// Combos up to this long earn no praise.
constexpr int kPlainCombo = 3;
/// The goal-panel mask is this much larger than the panel in each axis.
constexpr float kMissionMaskGrowth = 0.5f;
/// The booster name and the warning stand just in front of the masks.
constexpr float kLabelZ = -1.0f;

// An unset reference is skipped, so callers need not check whether the overlay has the object.
void Show(const rt::Ref<rt::Object>& o, bool on) {
  if (rt::Object* obj = o.Get()) obj->SetActive(on);
}

// Switches the whole object that carries the component, not just the component.
template <class C>
void ShowOwner(const rt::Ref<C>& c, bool on) {
  if (C* comp = c.Get()) comp->Obj().SetActive(on);
}

GameManager* GM() { return QRVUtils::GM; }

// True also means that the manager exists. `OnClickItem` and `OnClickCoin` use the manager without
// a null check on the strength of this.
bool InPlay() {
  GameManager* gm = GM();
  return gm && gm->State() == QRV_GAMESTATE::PLAY;
}

// The first camera tagged "MainCamera" in depth order wins, then the first camera of any tag. With
// no camera the result is 0, which is below `kWideAspect`, so the character keeps its normal size.
float MainCameraAspect() {
  auto cameras = rt::Camera::AllByDepth();
  for (rt::Camera* c : cameras)
    if (c->Obj().Tag() == "MainCamera") return c->Aspect();
  return cameras.empty() ? 0.0f : cameras.front()->Aspect();
}

/// The cells that take no mask: nothing can be played there.
bool IsMasklessKind(const PanelDefinition* pnd) {
  // A cell without a definition counts as unplayable, which also protects the `Type()` call below.
  if (pnd == nullptr) return true;
  const rt::ComponentType& t = pnd->Type();
  // Types are compared by the address of their descriptor, so the match is exact. A new unplayable
  // panel kind must be added here, or its cells get a mask and can raise the row that places the
  // labels.
  return &t == &EmptyPanel::StaticType() || &t == &CreatorPanel::StaticType() ||
         &t == &CreatorSpiralPanel::StaticType() || &t == &CreatorPiecePanel::StaticType() ||
         &t == &InvisibleObstructionPanel::StaticType();
}

// The default is meant for 9 and up, but it would also catch 3 and below. `OnFinishCombo` filters
// those out first. A combo of 8 gives AWESOME, one of 12 gives CRAZY.
WORD_TYPE PraiseFor(int combo) {
  switch (combo) {
    case 4:
      return WORD_TYPE::GOOD;
    case 5:
      return WORD_TYPE::GREAT;
    case 6:
      return WORD_TYPE::FANTASTIC;
    case 7:
      return WORD_TYPE::PERFECT;
    case 8:
      return WORD_TYPE::AWESOME;
    default:
      return WORD_TYPE::CRAZY;
  }
}

void ShowWord(rt::Object* parent, WORD_TYPE word) {
  // When the pool yields no banner the praise is dropped without an error.
  if (auto* banner = KXPool::GetItem<WordEffect>(kWordTemplate, parent)) banner->ShowWord(word);
}

bool IsUnlocked(const Data::GameDataRecord& r, GAME_ITEM item) {
  switch (item) {
    case GAME_ITEM::HAMMER:
      return r.HammerUnlocked;
    case GAME_ITEM::HONEY_BRUSH:
      return r.HoneyBrushUnlocked;
    case GAME_ITEM::HONEY_STICK:
      return r.HoneyStickUnlocked();
    case GAME_ITEM::MAGIC_WAND:
      return r.MagicWandUnlocked();
    case GAME_ITEM::CHANGE_LOLLIPOP:
      return r.ChangeLollipopUnlocked;
    case GAME_ITEM::MYSTIC_POWDER:
      return r.MysticPowderUnlocked();
    case GAME_ITEM::NONE:
      break;
  }
  // NONE and values without a case count as locked.
  return false;
}

}  // namespace

void PlayOverlayHandler::Awake() {
  itemToggleButtons.clear();
  // An empty button still adds a null entry, so index k means the same booster in
  // `itemToggleButtons` and `itemButtons`. `RefuseToggle` walks both lists by that shared index.
  for (const auto& button : itemButtons) itemToggleButtons.emplace_back(button ? button->Toggle() : nullptr);
  Show(TopMissionUI, false);
  // The callback holds a reference and tests it at each call instead of keeping a bare `this`. If
  // the overlay is gone, the flight does not start and `onArrive` is not run.
  MissionCollectManager::MissionCollecting = [self = rt::Ref<PlayOverlayHandler>(this)](
                                                 rt::Object& icon, const std::string& slot,
                                                 Callback onArrive) {
    if (PlayOverlayHandler* o = self.Get()) o->AnimateGainMissionItem(icon, slot, std::move(onArrive));
  };
  InstallHooks();
}

void PlayOverlayHandler::OnDestroy() {
  // Everything this overlay installed goes with it, even when a reset has already emptied some of
  // the hooks: the goal flight would otherwise outlive the screen.
  MatchHooks& hooks = MatchHooks::Instance();
  // The flag is set by `InstallHooks`, so an overlay that never installed anything clears nothing
  // here.
  if (hooksOwned_) {
    hooks.equipment = {};
    hooks.onBottomMissionUI = {};
    hooks.useChangeLollipop = {};
    hooks.boardToOverlay = {};
    hooks.goalIconPosition = {};
    hooks.moveRoot = {};
    MissionCollectManager::MissionCollecting = {};
  }
  hooksOwned_ = false;
}

// Each hook tests the overlay before using it and has a neutral answer without it: NONE for the
// equipment, the unchanged position for the mapping, no value for the goal icon, null for the
// moves counter, and no action for the other two.
void PlayOverlayHandler::InstallHooks() {
  MatchHooks& hooks = MatchHooks::Instance();
  rt::Ref<PlayOverlayHandler> self(this);
  hooks.equipment = [self] { return self ? self->Equipment() : GAME_ITEM::NONE; };
  hooks.onBottomMissionUI = [self](bool visible) {
    if (PlayOverlayHandler* o = self.Get()) o->OnBottomMissionUI(visible);
  };
  hooks.useChangeLollipop = [self] {
    if (PlayOverlayHandler* o = self.Get()) o->UseChangeLollipop();
  };
  hooks.boardToOverlay = [self](glm::vec3 world) { return self ? self->BoardToOverlay(world) : world; };
  hooks.goalIconPosition = [self]() -> std::optional<glm::vec3> {
    const rt::SpriteRenderer* icon = self ? self->targetIcon.Get() : nullptr;
    // No icon set is reported as "no position", which the caller can tell apart from an icon
    // standing at the origin.
    if (!icon) return std::nullopt;
    return icon->Obj().Position();
  };
  hooks.moveRoot = [self]() -> TimeOrMove* { return self ? self->moveRoot.Get() : nullptr; };
  hooksOwned_ = true;
}

glm::vec3 PlayOverlayHandler::BoardToOverlay(glm::vec3 world) const {
  // The board's own screen draws it; a play screen started by hand has no current scene.
  rt::Object* screen = GM() ? Scene::FindSceneRoot(&GM()->Obj()) : nullptr;
  if (!screen) screen = Scene::CurrentScene();
  rt::Camera* sceneCam = screen ? Scene::GetCamera(screen) : nullptr;
  rt::Camera* overlayCam = cam.Get();
  if (!sceneCam || !overlayCam) return world;
  // Screen space is the common ground of the two cameras: the board's camera projects the point
  // onto the screen and the overlay's camera turns that screen point back into its own world. The
  // z of that result is discarded in favour of the board's.
  glm::vec3 p = overlayCam->ScreenToWorld(sceneCam->WorldToScreen(world));
  return {p.x, p.y, world.z};
}

void PlayOverlayHandler::OnDisable() {
  for (const auto& m : masks)
    if (rt::Object* o = m.Get()) KXPool::Abandon(o);
  // Clearing the list matters as much as handing the masks back: `UpdateMaskPositionAndSize`
  // abandons whatever is still listed, and would otherwise give the same objects back a second
  // time.
  masks.clear();
}

void PlayOverlayHandler::OnEnterUIOveray(const std::any&) {
  // `OnGameReady` prints this number in the level label, so the overlay must be entered before the
  // level is announced as ready.
  if (GameManager* gm = GM(); gm && gm->CurrentLevel())
    gm->CurPlayLevel = Economy::subtutoriallevel(gm->CurrentLevel()->GlobalIndex());
  // Entering twice without leaving in between would otherwise register every handler twice, and
  // one combo would show two banners.
  Unsubscribe();
  QRVRelay::OnClickPanel.Subscribe(this, [this](Point pt) { OnClickPanel(pt); });
  QRVRelay::OnClickPiece.Subscribe(this, [](Point) { KXSoundHelper::Play(kTouch); });
  QRVRelay::OnFinishCombo.Subscribe(this, [this](int32_t combo) { OnFinishCombo(combo); });
  QRVRelay::OnShuffle.Subscribe(this, [this] { OnShuffle(); });
  // The end of the game, the start of bonus time and a player's move all put the booster away
  // through `SetEquipment`, so the mask, name and buttons follow.
  QRVRelay::OnGameOver.Subscribe(this, [this](bool, int32_t, int32_t) { Unequip(); });
  QRVRelay::OnStartBonus.Subscribe(this, [this] { Unequip(); });
  QRVRelay::OnPlayerMove.Subscribe(this, [this] { Unequip(); });
  // The changed item and its amount are ignored and every button is refreshed. The wallet
  // subscription has no owner key, so it is kept in a member for `Unsubscribe` to release.
  walletSubscription_ = Kestrune::Wallet::itemChangedCallback().Subscribe(
      [this](const Kestrune::InventoryItem&, int) { UpdateItems(); });
  ShowOwner(missionMask, false);
  float aspect = MainCameraAspect();
  rt::log::Info("camera aspect :{}", aspect);
  // The comparison is strict. A 1080 by 1920 screen has 0.5625 and keeps the normal character; a 3
  // by 4 screen has 0.75 and gets the moved one at 0.8 scale.
  if (rt::Object* character = boosterCharicSize.Get(); character && aspect > kWideAspect) {
    character->SetLocalPosition(kWideCharacterPosition);
    character->SetLocalScale(glm::vec3(kWideCharacterScale, kWideCharacterScale, 1.0f));
  }
}

// Relay handlers are removed by the owner passed to `Subscribe`. A new relay subscription in
// `OnEnterUIOveray` needs its counterpart here, or it stays registered after the overlay is left.
void PlayOverlayHandler::Unsubscribe() {
  QRVRelay::OnClickPanel.UnsubscribeAll(this);
  QRVRelay::OnClickPiece.UnsubscribeAll(this);
  QRVRelay::OnFinishCombo.UnsubscribeAll(this);
  QRVRelay::OnShuffle.UnsubscribeAll(this);
  QRVRelay::OnGameOver.UnsubscribeAll(this);
  QRVRelay::OnStartBonus.UnsubscribeAll(this);
  QRVRelay::OnPlayerMove.UnsubscribeAll(this);
  walletSubscription_.Reset();
}

void PlayOverlayHandler::OnLeaveUIOveray() {
  Unsubscribe();
  // This drops a lollipop pick only while the lollipop is in hand, so the switcher is removed once
  // more without that condition.
  ResetToggleItem();
  // A pick left by a quit or restart would pair with the next level's first pick.
  ItemUseManager::RemoveColorSwitcher();
  // Both goal panels are released, whichever of them the level used.
  if (Mission* m = mission.Get()) m->DeleteEvent();
  if (Mission* m = bossMission.Get()) m->DeleteEvent();
}

void PlayOverlayHandler::OnGameReady(const std::any&) {
  GameManager* gm = GM();
  if (rt::Label* l = globalLevelNumber.Get()) l->Obj().SetActive(false);
  // Bonus time hid the bottom bar; a replay from the clear popup needs it back.
  Show(BottomBarUI, true);
  // A pick made in the last attempt must not pair with this one's.
  ItemUseManager::RemoveColorSwitcher();
  // The rules leave the start booster's moves to this effect when they placed it.
  if (gm && gm->bAddExtraMoveEffectFlag) {
    // The request moves from the manager's flag to the overlay's own, and both are cleared. One
    // placed booster thus plays the effect once, and a later replay does not repeat it.
    bAddExtraMoveEffectFlag = true;
    gm->bAddExtraMoveEffectFlag = false;
  }
  if (bAddExtraMoveEffectFlag) {
    if (rt::Object* start = ReadyBoosterEffectStartPoint.Get()) {
      // The start point is shown and put back to its local origin before the effect runs, so each
      // run begins from the same place.
      start->SetActive(true);
      start->SetLocalPosition({0, 0, 0});
    }
    PlayExtraMovesEffect();
    bAddExtraMoveEffectFlag = false;
  }
  // Without a manager or a level the ordinary layout is used. The label then reads "LEVEL 0" if
  // the manager itself is missing.
  Data::Level* level = gm ? gm->CurrentLevel() : nullptr;
  if (level && level->isBossGame) {
    if (rt::Label* l = levelNumber.Get()) l->Obj().SetActive(false);
    // The two branches mirror each other, so one goal panel is hidden whenever the other is shown.
    // Whatever one branch switches, the other must switch back, because the same overlay serves
    // replays.
    ShowOwner(mission, false);
    ShowOwner(bossMission, true);
    if (Mission* m = bossMission.Get()) m->UpdateBossMission();
  } else {
    if (rt::Label* l = levelNumber.Get()) {
      l->Obj().SetActive(true);
      l->SetText(fmt::format("LEVEL {0}", gm ? gm->CurPlayLevel : 0));
    }
    ShowOwner(mission, true);
    if (Mission* m = mission.Get()) m->UpdateMission();
    ShowOwner(bossMission, false);
  }
  if (level && level->isSpecialItemOfferGame) {
    ShowOwner(specialOfferProgress, true);
    // The gauge registers itself as `SO` once shown; until then the level's set-up could not reach it.
    if (SpecialOfferManager* gauge = specialOfferProgress.Get()) gauge->Init();
  } else {
    ShowOwner(specialOfferProgress, false);
  }
}

void PlayOverlayHandler::ArrangeItemButtons() {
  Data::GameDataRecord* record = Economy::GameRecord();
  // The shorter list sets the limit: with three kinds and five buttons, the last two keep the kind
  // and lock they had.
  for (size_t k = 0; k < GulperModeItems.size() && k < itemButtons.size(); ++k) {
    ItemButton* button = itemButtons[k].Get();
    if (!button) continue;
    // The kind is set first because both the lock test and the later count refresh read it from
    // the button.
    button->itemType = GulperModeItems[k];
    // The argument is the locked state. A missing game record locks the arranged buttons.
    button->Reset(!(record && IsUnlocked(*record, button->itemType)));
  }
  UpdateItems();
}

void PlayOverlayHandler::UpdateItems() {
  for (const auto& button : itemButtons)
    if (ItemButton* b = button.Get()) b->UpdateItem();
}

void PlayOverlayHandler::OnTopMissionUI(const std::any& visible) {
  // The pointer form of `any_cast` gives null on another type instead of throwing. An `int` 1 is
  // therefore refused and leaves the bar as it was.
  const bool* on = std::any_cast<bool>(&visible);
  Debugger::Assert(on != nullptr, "PlayOverlayHandler.OnTopMissionUI : the argument is no bool.");
  if (on) Show(TopMissionUI, *on);
}

// The `onBottomMissionUI` hook calls this with a plain `bool`, which is wrapped into the
// `std::any` on the way, so messages and the hook share one path.
void PlayOverlayHandler::OnBottomMissionUI(const std::any& visible) {
  const bool* on = std::any_cast<bool>(&visible);
  Debugger::Assert(on != nullptr, "PlayOverlayHandler.OnBottomMissionUI : the argument is no bool.");
  if (on) Show(BottomBarUI, *on);
}

void PlayOverlayHandler::ShowMissionMask() {
  rt::RectMask* mask = missionMask.Get();
  if (!mask) return;
  mask->Obj().SetActive(true);
  rt::Bounds b = Scene::GetRenderBound(mission ? &mission->Obj() : nullptr);
  // The growth is the total for each axis, a quarter unit per side. A panel of 3.0 by 1.2 gets a
  // mask of 3.5 by 1.7.
  glm::vec3 size = b.size + glm::vec3(kMissionMaskGrowth, kMissionMaskGrowth, 0.0f);
  mask->SetSize({size.x, size.y});
}

void PlayOverlayHandler::CloseMissionMask() { ShowOwner(missionMask, false); }

// Buttons -----------------------------------------------------------------------------------------------

void PlayOverlayHandler::OnClickItem(const std::any& toggleArg) {
  // `any_cast` matches the stored type exactly, so a toggle sent as a `UiItem*` and one sent as a
  // `UiToggle*` need separate tests. A `UiItem` that is no toggle ends as null.
  rt::UiToggle* toggle = nullptr;
  if (auto* item = std::any_cast<rt::UiItem*>(&toggleArg); item && *item)
    toggle = dynamic_cast<rt::UiToggle*>(*item);
  if (auto* t = std::any_cast<rt::UiToggle*>(&toggleArg); t) toggle = *t;
  Debugger::Assert(toggle != nullptr,
                   "PlayOverlayHandler.OnClickItem : " + std::string(toggle ? toggle->Obj().Name() : "?") +
                       " Toggle is null.");
  // `SetToggle` raises the flag while it switches a toggle. Without this test the change message
  // it causes would be taken for a press by the player.
  if (!toggle || settingToggles_) return;
  GameManager* gm = GM();
  // `InPlay` stands first because it proves that `gm` is not null before the board is asked.
  if (!InPlay() || !gm->IsAllBoardStable()) {
    RefuseToggle(*toggle);
    return;
  }
  ItemButton* button = toggle->Obj().Get<ItemButton>();
  if (!button || button->isLocked) return;
  const GAME_ITEM kind = button->itemType;
  // The count is checked before the toggle's state, so with none left a press opens the prompt and
  // never equips. The toggle is switched back off first, since the booster did not come into hand.
  if (Kestrune::Wallet::GetItemCount(GetItemName(kind)) <= 0) {
    SetToggle(*toggle, false);
    OpenBuyPopup(kind);
    return;
  }
  // The toggle already has its new state when the message arrives: on takes this kind in hand, off
  // puts the booster away.
  if (!toggle->IsOn()) {
    SetEquipment(GAME_ITEM::NONE);
  } else {
    SetEquipment(kind);
  }
  KXSoundHelper::Play(kTouch);
}

void PlayOverlayHandler::RefuseToggle(rt::UiToggle& toggle) {
  // The toggles show what is in hand, as before the press: off unless its booster is held.
  for (size_t k = 0; k < itemToggleButtons.size() && k < itemButtons.size(); ++k) {
    // With the hammer in hand and the brush pressed on a busy board, the hammer's toggle is set on
    // and the brush's off. With nothing in hand all of them go off.
    rt::UiToggle* t = itemToggleButtons[k].Get();
    ItemButton* b = itemButtons[k].Get();
    if (t && b) SetToggle(*t, equipment != GAME_ITEM::NONE && b->itemType == equipment);
  }
  // A toggle whose object has no `ItemButton` cannot be matched to a kind, so it is switched off
  // by itself.
  if (toggle.IsOn() && !toggle.Obj().Get<ItemButton>()) SetToggle(toggle, false);
}

void PlayOverlayHandler::OpenBuyPopup(GAME_ITEM kind) {
  GameManager* gm = GM();
  // The manager is not checked here; the caller must have passed `InPlay` first.
  gm->Pause();
  // This relies on both enums listing the boosters in the same order with the boost numbers one
  // lower: kind 3 is sent as 2. Reordering either enum alone would offer the wrong booster. NONE
  // must not be passed.
  auto boost = static_cast<BOOST_ITEM_TYPE>(static_cast<int32_t>(kind) - 1);
  // The close callback can run after the overlay or the level has gone. It therefore tests its own
  // reference and reads the global manager afresh instead of capturing `gm`. The resume does not
  // depend on the overlay still being there.
  const bool shown =
      Scene::ShowPopup(kBuyPopup, boost, [self = rt::Ref<PlayOverlayHandler>(this)](const std::any&) {
        if (PlayOverlayHandler* o = self.Get()) o->UpdateItems();
        if (GameManager* g = QRVUtils::GM) g->Resume();
      });
  // A prompt that did not open (its failed assertion names it) must not leave the level paused.
  if (!shown) gm->Resume();
}

void PlayOverlayHandler::OnClickPause(const std::any&) {
  // The click sounds even when the press is then ignored outside PLAY, unlike the coin button,
  // which stays silent.
  KXSoundHelper::Play(kClick);
  if (!InPlay()) return;
  if (rt::Object* scene = Scene::CurrentScene()) scene->SendMessage("OnEscape", {}, rt::Receiver::Optional);
}

void PlayOverlayHandler::OnClickCoin(const std::any&) {
  if (!InPlay()) return;
  KXSoundHelper::Play(kClick);
  GM()->Pause();
  const bool shown =
      Scene::ShowPopup(kStorePopup, {}, [self = rt::Ref<PlayOverlayHandler>(this)](const std::any&) {
        if (PlayOverlayHandler* o = self.Get()) o->UpdateItems();
        if (GameManager* g = QRVUtils::GM) g->Resume();
      });
  // As with the buy prompt, a store that did not open must not leave the level paused.
  if (!shown) GM()->Resume();
}

// The booster in hand -------------------------------------------------------------------------------------

void PlayOverlayHandler::SetEquipment(GAME_ITEM value) {
  // `Unequip` runs on every player move, so the usual call finds nothing in hand and must end
  // here, before it stops the hint or touches toggles.
  if (value == equipment) return;
  // The lollipop's picks belong to the lollipop in hand; put away, they are dropped.
  if (equipment == GAME_ITEM::CHANGE_LOLLIPOP) ItemUseManager::RemoveColorSwitcher();
  // The new value is stored only after the lollipop test above, which needs the old one, and
  // before the visible steps, so anything that asks `Equipment()` during them gets the new
  // booster.
  equipment = value;
  if (GameManager* gm = GM()) gm->StopSuggestPiece();
  ShowBoardMask(value != GAME_ITEM::NONE);
  if (rt::Label* l = itemText.Get()) l->SetText(GetItemLabel(value));
  // Putting away resets every button and toggle, not just those of the last booster, so the old
  // kind need not be remembered.
  if (value == GAME_ITEM::NONE) {
    for (const auto& button : itemButtons) {
      if (ItemButton* b = button.Get()) {
        glm::vec3 p = b->Obj().LocalPosition();
        b->Obj().SetLocalPosition({p.x, p.y, 0.0f});
      }
    }
    for (const auto& t : itemToggleButtons)
      if (rt::UiToggle* toggle = t.Get()) SetToggle(*toggle, false);
    return;
  }
  for (const auto& button : itemButtons) {
    ItemButton* b = button.Get();
    if (b && b->itemType == value) {
      glm::vec3 p = b->Obj().LocalPosition();
      // Only the depth changes; x and y keep the layout's values. Without the move the button
      // would not stand in front of the board mask.
      b->Obj().SetLocalPosition({p.x, p.y, kEquippedButtonZ});
      break;
    }
  }
}

// Unlike `SetEquipment`, this has no early return, so the toggles and the mask are forced off even
// when nothing was in hand. The name label, the button depths and the hint are left as they are.
void PlayOverlayHandler::ResetToggleItem() {
  if (equipment == GAME_ITEM::CHANGE_LOLLIPOP) ItemUseManager::RemoveColorSwitcher();
  equipment = GAME_ITEM::NONE;
  for (const auto& t : itemToggleButtons)
    if (rt::UiToggle* toggle = t.Get()) SetToggle(*toggle, false);
  ShowBoardMask(false);
}

// `OnClickItem` looks up the wallet count under these strings. A changed spelling would make the
// count be asked for under another id.
std::string PlayOverlayHandler::GetItemName(GAME_ITEM item) {
  switch (item) {
    case GAME_ITEM::HAMMER:
      return "hammer";
    case GAME_ITEM::HONEY_BRUSH:
      return "honey_brush";
    case GAME_ITEM::HONEY_STICK:
      return "honey_stick";
    case GAME_ITEM::MAGIC_WAND:
      return "magic_wand";
    case GAME_ITEM::CHANGE_LOLLIPOP:
      return "change_lollipop";
    case GAME_ITEM::MYSTIC_POWDER:
      return "mystic_powder";
    case GAME_ITEM::NONE:
      break;
  }
  return "";
}

std::string PlayOverlayHandler::GetItemLabel(GAME_ITEM item) {
  switch (item) {
    case GAME_ITEM::HAMMER:
      return "Hammer";
    case GAME_ITEM::HONEY_BRUSH:
      return "Honey Brush";
    case GAME_ITEM::HONEY_STICK:
      return "Honey Stick";
    case GAME_ITEM::MAGIC_WAND:
      return "Magic Wand";
    case GAME_ITEM::CHANGE_LOLLIPOP:
      return "Lollipop";
    case GAME_ITEM::MYSTIC_POWDER:
      return "Mystic Powder";
    case GAME_ITEM::NONE:
      break;
  }
  return "";
}

// The guard works because the change message comes back during `SetIsOn`. The flag is a plain bool
// and not a counter, so a nested call would drop it too early.
void PlayOverlayHandler::SetToggle(rt::UiToggle& toggle, bool on) {
  settingToggles_ = true;
  toggle.SetIsOn(on);
  settingToggles_ = false;
}

void PlayOverlayHandler::ShowBoardMask(bool visible) { Show(boardMask, visible); }

// Combos, shuffles and masks -------------------------------------------------------------------------------

void PlayOverlayHandler::OnFinishCombo(int comboCount) {
  // A combo of 3 ends here without a banner and without touching the record; 4 is the first that
  // counts. The best combo is therefore never stored below 4 by this method.
  if (comboCount <= kPlainCombo) return;
  // The record only ever rises here. A missing record skips the saving, but the banner is still
  // shown.
  if (Data::GameDataRecord* record = Economy::GameRecord(); record && record->BestCombo < comboCount)
    record->BestCombo = comboCount;
  ShowWord(effects.Get(), PraiseFor(comboCount));
}

void PlayOverlayHandler::OnShuffle() {
  ShowWord(effects.Get(), WORD_TYPE::SHUFFLE);
  // The delayed call captures nothing of the overlay, so it does not matter whether the overlay
  // still exists half a second later.
  TaskManager::DoSecondsAfter([] { KXSoundHelper::Play(kShuffleSound); }, kShuffleSoundDelay);
}

void PlayOverlayHandler::UpdateMaskPositionAndSize(glm::vec3 camPos, bool isBoardCenterFix, float fixedRate) {
  for (const auto& m : masks)
    if (rt::Object* o = m.Get()) KXPool::Abandon(o);
  // The old masks are given back before the manager is checked, so without a manager the overlay
  // ends up with no masks instead of outdated ones.
  masks.clear();
  GameManager* gm = GM();
  if (!gm) return;
  int top = -1;
  for (const auto& cell : gm->boards) {
    if (!cell || IsMasklessKind(cell->PND())) continue;
    if (rt::Object* mask = MakeMaskFor(*cell)) masks.emplace_back(mask);
    // The row counts even when the pool had no mask for the cell, so the labels are placed by the
    // board and not by the masks.
    top = std::max(top, cell->Y());
  }
  // A board without a playable cell is treated as if row 0 were the top one.
  if (top < 0) top = 0;
  // The root returns to the origin first, so a shift from an earlier call does not survive when
  // this one asks for none.
  if (rt::Object* root = maskRoot.Get()) root->SetLocalPosition({0, 0, 0});
  const float size = gm->Size();
  // Row 4 is centred at height 0, and the half row leads from a cell's centre to its upper edge.
  // With top row 8, size 1 and camera y 0 this is (8 + 0.5 - 4) * 1 = 4.5, which puts the warning
  // at 4.5 and the booster name one cell higher at 5.5.
  const float topEdge = (static_cast<float>(top) + 0.5f - 4.0f) * size - camPos.y;
  if (rt::Label* l = itemText.Get()) l->Obj().SetLocalPosition({0, topEdge + size, kLabelZ});
  if (rt::Object* w = warningMessage.Get()) w->SetLocalPosition({0, topEdge, kLabelZ});
  if (isBoardCenterFix)
    if (rt::Object* root = maskRoot.Get()) {
      glm::vec3 p = root->LocalPosition();
      // The rate replaces x and is not added to it. Moving the root carries all masks along, as
      // they are its children.
      root->SetLocalPosition({fixedRate, p.y, p.z});
    }
}

void PlayOverlayHandler::OnUpdateMaskPositionAndSize(const std::any& framing) {
  const auto* f = std::any_cast<PlaySceneHandler::MaskFraming>(&framing);
  if (!f) {
    rt::log::Error("UpdateMaskPositionAndSize wants the play scene's mask framing");
    return;
  }
  UpdateMaskPositionAndSize(f->camPos, f->isBoardCenterFix, f->fixedRate);
}

rt::Object* PlayOverlayHandler::MakeMaskFor(Board& board) {
  rt::Object* mask = KXPool::GetItem(kCellMaskTemplate, maskRoot.Get());
  if (!mask) return nullptr;
  // Without a manager the cell size falls back to 1.
  const float size = GM() ? GM()->Size() : 1.0f;
  if (auto* m = mask->Get<rt::RectMask>()) m->SetSize({size, size});
  // The cell's local position is reused under `maskRoot`, so the mask covers its cell only while
  // the root and the cell's parent line up.
  mask->SetLocalPosition(board.LocalPosition());
  return mask;
}

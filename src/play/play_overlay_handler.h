#pragma once
/// `PlayOverlayHandler`: the overlay "PlayOverlay" that lies over the board while a level is played.
///
/// It shows the level number and the goal panel (or the boss's goal panel), the booster gauge on
/// levels that have one, the moves counter, the in-play booster buttons with their counts and locks,
/// and the name of the booster in hand. It equips and unequips boosters (the one in hand is
/// `Equipment()`), sends the player to "BuyPopup" when a booster is used up and to "StorePopup" from
/// the coin button, forwards the pause button to the play screen, praises long combos, keeps one
/// mask per playable cell for the booster highlight, flies collected goal items to their slots and
/// plays the extra-moves effect of the pre-level booster. The boosters' own operations (hammer,
/// brush, stick, wand, lollipop, powder) are here too, in play_overlay_boosters.cpp.
///
/// It answers the rules' hooks of the overlay while it exists (`MatchHooks::equipment`,
/// `onBottomMissionUI`, `useChangeLollipop`, `boardToOverlay`, `goalIconPosition` (where
/// `targetIcon` stands), `moveRoot`, match/engine/play_hooks.h) and
/// installs the goal collector's flight (`MissionCollectManager::MissionCollecting`).
///
/// Presses outside PLAY or while pieces move are ignored by switching the toggle back off. A missing
/// toggle, item array, cell or drag list is a failed assertion ("PlayOverlayHandler.<Method> : ..."),
/// and the operation stops there. Main thread only.
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "app/scene/handlers.h"
#include "match/board/board_fwd.h"
#include "match/board/directions.h"
#include "match/board/game_item.h"
#include "runtime/core/component.h"
#include "runtime/core/event.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"

namespace rt {
class Camera;
class Label;
class Object;
class RectMask;
class SpriteRenderer;
class UiToggle;
}  // namespace rt
namespace Kestrune {
struct InventoryItem;
}
class Board;
class ItemButton;
class Mission;
class SpecialOfferManager;
class TimeOrMove;

class PlayOverlayHandler : public rt::Component, public IUIOverlay {
  RT_COMPONENT(PlayOverlayHandler)
 public:
  using Callback = std::function<void()>;

  static constexpr const char* kOverlayName = "PlayOverlay";
  /// The pooled mask of one playable cell.
  static constexpr const char* kCellMaskTemplate = "mask2";
  /// The kinds of the three arranged booster buttons, left to right.
  static constexpr std::array<GAME_ITEM, 3> GulperModeItems{GAME_ITEM::HAMMER, GAME_ITEM::HONEY_BRUSH,
                                                            GAME_ITEM::CHANGE_LOLLIPOP};
  /// Booster sets named for other kinds of level; nothing arranges them.
  static constexpr std::array<GAME_ITEM, 5> penguinModeItems{
      GAME_ITEM::HAMMER, GAME_ITEM::HONEY_BRUSH, GAME_ITEM::HONEY_STICK, GAME_ITEM::CHANGE_LOLLIPOP,
      GAME_ITEM::MYSTIC_POWDER};
  static constexpr std::array<GAME_ITEM, 5> backlayersModeItems{GAME_ITEM::HAMMER, GAME_ITEM::HONEY_BRUSH,
                                                                GAME_ITEM::HONEY_STICK, GAME_ITEM::MAGIC_WAND,
                                                                GAME_ITEM::CHANGE_LOLLIPOP};
  static constexpr std::array<GAME_ITEM, 5> etcModeItems{GAME_ITEM::HONEY_BRUSH, GAME_ITEM::HONEY_STICK,
                                                         GAME_ITEM::MAGIC_WAND, GAME_ITEM::CHANGE_LOLLIPOP,
                                                         GAME_ITEM::MYSTIC_POWDER};
  static constexpr std::array<GAME_ITEM, 5> bossModeItems{GAME_ITEM::HAMMER, GAME_ITEM::HONEY_BRUSH,
                                                          GAME_ITEM::HONEY_STICK, GAME_ITEM::MAGIC_WAND,
                                                          GAME_ITEM::MYSTIC_POWDER};

  // Set in the overlay ------------------------------------------------------------------------------
  /// The overlay camera; others map board positions into the overlay through it.
  rt::Ref<rt::Camera> cam;
  rt::Ref<Mission> mission;
  rt::Ref<Mission> bossMission;
  /// Parent of the praise banners.
  rt::Ref<rt::Object> effects;
  /// The dimming layer shown while a booster is in hand.
  rt::Ref<rt::Object> boardMask;
  /// The name of the booster in hand, placed one cell above the board.
  rt::Ref<rt::Label> itemText;
  /// The booster buttons; the first three are arranged by code.
  std::vector<rt::Ref<ItemButton>> itemButtons;
  /// "LEVEL n", and a second number that is always hidden.
  rt::Ref<rt::Label> levelNumber;
  rt::Ref<rt::Label> globalLevelNumber;
  /// Placed at the top edge of the board.
  rt::Ref<rt::Object> warningMessage;
  /// Parent of the cell masks.
  rt::Ref<rt::Object> maskRoot;
  /// The mask over the goal panel that a tutorial shows.
  rt::Ref<rt::RectMask> missionMask;
  rt::Ref<TimeOrMove> moveRoot;
  rt::Ref<SpecialOfferManager> specialOfferProgress;
  /// The top goal bar and the bottom bar.
  rt::Ref<rt::Object> TopMissionUI;
  rt::Ref<rt::Object> BottomBarUI;
  /// The booster character, made smaller on wide screens.
  rt::Ref<rt::Object> boosterCharicSize;
  /// Where the extra-moves effect flies to, and where it starts.
  rt::Ref<rt::Object> PosMoveCountObj;
  rt::Ref<rt::Object> ReadyBoosterEffectStartPoint;

  // Overlay contract ----------------------------------------------------------------------------------
  void DoDataExchange() override {}
  /// Shows the shown level number to the engine, subscribes the relay and the wallet, hides the goal
  /// mask and fits the booster character to the screen. The parameter is not read.
  void OnEnterUIOveray(const std::any& param) override;
  /// Unsubscribes, puts the booster back (dropping a lollipop pick) and leaves the goal panels'
  /// events.
  void OnLeaveUIOveray() override;

  // Messages ----------------------------------------------------------------------------------------
  /// The level is ready: level number or boss panel, goal panel, gauge, the bottom bar shown again,
  /// and the extra-moves effect when the pre-level booster was placed. The argument is not read.
  void OnGameReady(const std::any& levelNumber);
  /// Gives the three buttons their kinds and locks from the game record, then refreshes the counts.
  void ArrangeItemButtons();
  /// Refreshes every button's count from the wallet.
  void UpdateItems();
  /// Shows or hides the top goal bar (a `bool`).
  void OnTopMissionUI(const std::any& visible);
  /// Shows or hides the bottom bar (a `bool`).
  void OnBottomMissionUI(const std::any& visible);
  /// Shows the mask over the goal panel, sized to it; `CloseMissionMask` hides it.
  void ShowMissionMask();
  void CloseMissionMask();

  // Buttons -----------------------------------------------------------------------------------------
  /// A booster toggle (the `rt::UiItem*` of an `rt::UiToggle`): equips or unequips its kind, or opens
  /// "BuyPopup" with the game paused when none is held. Out of play or while a cell is unstable (a
  /// shuffle, a cascade) the press is refused without a sound: the toggles go back to what is in hand
  /// and the button shakes.
  void OnClickItem(const std::any& toggle);
  /// In PLAY: "OnEscape" to the play screen.
  void OnClickPause(const std::any& item);
  /// In PLAY: "StorePopup" with the game paused; its close refreshes and resumes.
  void OnClickCoin(const std::any& item);
  void OnClickCount(const std::any& item) {}
  void OnClickEdit() {}

  // The booster in hand -----------------------------------------------------------------------------
  GAME_ITEM Equipment() const { return equipment; }
  /// Puts a booster in hand (NONE: none): stops the hint, shows or hides the board mask, names it
  /// above the board and brings its button in front of the mask. Putting the lollipop away drops its
  /// pick. The same kind again does nothing.
  void SetEquipment(GAME_ITEM value);
  /// NONE without the steps of `SetEquipment`, every toggle off, the board mask hidden; drops a
  /// lollipop pick.
  void ResetToggleItem();
  /// The wallet id of a kind ("hammer", "honey_brush", ...); "" for NONE.
  static std::string GetItemName(GAME_ITEM item);
  /// The shown name of a kind ("Hammer", "Honey Brush", ...); "" for NONE.
  static std::string GetItemLabel(GAME_ITEM item);
  /// Set by the rules when the pre-level extra moves are to arrive through the overlay's effect.
  bool bAddExtraMoveEffectFlag = false;

  // The boosters (play_overlay_boosters.cpp) ---------------------------------------------------------
  /// Every cell tap in play: re-arms the plates and the boss, then uses the brush, stick or wand in
  /// hand on the cell and puts the booster away. Ignored while the hammer, lollipop or powder is in
  /// hand, on an empty-panel cell and while any cell moves.
  void OnClickPanel(Point pt);
  /// Hits the cell 1.2 s later, spends a hammer and flies the hammer from its button.
  void UseHammer(Point pt);
  /// Sweeps the row, spends a brush, plays the line effect; the column sweep that follows spends
  /// nothing. `delayTime` is not read.
  void UseHoneyBrush(Point pt, float delayTime = 0.0f);
  /// Sweeps the column and spends a honey stick.
  void UseHoneyStick(Point pt, float delayTime = 0.0f);
  /// Hits every matchable piece of the tapped piece's colour; a tap on a cell without a matchable
  /// piece spends and hits nothing.
  void UseMagicWand(Point pt, float delayTime);
  /// Hits the dragged cells in drag order and spends a powder.
  void UseMysticPowder(const std::vector<Point>& points);
  /// The lollipop's swap is done (also the rules' own two-cell swap): spends a lollipop, puts it away.
  void UseChangeLollipop();
  /// Walks from `bd` in `direction`, hitting each cell with `item` at a growing start time: empty
  /// panels and cells already in `boards` are passed over, a burst cake is hit once per sweep pair,
  /// and the walk stops before a booster-effect absorber.
  void GetBoardByDirection(std::vector<Board*>& boards, Board* bd, QRV_DIRECTION direction, float startTime,
                           float delayTime, GAME_ITEM item, std::vector<Board*>& burstCakes);

  // Goal flights, masks and looks -------------------------------------------------------------------
  /// The goal collector's flight: the icon flies from the board to the slot named `slotName` and
  /// `onComplete` runs 1.3 s after the start. A slot that the goal panel lacks gives the icon back
  /// at once without calling back. The icon is not touched once it has gone back to the pool.
  void AnimateGainMissionItem(rt::Object& icon, const std::string& slotName, Callback onComplete);
  /// Rebuilds one mask per playable cell and places the booster name and the warning above the top
  /// playable row; with `isBoardCenterFix` the masks move by `fixedRate` along x.
  void UpdateMaskPositionAndSize(glm::vec3 camPos, bool isBoardCenterFix, float fixedRate);
  /// The message "UpdateMaskPositionAndSize" from the play scene: its `PlaySceneHandler::MaskFraming`
  /// goes to `UpdateMaskPositionAndSize`; a parameter of another type is an error and moves nothing.
  void OnUpdateMaskPositionAndSize(const std::any& framing);
  /// A pooled cell mask under `maskRoot` at the cell; null when the pool has no mask template.
  rt::Object* MakeMaskFor(Board& board);
  void ShowBoardMask(bool visible);
  /// The praise of a finished combo: a banner from 4 (GOOD) up to 9 and more (CRAZY), and the best
  /// combo kept in the game record.
  void OnFinishCombo(int comboCount);
  /// The "SHUFFLE" banner, and its sound half a second later.
  void OnShuffle();
  /// A board world position mapped through the screen into the overlay camera's space (z kept);
  /// unchanged while either camera is missing.
  glm::vec3 BoardToOverlay(glm::vec3 world) const;

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Unequip() { SetEquipment(GAME_ITEM::NONE); }
  void PlayExtraMovesEffect();
  void InstallHooks();
  void Unsubscribe();
  void OpenBuyPopup(GAME_ITEM kind);
  /// The column half of a brush or stick use; `spend` takes a honey stick from the wallet.
  void SweepColumn(Point pt, bool spend);
  /// The busy board's answer to a toggle press (see `OnClickItem`).
  void RefuseToggle(rt::UiToggle& toggle);
  /// Switches a toggle without answering its change message.
  void SetToggle(rt::UiToggle& toggle, bool on);
  /// The hammer button's world position (the scene object "item_hammer").
  glm::vec3 HammerButtonPosition() const;

  GAME_ITEM equipment = GAME_ITEM::NONE;
  std::vector<rt::Ref<rt::UiToggle>> itemToggleButtons;
  /// One pooled mask per playable cell.
  std::vector<rt::Ref<rt::Object>> masks;
  rt::Ref<rt::SpriteRenderer> targetIcon;
  bool hooksOwned_ = false;
  /// Set while the overlay itself switches toggles, whose change messages come back here.
  bool settingToggles_ = false;
  rt::Event<const Kestrune::InventoryItem&, int>::Subscription walletSubscription_;
};

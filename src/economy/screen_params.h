#pragma once
/// What the play screen and the lobby hand each other when one changes to the other, and the names of
/// the popups that both open.
///
/// The lobby changes to the engine scene "PlayScene" (member "PlayScene") with the level to play as
/// its parameter, a `Data::Level*` held in the `std::any`; the popups "LevelReadyPopup",
/// "RibbonPopup" and "ContinuePopup" take the level the same way. The play screen changes back to
/// "WorldMapScene" with a `WorldMapParam`. The level set owns every level, so a pointer stays valid
/// for the whole run.
#include <any>
#include <map>
#include <string>

namespace Economy {

/// The parameter of a change to the world map: "moveType" holds a `std::string` (one of the four
/// move types below) and "currentLevel" the `Data::Level*` just played. The title enters the map with
/// "moveType" alone.
using WorldMapParam = std::map<std::string, std::any>;

inline constexpr const char* kMoveTypeKey = "moveType";
inline constexpr const char* kCurrentLevelKey = "currentLevel";

/// The move types: how the map should move to the current level. The lobby reads them and, by
/// design, shows the same thing for each.
inline constexpr const char* kMoveNone = "NONE";
inline constexpr const char* kMoveMove = "MOVE";
inline constexpr const char* kMoveReady = "READY";
inline constexpr const char* kMoveOldReady = "OLD_READY";

/// Engine scenes, their one member each, and the loading screens between them.
inline constexpr const char* kWorldMapScene = "WorldMapScene";
inline constexpr const char* kPlayScene = "PlayScene";
inline constexpr const char* kLoadingScene = "Loading";
inline constexpr const char* kPlayInLobbyLoading = "PlayInLobbyLoading";

/// Popups opened by name from both floors.
inline constexpr const char* kLevelReadyPopup = "LevelReadyPopup";
inline constexpr const char* kBuyPopup = "BuyPopup";
inline constexpr const char* kStorePopup = "StorePopup";
inline constexpr const char* kRewardPopup = "RewardPopup";
inline constexpr const char* kHavingFunPopup = "HavingFunPopup";

}  // namespace Economy

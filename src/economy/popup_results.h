#pragma once
/// The results that the popups of the play screen and the lobby hand back to whoever opened them.
///
/// A popup closes with `Scene::ClosePopup(name, result)`; its opener's close callback receives the
/// result as a `std::any` holding one of these values (the ribbon hands back nothing, an empty
/// `std::any`). An opener that receives anything else treats it as a failed assertion and goes on
/// with the first member (CLOSE, RESUME or CANCLE). Both the play screen (play/) and the lobby (meta/)
/// open these popups, so the values live here, below both.
#include <cstdint>

/// "LevelReadyPopup": the player pressed play, or left. The popup itself hands back CLOSE or PLAY;
/// DIRECT_NEXT_LEVEL_CLOSE exists for openers that tell a chained close apart.
enum class READY_RESULT : std::int32_t { CLOSE = 0, PLAY = 1, DIRECT_NEXT_LEVEL_CLOSE = 2 };

/// "ContinuePopup": the player bought a continue (for coins or a video), or declined.
enum class CONTINUE_RESULT : std::int32_t { CLOSE = 0, CONTINUE = 1 };

/// "ClearPopup": back to the map, the next level through the map, a replay, the next level at once,
/// or the thank-you chain of prompts.
enum class CLEAR_RESULT : std::int32_t {
  CLOSE = 0,
  NEXT_LEVEL = 1,
  REPLAY = 2,
  DIRECT_NEXT_LEVEL = 3,
  NEXT_THX = 4
};

/// "FailPopup": back to the map, or a replay.
enum class FAIL_RESULT : std::int32_t { CLOSE = 0, REPLAY = 1 };

/// "PausePopup": play on, start the level again, or leave it.
enum class PAUSE_RESULT : std::int32_t { RESUME = 0, RESTART = 1, QUIT = 2 };

/// "BuyPopup": nothing bought, or three of the booster bought for coins. The spelling is the game's.
enum class BUY_RESULT : std::int32_t { CANCLE = 0, BUY = 1 };

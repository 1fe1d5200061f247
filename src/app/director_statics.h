#pragma once
/// `DirectorStatics`: the app-wide values that the game screens share for the whole run.
///
/// The play screen, the world map, the popups and the piece views read and write them: the level
/// and theme just played, the stars just won, the coins to add after a game, which offer popups were
/// shown this run, the piece size rates, the highest playable level, the star-box and level-box
/// opening counts. They are plain shared state, never saved. The `Director` component (boot/)
/// derives from this class, so every floor reads the same values; the floors below boot name them
/// `DirectorStatics::...`, boot may name them `Director::...`.
///
/// The values below are those before start-up; the title and the `Director`'s creation write some
/// of them (see boot/director.h). `ResetStatics` brings them all back, for a fresh game in a test.
#include <glm/vec3.hpp>

class DirectorStatics {
 public:
  static inline bool UseForceSeed = false;
  static inline bool ExposuredRate = false;
  static inline int verScore = 0;
  static inline int TempGetCoinAfterGame = 0;
  static inline int currentPlayedLevelIndex = 0;
  static inline int currentPlayedThemeIndex = 0;
  static inline int STARBOXOPEN_COUNT = 20;
  static inline int CurrentGetStar = 0;
  static inline int LEVELBOXOPEN_COUNT = 30;
  static inline float PieceReSizeRate = 1.05f;
  static inline float SpecialPieceReSizeRate = 0.95f;
  static inline float JollyfishPieceReSizeRate = 1.9f;
  static inline glm::vec3 vPieceReSizeRate{1.05f, 1.05f, 1.05f};
  static inline glm::vec3 vSpecialPieceReSizeRate{0.95f, 0.95f, 0.95f};
  static inline glm::vec3 vJollyfishPieceReSizeRate{1.9f, 1.9f, 1.9f};
  static inline float PieceReSizeRate_C = 1.1f;
  static inline glm::vec3 vPieceReSizeRate_C{1.1f, 1.1f, 1.1f};
  static inline bool sendTokenToAttribution = false;
  static inline bool isViewDailyAD = false;
  static inline bool VisStarterPackPopup = false;
  static inline bool VisCoinPackPopup = false;
  static inline bool VisSpecialOfferPackPopup = false;
  static inline int verBeforeBset = 100;
  /// The highest level a player can play: the campaign's last level, unless a test lowers it.
  static constexpr int kDeployMaxPlayLevel = 906;
  static inline int DEPLOY_MaxPlayLevel = kDeployMaxPlayLevel;

  /// Every value back to the one above.
  static void ResetStatics() {
    UseForceSeed = false;
    ExposuredRate = false;
    verScore = 0;
    TempGetCoinAfterGame = 0;
    currentPlayedLevelIndex = 0;
    currentPlayedThemeIndex = 0;
    STARBOXOPEN_COUNT = 20;
    CurrentGetStar = 0;
    LEVELBOXOPEN_COUNT = 30;
    PieceReSizeRate = 1.05f;
    SpecialPieceReSizeRate = 0.95f;
    JollyfishPieceReSizeRate = 1.9f;
    vPieceReSizeRate = glm::vec3(1.05f);
    vSpecialPieceReSizeRate = glm::vec3(0.95f);
    vJollyfishPieceReSizeRate = glm::vec3(1.9f);
    PieceReSizeRate_C = 1.1f;
    vPieceReSizeRate_C = glm::vec3(1.1f);
    sendTokenToAttribution = false;
    isViewDailyAD = false;
    VisStarterPackPopup = false;
    VisCoinPackPopup = false;
    VisSpecialOfferPackPopup = false;
    verBeforeBset = 100;
    DEPLOY_MaxPlayLevel = kDeployMaxPlayLevel;
  }
};

#pragma once
/// `LevelItem`: one level's node on the path map, lent from the pool as "Level". It draws the
/// level's state (a ball for locked, open, cleared or hard), the symbol of its kind, the stars
/// earned, and on a boss level the boss marker, or the chest or boss marker of a level that holds
/// one. A click on it reaches the map as "OnClickLevel" with {this node, its theme, its level}.
///
/// Missing theme or level data is a failed assertion, after which the node draws what it can.
#include <array>
#include <vector>

#include "app/pool/kx_recycler.h"
#include "runtime/core/ref.h"

namespace Data {
class Level;
class Theme;
}  // namespace Data
namespace rt {
class BoxCollider;
class Label;
class Object;
class SpriteRenderer;
}  // namespace rt

class LevelItem : public KXRecycler {
  RT_COMPONENT(LevelItem)
 public:
  /// The kinds of level that a node's symbol tells apart; `bgColors` holds the symbol names in
  /// this order.
  enum class LEVEL_TYPE : int {
    BIGBOSS = 0,
    COCOA = 1,
    GOLDENCANDY = 2,
    GOLDENTICKET = 3,
    MUG = 4,
    NORMAL = 5,
    CHOCO = 6
  };
  static constexpr const char* kTemplate = "Level";

  /// Draws `level` of `theme`: stars, ball, symbol, number or boss, and whether it takes clicks
  /// (when opened, or always with the cheat on).
  void UpdateItem(Data::Theme* theme, Data::Level* level);
  /// The ball: hard, else cleared or waiting when opened, else locked.
  void SetBackground();
  /// The symbol of the level's kind, raised and white when playable, lower and tinted when locked.
  void SetSymbol();
  /// The marker of the level's boss or chest, from its first telling panel, else a line cake piece.
  void SetBoss();
  /// The tutorial's boss marker (the seventh).
  void SetTutorialBoss();
  /// The chest to the right on global level 207, to the left elsewhere.
  void SetChestPosition();
  /// Hides the boss and the chest.
  void DisableBoss();
  LEVEL_TYPE GetLevelType() const;
  /// The node's click: "OnClickLevel" to the map.
  void OnClick();

  rt::Ref<rt::SpriteRenderer> background, symbol;
  rt::Ref<rt::Label> number;
  std::vector<rt::Ref<rt::Object>> stars;
  rt::Ref<rt::Object> emptyStars, boss, chest;
  /// At least seven boss markers.
  std::vector<rt::Ref<rt::Object>> bosses;
  /// The node's place on its theme's path, 0 to 1.
  float splinePos = 0;
  rt::Ref<rt::BoxCollider> boxCollider;
  int levelNumber = 0;
  Data::Theme* theme = nullptr;
  Data::Level* level = nullptr;
  static constexpr std::array<const char*, 7> bgColors = {"bigboss", "cocoa",  "goldbar", "goldenticket",
                                                          "mug",     "normal", "choco"};

 private:
  void ShowMarker(int index);
};

#pragma once
/// The pooled views of the board elements that the cell and the panel layer drive directly: the
/// under layer ("Shaded"), belts ("Conveyor"), the paws path ("Paws"), hidden pictures ("Puzzle"),
/// the lava-cake spreader and the pancake fountain, portals, the path's goal marker
/// ("Moveroad_goal"), land ("HiddenBlockCover") and jam jars ("JamJar"). Each element's own views
/// (`ColorPie`, `CookieCutter`, `Creator`, `BossBackPanel`, plates, `TLNEmptyPanel`, the per-kind
/// piece views) are declared with the element.
#include <cstdint>
#include <string>
#include <vector>

#include "app/pool/kx_recycler.h"
#include "match/board/board_fwd.h"
#include "match/board/panel.h"
#include "runtime/anim/animator.h"
#include "runtime/core/object.h"
#include "runtime/core/ref.h"
#include "runtime/draw/sprite_renderer.h"

/// The under-layer view.
class Shaded : public KXRecycler {
  RT_COMPONENT(Shaded)
 public:
  /// Shows the layer for that life, from the glass set on puzzle levels and the cocoa set otherwise;
  /// asserts "Shaded life is error! LevelNumber : " + level unless the life is within the set.
  void SetSprite(int32_t life);

  rt::Ref<rt::SpriteRenderer> sr;
  /// Sprite names by life, for puzzle levels.
  std::vector<std::string> glassSprites;
  /// Sprite names by life, for every other level.
  std::vector<std::string> cocoaSprites;
};

class Conveyor : public KXRecycler {
  RT_COMPONENT(Conveyor)
 public:
  /// Lays the belt out from the cell's record: a straight or turning belt toward its `Out` side,
  /// or a turning plate; a record of another kind, or none, is asserted and shows nothing.
  void UpdatePanel(const CellInfoPtr& record);
  rt::Ref<rt::SpriteRenderer> sr;
  /// Shown on the cells that pass pieces through a belt portal.
  rt::Ref<rt::Object> portal;
};

/// One cell of the hero's path. Nothing scrolls a path: it only shows its way and its lights.
class Paws : public KXRecycler {
  RT_COMPONENT(Paws)
 public:
  /// Lays the path out from the cell's record, as a belt is laid out, with its lights off.
  void UpdatePanel(const CellInfoPtr& record);
  /// Whether the first light is shown; false without lights.
  bool IsLightIsOn() const;
  /// Shows or hides every light.
  void SetLightIsOn(bool on);
  rt::Ref<rt::SpriteRenderer> sr;
  std::vector<rt::Ref<rt::Object>> lights;
  /// Kept for the belt's twin; a path never scrolls.
  bool isMoving = false;
  /// The cell shows a straight stretch.
  bool IsStraight = false;
};

class Puzzle : public KXRecycler {
  RT_COMPONENT(Puzzle)
 public:
  /// Shows the picture of the record's type and hides its pop effects.
  void SetSpriteRenderer(const CellInfoPtr& info);
  /// Places and turns the picture over the cells it covers, turning about the anchor cell.
  void SetTransform(const CellInfoPtr& info);
  rt::Ref<rt::SpriteRenderer> picture;
  /// The pop effects, hidden until the picture is found.
  std::vector<rt::Ref<rt::Object>> pops;
};

/// The spreader over a lava-cake plate.
class LavaCake : public rt::Component {
  RT_COMPONENT(LavaCake)
 public:
  int32_t Durability() const { return durability_; }
  /// Stores max(0, value) and shows that step of the spreader's animation.
  void SetDurability(int32_t durability);

 private:
  int32_t durability_ = 0;
};

/// The fountain over a pancake plate, with its four pancakes.
class PancakeFountain : public rt::Component {
  RT_COMPONENT(PancakeFountain)
 public:
  /// All four pancakes shown at full size, none playing.
  void Init();
  /// The first shown pancake that is not playing, else the first.
  rt::Ref<rt::Object> GetPancake();
  /// Marks it playing, shows it and grows it from 0 over 0.3 s.
  void ShowPancake(rt::Ref<rt::Object> pancake);
  std::vector<rt::Ref<rt::Object>> pancakes;

 private:
  /// The pancakes growing back, by object.
  std::vector<rt::Ref<rt::Object>> playing_;
};

class PortalAnimation : public rt::Component {
  RT_COMPONENT(PortalAnimation)
 public:
  /// Switches the portal's animation on or off.
  bool isActivate = false;
};

/// The paths level's goal marker; plays "open" when the level is cleared.
class MoveroadGoal : public KXRecycler {
  RT_COMPONENT(MoveroadGoal)
 public:
  rt::Ref<rt::Animator> BoxAni;
};

class Land : public Panel {
  RT_COMPONENT(Land)
 public:
  /// Draws the cell's land from its land neighbours: edges, corners, one life marker per durability.
  void SetSprite(Board& bd);

  /// Edge sprites, top, bottom, left, right: each shown where that neighbour holds no land.
  std::vector<rt::Ref<rt::SpriteRenderer>> edges;
  /// Corner sprites, top-left, top-right, bottom-left, bottom-right: shown where both sides of the
  /// corner are open.
  std::vector<rt::Ref<rt::SpriteRenderer>> corners;
  /// Life markers: the first durability + 1 are shown.
  std::vector<rt::Ref<rt::Object>> lives;
};

class JamJar : public Panel {
  RT_COMPONENT(JamJar)
 public:
  using Panel::Reset;
  /// Full again (durability 3) in the given colour.
  void Reset(int32_t colorIndex);
  /// The jar's syrup, tinted by its colour.
  rt::Ref<rt::SpriteRenderer> syrup;
  int32_t Durability() const { return durability_; }
  int32_t ColorIndex() const { return colorIndex_; }

 private:
  int32_t durability_ = 0;
  int32_t colorIndex_ = -1;
};

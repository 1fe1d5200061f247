#pragma once
/// The pooled views of the board elements that the cell and the panel layer drive directly: the
/// under layer ("Shaded"), belts ("Conveyor"), the paws path ("Paws"), hidden pictures ("Puzzle"),
/// the lava-cake spreader and the pancake fountain, portals, the path's goal marker
/// ("Moveroad_goal"), land ("HiddenBlockCover") and jam jars ("JamJar"). Each element's own views
/// (`ColorPie`, `CookieCutter`, `Creator`, `BossBackPanel`, plates, `TLNEmptyPanel`, the per-kind
/// piece views) are declared with the element.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/pool/kx_recycler.h"
#include "match/board/board_fwd.h"
#include "match/board/panel.h"
#include "match/elements/element_records.h"
#include "runtime/anim/animator.h"
#include "runtime/anim/mesh_renderer.h"
#include "runtime/anim/sprite_animator.h"
#include "runtime/core/object.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"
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

/// What a belt cell and a path cell share: the surface turned to run out of the cell, the mouth
/// markers, the lights and the scrolling stripes. A template may leave out the markers and the
/// stripes.
class BeltView : public KXRecycler {
  RT_COMPONENT(BeltView)
 public:
  /// Whether the first light is shown; false without lights.
  bool IsLightIsOn() const;
  /// Shows or hides every light.
  void SetLightIsOn(bool on);
  /// A straight stretch runs its stripes for `duration` seconds; a corner or plate does nothing.
  void Move(float duration);
  /// Runs the stripes until `duration` has passed; at once when already running.
  rt::Task CoMove(float duration);

  /// The belt or plate surface.
  rt::Ref<rt::SpriteRenderer> belt;
  /// Sprite names of the straight and of the corner stretch.
  std::vector<std::string> belts;
  /// Sprite names of the turning plates by side (LEFT, DOWN, RIGHT, UP).
  std::vector<std::string> plateClockwise;
  std::vector<std::string> plateCounterclockwise;
  /// The mouth marker on each side (LEFT, DOWN, RIGHT, UP), shown on a first cell's `In` side and a
  /// last cell's `Out` side.
  std::vector<rt::Ref<rt::Object>> portals;
  /// Shown while a new piece enters.
  std::vector<rt::Ref<rt::Object>> lights;
  /// The stripes, scrolled while the belt runs.
  rt::Ref<rt::MeshRenderer> stripes;
  bool isMoving = false;
  bool IsStraight = false;

 protected:
  /// Lays the cell out from its record, the lights off, the stripes still and only its mouth
  /// marker shown; answers the degrees the view was turned. A sprite the template does not name is
  /// left as it was.
  float LayOut(const ConveyorControl::Info& info);
};

class Conveyor : public BeltView {
  RT_COMPONENT(Conveyor)
 public:
  /// Lays the belt out from the cell's record: a straight or turning belt toward its `Out` side,
  /// or a turning plate; nothing without a belt record.
  void UpdatePanel(const CellInfoPtr& record);

  /// Shown on the cells that pass pieces through a belt portal.
  rt::Ref<rt::Object> portal;
};

/// The switch's view; the template's sprites for its two states, which no rule changes.
class Switch : public rt::Component {
  RT_COMPONENT(Switch)
 public:
  std::string upSprite;
  std::string dowunSprite;
  std::vector<std::string> upSprites;
  std::vector<std::string> downSprites;
};

/// The glazer tile's pour, as a template may give it; the generic panel view plays the pour.
class Glazer : public rt::Component {
  RT_COMPONENT(Glazer)
 public:
  rt::Ref<rt::SpriteAnimator> animation;
  rt::Ref<rt::Animator> animator;
};

/// A turning plate's view. Nothing in the turn loop turns it.
class Plate : public KXRecycler {
  RT_COMPONENT(Plate)
 public:
  /// Completes the view's running tweens and turns it to -90 degrees for a clockwise plate, 90
  /// otherwise, in 0.5 s; a missing record is asserted and turns nothing.
  void RotatePanel(const CellInfoPtr& record);
};

/// One cell of the hero's path, laid out as a belt cell is. Nothing in the turn loop runs it.
class Paws : public BeltView {
  RT_COMPONENT(Paws)
 public:
  /// Lays the path out from the cell's record, as a belt is laid out; nothing without a record.
  void UpdatePanel(const CellInfoPtr& record);
};

class Puzzle : public KXRecycler {
  RT_COMPONENT(Puzzle)
 public:
  /// Shows the picture of the record's type and hides its pop effects.
  void SetSpriteRenderer(const CellInfoPtr& info);
  /// Places and turns the picture over the cells it covers, turning about the anchor cell.
  void SetTransform(const CellInfoPtr& info);
  /// The found picture's pop as it reaches its goal icon: the plain pop for the plain pictures
  /// (grown 2.3 times for the 2 x 3 one), the bomb pop for the bomb 2 x 2; the rainbow shows none.
  void TypeEffectActionPlay();
  /// The same; the goal display calls it when the picture arrives.
  void MissionTopActionRot();
  /// An endless sway: the view swells to 1.12 times its scale and back each second while it
  /// rocks 5 degrees either way.
  void ActionPlay();
  /// Rocks `go` to `angle` degrees about z and back, endlessly, 0.6 s each way.
  static rt::Tween local_ShakeRot(rt::Object& go, float angle);
  /// Lent again: the pops back at the scale they were made with.
  void Reset() override;
  rt::Ref<rt::SpriteRenderer> picture;
  /// The pop effects, hidden until the picture is found: the plain pop, then the bomb pop. Each
  /// plays through its `DefaultEffect`, when it has one.
  std::vector<rt::Ref<rt::Object>> pops;
  /// The picture handed to the pop, by type.
  std::vector<std::string> ChgSpriteTex;
  /// The type shown.
  int32_t ImgType = 0;

 private:
  /// The pops' scales as first lent, by pop.
  std::vector<glm::vec3> popScales_;
};

/// The spreader over a lava-cake plate: a candy tree that grows a step with each hit.
class LavaCake : public rt::Component {
  RT_COMPONENT(LavaCake)
 public:
  int32_t Durability() const { return durability_; }
  /// Stores max(0, value); a change shows that step (`SetSprite`).
  void SetDurability(int32_t durability);
  /// Shows step max(0, 4 - durability) ("step0" + step on the animator when there is one, else the
  /// step's picture); a step above 0 plays its sound, logs the step and shows the candy-tree effect
  /// for 1 s at `particlePos`.
  void SetSprite();
  /// Where the hit effect shows; the spreader itself when unset.
  rt::Ref<rt::Object> particlePos;
  rt::Ref<rt::Animator> StepAni;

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
  /// The pancake's place 0..3; another object asserts "PancakeFountain.GetPancakeIndex error" and
  /// answers -1.
  int32_t GetPancakeIndex(const rt::Ref<rt::Object>& pancake) const;
  std::vector<rt::Ref<rt::Object>> pancakes;
  /// By place: the pancake is growing back.
  std::array<bool, 4> isPlay{};
};

/// Spins a portal's swirl (or a creator's centre) about the viewing axis, half a turn a second.
class PortalAnimation : public rt::Component {
  RT_COMPONENT(PortalAnimation)
 public:
  /// Turns `icon` while `isActivate`.
  void Update() override;
  /// Switches the animation on or off.
  bool isActivate = true;
  /// Turns the other way.
  bool isReverse = false;
  /// The part that turns; the object itself when unset.
  rt::Ref<rt::Object> icon;
};

/// The paths level's goal marker; plays "open" when the level is cleared.
class MoveroadGoal : public KXRecycler {
  RT_COMPONENT(MoveroadGoal)
 public:
  rt::Ref<rt::Animator> BoxAni;
};

/// The land view ("HiddenBlockCover"): edges toward land neighbours, corner pieces where three land
/// cells close a corner and decorations where it is open, the gold or plain decoration, and one
/// marker per life beyond the last.
class Land : public Panel {
  RT_COMPONENT(Land)
 public:
  /// Lays the view out from `bd`'s neighbours, gold and durability.
  void SetSprite(Board& bd);
  /// One corner: with both sides land, the corner piece is shown and its decoration hidden when the
  /// diagonal cell is land too, the reverse otherwise; with either side open both are hidden.
  void SetDiagonalDeco(bool leftOrRightActived, bool topOrBottomActived, const Board* diagonalBd,
                       const rt::Ref<rt::Object>& objActiveDeco, const rt::Ref<rt::Object>& objInactiveDeco);

  /// Marker i is shown while i is below the durability.
  std::vector<rt::Ref<rt::Object>> lifes;
  rt::Ref<rt::Object> left, right, top, bottom;
  rt::Ref<rt::Object> leftTop, leftBottom, rightTop, rightBottom;
  rt::Ref<rt::Object> leftTopDeco, leftBottomDeco, rightTopDeco, rightBottomDeco;
  rt::Ref<rt::Object> goldDeco;
  rt::Ref<rt::Object> deco;
};

/// Scatters a few of the land art's decorations when enabled.
class LandDeco : public rt::Component {
  RT_COMPONENT(LandDeco)
 public:
  /// Takes the objects in random order: an object is shown when the ones left must all be shown to
  /// reach `forceActiveCount`, or by a coin toss while fewer than `maxActiveCount` are shown.
  void OnEnable() override;
  std::vector<rt::Ref<rt::Object>> decoObjs;
  int32_t maxActiveCount = 1;
  int32_t forceActiveCount = 0;
};

/// A jam jar: glass back (the panel image) and front, the syrup that rises with each swallow, and
/// the splash shown when it bursts.
class JamJar : public Panel {
  RT_COMPONENT(JamJar)
 public:
  using Panel::Reset;
  /// Whole, with no splash, full (3 to swallow), the syrup in the given colour at its lowest.
  void Reset(int32_t colorIndex);
  int32_t Durability() const { return durability_; }
  /// Stores max(0, durability); `SetSprite` shows it.
  void SetDurability(int32_t durability);
  int32_t ColorIndex() const { return colorIndex_; }
  /// The syrup's height for 0, 1 and 2 pieces swallowed (23, 40, 60 of the jar's 66); 60 beyond.
  static float GetAmount(int32_t fillLevel);
  /// The whole jar, with the syrup at the height of the pieces swallowed.
  void SetSprite();
  /// The broken jar, then the splash: the syrup bursts out and fades (0.3 s).
  void ShowBlast();

  /// The syrup, tinted by the jar's colour.
  rt::Ref<rt::SpriteRenderer> syrup;
  /// The front glass.
  rt::Ref<rt::SpriteRenderer> front;
  /// The splash, shown at the burst.
  rt::Ref<rt::SpriteRenderer> blast;

 private:
  rt::Task CoShowBlast();
  int32_t durability_ = 0;
  int32_t colorIndex_ = -1;
};

/// One shard of a bursting jar, flying to a piece of the jar's colour (pooled, "Fragments").
class Fragments : public KXRecycler {
  RT_COMPONENT(Fragments)
 public:
  /// Shows the shard of that colour.
  void SetSprite(int32_t colorIndex);
  rt::Ref<rt::SpriteRenderer> sprite;
};

#pragma once
/// `TutorialOverlayHandler`: the handler of the play screen's overlay "TutorialOverlay", which runs
/// one scripted tutorial at a time on the level's real board.
///
/// The play screen asks `GetAvailable(stage, step)` at each level start and, for an id, calls
/// `Activate(id)`: the overlay opens, and on entering runs the script of that id (tutorial_script.h)
/// as a task of its own. A script is a list of phases. A phase dims the screen, cuts holes over a
/// few cells or over one screen object, outlines them, shows its text, may mime the move with the
/// hand, and waits until it is answered: a move of its movable cells, a tap on its target, or a
/// button. Only the holes and the dialog's buttons take touches; only the holes of movable cells
/// carry the cell's touch tracker, so the only move possible is the taught one. The script ends by
/// closing the overlay, which stops every task it started; the skip button, the back key and
/// leaving the level close it the same way, at any point of any phase.
///
/// The overlay shares the board container's frame, shifted far from it in the world as the play
/// overlay is, so that no other camera sees it: a cell's local position is a hole's local position,
/// and its camera stands where the play screen framed the board (`camPos`), on a layer of its own. Activating
/// while a tutorial is still open closes that one first, so two scripts never run.
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/scene/handlers.h"
#include "app/tools/point.h"
#include "runtime/core/component.h"
#include "runtime/core/event.h"
#include "runtime/core/ref.h"
#include "runtime/text/fonts.h"
#include "runtime/tween/tween.h"
#include "tutorial/tutorial_condition.h"

class DashBound;
class GameManager;
class Board;
struct TutorialScript;
struct TutorialPhaseRow;
struct TutorialRewardGift;
namespace rt {
class Camera;
class Label;
class UiItem;
struct Bounds;
}  // namespace rt

class TutorialOverlayHandler : public rt::Component, public IUIOverlay {
  RT_COMPONENT(TutorialOverlayHandler)
 public:
  static constexpr float FADESEC = 0.3f;
  static constexpr const char* kOverlayName = "TutorialOverlay";

  /// One phase of a script, made for one run.
  struct Phase {
    std::vector<KXCommon::Point> blks;
    std::optional<std::vector<int>> movableBlks;
    std::vector<rt::Ref<rt::Object>> focusObj;
    std::vector<rt::Ref<rt::Object>> masks;
    int pivot = 0;
    bool isTouchOnTarget = false;
    std::string text;
    glm::vec3 textOffset{0.0f};
    bool done = false;
    std::function<void()> onEnter;
    int dir = 0;
  };

  // Template references.
  rt::Ref<rt::Object> form, hand, board, nextBtn, skipBtn, doneBtn, curtain, buttons, contents, cam;
  rt::Ref<rt::Object> missionTarget, bossMissionTarget, NormalForm, contents_Normal;
  rt::Ref<DashBound> bound;
  rt::Ref<rt::Label> msg, contentsMSG;
  /// The face the dialog texts take in the countries whose texts read better in it ("BR", "ID",
  /// "TH", "VN"): the Thai font, which has their letters and Thai's.
  rt::FontFace chgMatTexture_All = rt::FontFace::Thai;

  // Shared by all code.
  /// Where the play screen framed the board (its camera's board-centred local position).
  static inline glm::vec3 camPos{0.0f};
  static inline std::optional<TutorialCondition> currentCond;
  static inline float bottomLine = 0.0f;
  static inline float dlgBound = 0.0f;
  static inline rt::Ref<TutorialOverlayHandler> instance;

  /// The id of the first row of the table in use that passes for (stage, step), or none.
  static std::optional<std::string> GetAvailable(int stage, int step);
  /// Shows the overlay for the row with that id and marks it seen; an unknown id does nothing.
  static void Activate(const std::string& condId);
  /// Closes the overlay when one is open; else nothing.
  static void Deactivate();
  /// The current phase's one spotlighted cell, when it spotlights exactly one.
  static std::optional<KXCommon::Point> SpotlightCell();
  /// Forgets the statics (a test's fresh game).
  static void ResetStatics();

  std::optional<std::string> GetActiveTutorialId() const;
  /// World y of the bottom of the screen plus the banner and `offsetMilli` millimetres, for the
  /// camera that renders `go`; 0 (after a failed assertion) with no object or camera.
  float GetBannerPositionYInWorld(rt::Object* go, float offsetMilli) const;

  void DoDataExchange() override {}
  void OnEnterUIOveray(const std::any& param) override;
  void OnLeaveUIOveray() override;
  void OnEscape();
  void OnClickSkip();
  void OnClickAny();
  void OnClickTarget(rt::UiItem* item);
  void OnPlayerMove();
  void OnBoardStable();

  // What scripts are made of.
  rt::Task TutorialEnter();
  rt::Task TutorialExit();
  rt::Task WaitForStable();
  rt::Task CoProcessPhase(std::shared_ptr<Phase> p);
  /// Shows `p` and makes it current; the overlay keeps it until `PhaseExit`.
  void PhaseEnter(const std::shared_ptr<Phase>& p);
  void PhaseExit(Phase& p);
  Phase MakeExplicitBlockPhase(const std::vector<int>& pts, int pivot, int dir, std::string txt,
                               glm::vec3 txtOffset);
  Phase MakePhase(const std::vector<rt::Object*>& focus, int pivot, bool targeted, std::string txt,
                  glm::vec3 txtOffset);
  void SetButton(bool activeSkip, bool activeNext, bool activeDone, float butonPosY, float offsetX);
  void NotPosSetButton(bool activeSkip, bool activeNext, bool activeDone);
  rt::Object* MakeMaskFor(Board& cell, bool touch);
  rt::Object* MakeMaskFor(const rt::Bounds& rect, bool touch);
  static std::vector<int> MakePointRange(int xfrom, int xto, int yfrom, int yto);
  /// Runs a script of data: its phases in the shape of its kind, then closes the overlay.
  rt::Task CoRunScript(const TutorialScript* script);

  const Phase* Current() const { return current_.get(); }
  bool IsStable() const { return isStable_; }

  /// The overlay's own layer, on which its camera alone draws.
  static constexpr int kLayer = 29;

 protected:
  void Awake() override;

 private:
  void LayOut();
  void PlaceCamera();
  void StartHand(Phase& p);
  Phase MakeRowPhase(const TutorialPhaseRow& row);
  /// A spotlighted object by name; "missionTarget" and "bossMissionTarget" are the play overlay's
  /// goal panels.
  rt::Object* FocusObject(const std::string& name);
  /// The render bounds of the objects, grown for the outline, in the overlay's frame.
  rt::Bounds SpotlightRect(const std::vector<rt::Ref<rt::Object>>& objects) const;
  /// The button bar and the dialog font a phase row asks for.
  void ShowPhaseBar(const TutorialPhaseRow& row);
  void ShowMessage(const TutorialScript& script);
  void OpenReward(const TutorialRewardGift& gift);
  /// Spotlights the goal panel beside a phase (a hole without touch, and the play overlay's mask),
  /// or takes both away.
  void ShowGoalPanelMask(bool on);
  static GameManager* GM();

  std::shared_ptr<Phase> current_;
  rt::Ref<rt::Object> goalHole_;
  rt::Tween seq_;
  bool isStable_ = true;
  bool laidOut_ = false;
  rt::Event<>::Subscription moveSub_, stableSub_;
};

// The phases of a tutorial: how one is made, shown, answered and removed, and the shared shapes
// that run a script of data.
#include <algorithm>

#include "app/debugger.h"
#include "app/scene/scene.h"
#include "app/singleton.h"
#include "app/sound/kx_sound_helper.h"
#include "app/text/localization_manager.h"
#include "app/tools/bound_mesh.h"
#include "app/tools/scene_object_ext2.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "economy/reward_item.h"
#include "economy/wallet.h"
#include "match/board/board.h"
#include "match/board/touch_trackers.h"
#include "match/effects/dash_bound.h"
#include "match/engine/game_manager.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/mask.h"
#include "runtime/input/collider.h"
#include "runtime/text/label.h"
#include "runtime/ui/ui_item.h"
#include "tutorial/tutorial_overlay_handler.h"
#include "tutorial/tutorial_script.h"

using Kestrune::Diagnostics::Debugger;
namespace ext2 = KXCommon::SceneObjectExt2;

namespace {

// One duration serves the curtain, dialog, outline and label fades, and CoProcessPhase waits the
// same time after an exit, so a longer fade here must stay matched to that wait.
constexpr float kFade = TutorialOverlayHandler::FADESEC;
constexpr float kCurtainAlpha = 0.65f;
constexpr float kDialogZ = 1.9f;
constexpr float kDialogAway = 20.0f;
constexpr float kElasticAmplitude = 0.8f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kHoleZ = 1.2f;
constexpr float kHandZ = -1.0f;
constexpr float kHandObjectZ = -35.0f;
constexpr float kBoundObjectZ = -30.0f;
constexpr float kHandSlide = 1.0f;
constexpr float kHandPause = 0.5f;
constexpr float kWiggle = 0.2f;
constexpr float kWiggleHalf = 0.5f;
constexpr float kHandBob = 0.2f;
constexpr float kBarZ = 10.0f;
constexpr float kBarZFixed = 12.8f;
// Added to the full width and height, so the outline stands 0.25 beyond the object on each side.
constexpr float kBoundsGrowth = 0.5f;
constexpr float kHoleGrowth = 0.1f;
constexpr float kHoleInset = 0.02f;
constexpr float kBoosterGrantDelay = 0.2f;
constexpr int kBoosterGift = 2;
constexpr const char* kGiftReason = "tutorial";
constexpr float kMessageFont = 6.0f;
constexpr const char* kRewardPopup = "RewardPopup";
constexpr const char* kGoalPanel = "missionTarget";
constexpr const char* kBossGoalPanel = "bossMissionTarget";
constexpr const char* kGoalPanelPath = "PlayOverlay/TopMissionUI/Mission";
constexpr const char* kBossGoalPanelPath = "PlayOverlay/TopMissionUI/BossMission";

void Show(const rt::Ref<rt::Object>& o, bool on) {
  if (rt::Object* obj = o.Get()) obj->SetActive(on);
}

// Activates the object before fading it, so callers may pass something hidden. Null is accepted,
// which lets template references stay unset.
void FadeTo(rt::Object* o, float alpha) {
  if (!o) return;
  o->SetActive(true);
  ext2::FadeIn(*o, kFade, alpha);
}

// An object that is already hidden, itself or through a parent, is left alone, so no fade starts
// on it.
void FadeAway(rt::Object* o) {
  if (o && o->ActiveInHierarchy()) ext2::FadeOut(*o, kFade, false);
}

// Gives null for an unset label, which FadeTo and FadeAway both accept.
rt::Object* LabelObject(const rt::Ref<rt::Label>& l) { return l ? &l.Get()->Obj() : nullptr; }

std::string Text(const std::string& key) { return Singleton<LocalizationManager>::Instance().GetString(key); }

// For a literal row, textKey holds the text to show and not a localization key.
std::string RowText(const TutorialPhaseRow& row) { return row.literal ? row.textKey : Text(row.textKey); }

// The hole becomes a child of the overlay object, and its click goes back to that parent as
// OnClickTarget. It must be on kLayer, the layer the overlay's camera draws.
rt::Object* HoleObject(rt::Object& parent, glm::vec2 size, bool clickable, bool collider) {
  rt::Object* hole = rt::Object::Create("hole", &parent);
  hole->SetLayer(TutorialOverlayHandler::kLayer);
  hole->Add<rt::HoleMask>()->SetSize(size);
  if (collider) hole->Add<rt::BoxCollider>()->SetSize(size);
  if (clickable) {
    auto* item = hole->Add<rt::UiItem>();
    item->SetMessageTarget(&parent);
    item->SetClickMessage("OnClickTarget");
  }
  return hole;
}

// Sets the unlock flag in the saved game record. With no record nothing happens, and an unknown
// name logs a warning and returns before the save.
void UnlockBooster(const std::string& which) {
  Data::GameDataRecord* record = Economy::GameRecord();
  if (!record) return;
  if (which == "hammer")
    record->HammerUnlocked = true;
  else if (which == "honey_brush")
    record->HoneyBrushUnlocked = true;
  else if (which == "change_lollipop")
    record->ChangeLollipopUnlocked = true;
  else
    rt::log::Warning("TutorialOverlayHandler: no booster \"{}\" to unlock", which);
  Economy::SaveGameRecord();
}

}  // namespace

// Tasks --------------------------------------------------------------------------------------------------

rt::Task TutorialOverlayHandler::TutorialEnter() {
  // Hides whatever the template or an earlier script left showing, then holds the script until the
  // board is at rest, so that the first phase does not spotlight moving cells.
  Show(hand, false);
  Show(buttons, false);
  Show(contents, false);
  co_await rt::Seconds(0.0f);
  co_await WaitForStable();
}

rt::Task TutorialOverlayHandler::TutorialExit() {
  co_await rt::Seconds(0.0f);
  Scene::CloseOverlay(kOverlayName);
}

// Polls the flag and gives control back between looks. When the board is already stable it returns
// without waiting.
rt::Task TutorialOverlayHandler::WaitForStable() {
  while (!isStable_) co_await rt::Seconds(0.0f);
}

// Runs one phase from showing to removal. The pointer is taken by value so that the task itself
// keeps the phase alive while it is suspended. The wait ends when the phase is marked done, or
// when current_ no longer points to it.
rt::Task TutorialOverlayHandler::CoProcessPhase(std::shared_ptr<Phase> p) {
  PhaseEnter(p);
  while (!p->done && current_ == p) co_await rt::Seconds(0.0f);
  PhaseExit(*p);
  // Lets the fades of PhaseExit finish before the caller shows the next phase on the same curtain
  // and dialog. The wait after it covers the board movement that the taught move sets off.
  co_await rt::Seconds(FADESEC);
  co_await WaitForStable();
}

// Making phases ------------------------------------------------------------------------------------------

TutorialOverlayHandler::Phase TutorialOverlayHandler::MakeExplicitBlockPhase(const std::vector<int>& pts,
                                                                             int pivot, int dir,
                                                                             std::string txt,
                                                                             glm::vec3 txtOffset) {
  // Reads pts as a flat list of x, y pairs: {3, 4, 3, 5} gives the cells (3,4) and (3,5).
  // movableBlks stays unset, which PhaseEnter takes to mean that each cell can be moved.
  Phase p;
  Debugger::Assert(pts.size() % 2 == 0, "TutorialOverlayHandler.MakeExplicitBlockPhase : odd point list");
  // Testing i + 1 keeps the loop inside the list even when its length is odd; the last lone value
  // is then dropped.
  for (std::size_t i = 0; i + 1 < pts.size(); i += 2) p.blks.push_back({pts[i], pts[i + 1]});
  p.pivot = pivot;
  p.dir = dir;
  p.text = std::move(txt);
  p.textOffset = txtOffset;
  p.isTouchOnTarget = true;
  return p;
}

// Makes a phase over screen objects, with blks left empty so that PhaseEnter takes its focus
// branch. An empty focus list gives a phase with a dialog and curtain but no hole.
TutorialOverlayHandler::Phase TutorialOverlayHandler::MakePhase(const std::vector<rt::Object*>& focus,
                                                                int pivot, bool targeted, std::string txt,
                                                                glm::vec3 txtOffset) {
  Phase p;
  for (rt::Object* o : focus) p.focusObj.emplace_back(o);
  p.pivot = pivot;
  p.isTouchOnTarget = targeted;
  p.text = std::move(txt);
  p.textOffset = txtOffset;
  return p;
}

// Both ends are included and x is the outer loop: (2, 3, 5, 6) gives 2,5, 2,6, 3,5, 3,6, the flat
// form MakeExplicitBlockPhase reads. A range whose end is below its start gives an empty list.
std::vector<int> TutorialOverlayHandler::MakePointRange(int xfrom, int xto, int yfrom, int yto) {
  std::vector<int> out;
  for (int x = xfrom; x <= xto; ++x)
    for (int y = yfrom; y <= yto; ++y) {
      out.push_back(x);
      out.push_back(y);
    }
  return out;
}

void TutorialOverlayHandler::SetButton(bool activeSkip, bool activeNext, bool activeDone, float butonPosY,
                                       float offsetX) {
  // Skip and Done share one x offset, while Next keeps the place it has in the template.
  for (rt::Object* b : {skipBtn.Get(), doneBtn.Get()})
    if (b) {
      glm::vec3 p = b->LocalPosition();
      b->SetLocalPosition({offsetX, p.y, p.z});
    }
  if (rt::Object* bar = buttons.Get()) {
    glm::vec3 p = bar->LocalPosition();
    bar->SetLocalPosition({p.x, butonPosY, kBarZ});
    bar->SetActive(true);
  }
  Show(skipBtn, activeSkip);
  Show(nextBtn, activeNext);
  Show(doneBtn, activeDone);
}

// Leaves the bar and buttons where they last stood in x and y, and changes only the bar's depth.
// After a SetButton call that means the position set there.
void TutorialOverlayHandler::NotPosSetButton(bool activeSkip, bool activeNext, bool activeDone) {
  if (rt::Object* bar = buttons.Get()) {
    glm::vec3 p = bar->LocalPosition();
    bar->SetLocalPosition({p.x, p.y, kBarZFixed});
    bar->SetActive(true);
  }
  Show(skipBtn, activeSkip);
  Show(nextBtn, activeNext);
  Show(doneBtn, activeDone);
}

// Showing and removing ---------------------------------------------------------------------------------

void TutorialOverlayHandler::PhaseEnter(const std::shared_ptr<Phase>& shown) {
  Debugger::Assert(shown != nullptr, "TutorialOverlayHandler.PhaseEnter : phase is null");
  if (!shown) return;
  Phase& p = *shown;
  FadeTo(contents.Get(), 1.0f);
  // Set before the holes exist, so Current() already answers for this phase while the rest of it
  // is built and when onEnter runs.
  current_ = shown;
  FadeTo(curtain.Get(), kCurtainAlpha);
  if (rt::Label* l = msg.Get()) l->SetText(p.text);
  if (rt::Object* dlg = board.Get()) {
    const glm::vec3 to{0.0f, p.textOffset.y, kDialogZ};
    dlg->SetLocalPosition(to);
    dlg->SetActive(true);
    // The dialog flies in from the side its target lies on: a textOffset.y of 3 starts it at y 20,
    // while -3 or exactly 0 starts it at -20. The jump must come before MoveLocal, which animates
    // from the current position.
    dlg->SetLocalPosition({0.0f, to.y > 0.0f ? kDialogAway : -kDialogAway, -1.0f});
    dlg->MoveLocal(to, kFade).SetEase(rt::Ease::OutElastic, kElasticAmplitude, kElasticPeriod);
  }
  FadeTo(LabelObject(msg), 1.0f);
  p.masks.clear();
  GameManager* gm = GM();
  // Cells take precedence: a phase with both cells and focus objects shows only the cells.
  if (!p.blks.empty()) {
    if (DashBound* b = bound.Get()) {
      rt::Object& bo = b->Obj();
      // The outline is built in cell units from the board's first cell, where the board's own
      // outline stands; without one, from that cell itself.
      glm::vec3 at{0.0f};
      if (gm && gm->bound)
        at = gm->bound.Get()->Obj().LocalPosition();
      else if (Board* first = gm ? gm->Item(0, 0) : nullptr)
        at = first->LocalPosition();
      bo.SetLocalPosition({at.x, at.y, 0.0f});
      // Scales the cell-unit outline to the board's real cell size, so the outline and the holes,
      // which use the same Size(), cover the same squares.
      b->blockScale = gm ? gm->Size() : 1.0f;
      b->SetBlockPositions(p.blks);
      b->AnimateTex();
      bo.SetLocalScale({1, 1, 1});
      FadeTo(&bo, 1.0f);
    }
    // Holes are added in the order of blks. StartHand uses the pivot as an index into masks, so
    // that order has to be kept.
    for (std::size_t i = 0; i < p.blks.size(); ++i) {
      Board* cell = gm ? gm->Item(p.blks[i]) : nullptr;
      // movableBlks holds indices into blks, not coordinates: {0, 2} makes the first and third
      // cells movable. Unset means all of them, an empty list means none.
      const bool touch =
          !p.movableBlks || std::ranges::find(*p.movableBlks, static_cast<int>(i)) != p.movableBlks->end();
      Debugger::Assert(cell != nullptr, "TutorialOverlayHandler.MakeMaskFor : board is null");
      if (cell)
        if (rt::Object* hole = MakeMaskFor(*cell, touch)) p.masks.emplace_back(hole);
    }
    // Has to follow the loop above, because the hand starts at the position of a hole made there.
    // A dir of 0 shows no hand.
    if (p.isTouchOnTarget && p.dir != 0) StartHand(p);
  } else if (!p.focusObj.empty()) {
    if (DashBound* b = bound.Get()) {
      b->Obj().SetLocalPosition({0.0f, 0.0f, kBoundObjectZ});
      b->Obj().SetLocalScale({1, 1, 1});
    }
    // The rectangle is already in the overlay's frame, so the outline, hole and hand below can use
    // it as local coordinates.
    rt::Bounds rect = SpotlightRect(p.focusObj);
    if (DashBound* b = bound.Get()) {
      const glm::vec3 lo = rect.Min();
      // The outline takes the lower left corner and the size, before the hole's own growth is
      // added.
      b->SetRect({lo.x, lo.y, rect.size.x, rect.size.y});
      b->AnimateTex();
    }
    // Makes the hole slightly larger than the outline. An object 2.0 wide gets an outline 2.5 wide
    // and a touch area of 2.6, and the visible hole is 2.58 after MakeMaskFor's inset.
    rect.size += glm::vec3(kHoleGrowth, kHoleGrowth, 0.0f);
    if (rt::Object* hole = MakeMaskFor(rect, p.isTouchOnTarget)) p.masks.emplace_back(hole);
    if (p.isTouchOnTarget)
      if (rt::Object* h = hand.Get()) {
        // Places the hand halfway between the centre and the lower edge: with the centre at y 4
        // and a height of 2.6, the edge is at 2.7 and the hand at 3.35.
        h->SetLocalPosition({rect.center.x, (rect.center.y + rect.Min().y) * 0.5f, kHandObjectZ});
        glm::vec3 lp = h->LocalPosition();
        FadeTo(h, 1.0f);
        seq_.Kill();
        // Bobs up 0.2 and back, 0.3 seconds each way, without end. seq_ keeps the tween so that
        // PhaseExit can stop it.
        seq_ = h->MoveLocal({lp.x, lp.y + kHandBob, kHandObjectZ}, kFade).SetLoops(-1, rt::LoopType::Yoyo);
      }
    if (DashBound* b = bound.Get()) FadeTo(&b->Obj(), 1.0f);
  }
  // Runs last, so the callback finds the holes, outline and hand in place.
  if (p.onEnter) p.onEnter();
}

void TutorialOverlayHandler::StartHand(Phase& p) {
  rt::Object* h = hand.Get();
  // An out-of-range pivot just leaves the hand hidden. The check is against masks, not blks, since
  // the position is read from the hole.
  if (!h || p.pivot < 0 || p.pivot >= static_cast<int>(p.masks.size())) return;
  rt::Object* pivotHole = p.masks[static_cast<std::size_t>(p.pivot)].Get();
  if (!pivotHole) return;
  const glm::vec3 at = pivotHole->LocalPosition();
  const glm::vec3 start{at.x, at.y, kHandZ};
  h->SetLocalPosition(start);
  FadeTo(h, 1.0f);
  // The hand travels exactly one cell, so the slide shows a swap with the neighbour.
  const float pitch = GM() ? GM()->Size() : 1.0f;
  glm::vec3 step{0.0f};
  switch (static_cast<HAND_DIR>(p.dir)) {
    case HAND_DIR::UP:
      step = {0, pitch, 0};
      break;
    case HAND_DIR::RIGHT:
      step = {pitch, 0, 0};
      break;
    case HAND_DIR::DOWN:
      step = {0, -pitch, 0};
      break;
    case HAND_DIR::LEFT:
      step = {-pitch, 0, 0};
      break;
    // WIGGLE also lands here with a zero step; it gets its own motion below.
    default:
      break;
  }
  seq_.Kill();
  seq_ = rt::tween::Sequence();
  if (static_cast<HAND_DIR>(p.dir) == HAND_DIR::WIGGLE) {
    seq_.Append(
        h->MoveLocal(start + glm::vec3(kWiggle, -kWiggle, 0), kWiggleHalf).SetEase(rt::Ease::OutQuad));
    seq_.Append(h->MoveLocal(start, kWiggleHalf).SetEase(rt::Ease::OutQuad));
  } else {
    // One cycle slides out, jumps back and rests. With a cell size of 1.2 and RIGHT, a hand at x 3
    // reaches 4.2 in 1 second, returns at once and waits 0.5, so the cycle repeats every 1.5
    // seconds. With no step, the hand just stays on its cell.
    if (step != glm::vec3(0.0f))
      seq_.Append(h->MoveLocal(start + step, kHandSlide).SetEase(rt::Ease::OutQuad));
    seq_.Append(h->MoveLocal(start, 0.0f));
    seq_.AppendInterval(kHandPause);
  }
  seq_.SetLoops(-1, rt::LoopType::Restart);
  seq_.Play();
}

// Undoes PhaseEnter and also hides the button bar, which is why CoRunScript sets the bar again for
// each row.
void TutorialOverlayHandler::PhaseExit(Phase& p) {
  // The current phase may be the one being removed: keep it alive to the end of this call.
  std::shared_ptr<Phase> keep = current_;
  FadeAway(curtain.Get());
  Show(buttons, false);
  if (rt::Object* h = hand.Get()) {
    // Stops both the fade and the motion before hiding, so that neither goes on acting on the hand
    // when a later phase shows it.
    h->KillTweens();
    h->SetActive(false);
  }
  FadeAway(LabelObject(msg));
  if (DashBound* b = bound.Get()) FadeAway(&b->Obj());
  // The holes carry the colliders and touch trackers, so destroying them also ends touches on the
  // spotlighted cells.
  for (auto& m : p.masks)
    if (rt::Object* o = m.Get()) rt::Object::Destroy(o);
  p.masks.clear();
  p.focusObj.clear();
  seq_.Kill();
  seq_ = {};
  // Also ends the wait in a CoProcessPhase that is still holding this phase.
  current_ = nullptr;
  if (rt::Object* dlg = board.Get()) {
    // Leaves by the side it now stands on, using the same test as the entrance. The dialog is only
    // moved away and stays active.
    const float y = dlg->LocalPosition().y > 0.0f ? kDialogAway : -kDialogAway;
    dlg->MoveLocal({0.0f, y, -1.0f}, kFade).SetEase(rt::Ease::OutElastic, kElasticAmplitude, kElasticPeriod);
  }
  KXSoundHelper::Play("popup");
}

// Joins the bounds of the objects and converts the result from world space into the overlay's
// frame. References that no longer resolve are skipped, but the first object also picks the
// camera, so objects spotlighted together should be drawn by the same one.
rt::Bounds TutorialOverlayHandler::SpotlightRect(const std::vector<rt::Ref<rt::Object>>& objects) const {
  rt::Object* first = objects.empty() ? nullptr : objects.front().Get();
  rt::Bounds rect = first ? Scene::GetRenderBound(first) : rt::Bounds{};
  for (std::size_t i = 1; i < objects.size(); ++i)
    if (rt::Object* o = objects[i].Get()) rect.Encapsulate(Scene::GetRenderBound(o));
  rect.size += glm::vec3(kBoundsGrowth, kBoundsGrowth, 0.0f);
  // Into the overlay's frame: where the object stands before its own camera, placed before ours.
  if (rt::Camera* c = first ? Scene::FindCameraForObject(first) : nullptr) {
    // Keeps the object's offset from its own camera and applies it to camPos. With the object at
    // (52, 9), its camera at (50, 5) and camPos at (4, 4), the centre becomes (6, 8). The size is
    // not rescaled.
    const glm::vec3 camWorld = c->Obj().Position();
    rect.center = glm::vec3(rect.center.x - camWorld.x, rect.center.y - camWorld.y, 0.0f) +
                  glm::vec3(camPos.x, camPos.y, 0.0f);
  }
  return rect;
}

// Each cell hole has a collider and reports taps, movable or not; touch decides only whether it
// gets a tracker.
rt::Object* TutorialOverlayHandler::MakeMaskFor(Board& cell, bool touch) {
  const float size = GM() ? GM()->Size() : 1.0f;
  rt::Object* hole = HoleObject(Obj(), {size, size}, true, true);
  // Hands the hole the cell's own PT, so a drag that begins on the hole acts on the board's cell.
  if (touch) hole->Add<PieceTracker>()->PT = cell.PT();
  const glm::vec3 at = cell.LocalPosition();
  hole->SetLocalPosition({at.x, at.y, kHoleZ});
  return hole;
}

// With touch false the hole is purely visual, having neither collider nor click item.
rt::Object* TutorialOverlayHandler::MakeMaskFor(const rt::Bounds& rect, bool touch) {
  const glm::vec2 size{rect.size.x - kHoleInset, rect.size.y - kHoleInset};
  rt::Object* hole = HoleObject(Obj(), size, touch, touch);
  // The collider gets the full rectangle, while the visible hole is inset by 0.02 in each
  // dimension.
  if (touch)
    if (auto* box = hole->Get<rt::BoxCollider>()) box->SetSize({rect.size.x, rect.size.y});
  hole->SetLocalPosition({rect.center.x, rect.center.y, kHoleZ});
  return hole;
}

// Scripts of data ----------------------------------------------------------------------------------------

TutorialOverlayHandler::Phase TutorialOverlayHandler::MakeRowPhase(const TutorialPhaseRow& row) {
  // The text height is worked out from dlgBound, so that must be set before a row is turned into a
  // phase.
  const glm::vec3 offset{0.0f, row.textY.At(dlgBound), 0.0f};
  if (!row.cells.empty()) {
    std::vector<int> pts;
    for (const KXCommon::Point& c : row.cells) {
      pts.push_back(c.X);
      pts.push_back(c.Y);
    }
    Phase p = MakeExplicitBlockPhase(pts, row.pivot, static_cast<int>(row.hand), RowText(row), offset);
    p.movableBlks = row.movable;
    // Overwrites the true that MakeExplicitBlockPhase sets, so the row decides whether the hand
    // may show.
    p.isTouchOnTarget = row.touchOnTarget;
    return p;
  }
  // A row without cells must name at least one focus object, since front() is read without a
  // check. Only the first name is used.
  rt::Object* target = FocusObject(row.focus.front());
  Debugger::Assert(target != nullptr, "TutorialOverlayHandler : no focus object " + row.focus.front());
  std::vector<rt::Object*> focus;
  if (target) focus.push_back(target);
  return MakePhase(focus, row.pivot, row.touchOnTarget, RowText(row), offset);
}

// The two goal panels are looked up once by path and then kept in missionTarget and
// bossMissionTarget. Any other name is searched for under the overlay's parent at each call.
rt::Object* TutorialOverlayHandler::FocusObject(const std::string& name) {
  // The goal panels belong to the play overlay, which the overlay's template cannot point at.
  const bool goal = name == kGoalPanel, bossGoal = name == kBossGoalPanel;
  if (goal && missionTarget) return missionTarget.Get();
  if (bossGoal && bossMissionTarget) return bossMissionTarget.Get();
  rt::Object* overlays = Obj().Parent();
  if (!overlays) return nullptr;
  if (goal) {
    missionTarget = overlays->Find(kGoalPanelPath);
    return missionTarget.Get();
  }
  if (bossGoal) {
    bossMissionTarget = overlays->Find(kBossGoalPanelPath);
    return bossMissionTarget.Get();
  }
  return overlays->FindDeep(name);
}

// A null script goes through the enter and exit steps and does nothing else, which closes the
// overlay.
rt::Task TutorialOverlayHandler::CoRunScript(const TutorialScript* script) {
  if (script && script->waitBefore > 0.0f) co_await rt::Seconds(script->waitBefore);
  if (!script || script->enter) co_await TutorialEnter();
  // A message ends the task without TutorialExit, so the text stays up until something else closes
  // the overlay.
  if (script && script->kind == TutorialScript::KIND::MESSAGE) {
    ShowMessage(*script);
    co_return;
  }
  // A REWARD script must have its reward set, as it is dereferenced here. The overlay stays open
  // for the script that the popup's callback starts.
  if (script && script->kind == TutorialScript::KIND::REWARD) {
    OpenReward(*script->reward);
    co_return;
  }
  if (script) {
    if (script->grant) {
      // The first phase's bar and font stand before the gift, so Skip can be pressed while it arrives.
      if (!script->phases.empty()) ShowPhaseBar(script->phases.front());
      // The gift and the unlock are saved before the play overlay is told to arrange its buttons,
      // so that it reads the new state.
      Kestrune::Wallet::Gain(script->grant->walletId, kBoosterGift, kGiftReason);
      Kestrune::Wallet::Save();
      UnlockBooster(script->grant->unlock);
      Scene::SendMessageToHandler("PlayOverlayHandler", "ArrangeItemButtons");
      co_await rt::Seconds(kBoosterGrantDelay);
    }
    for (std::size_t i = 0; i < script->phases.size(); ++i) {
      const TutorialPhaseRow& row = script->phases[i];
      if (row.waitBefore > 0.0f) co_await rt::Seconds(row.waitBefore);
      ShowPhaseBar(row);
      // Only the first phase can have the goal panel lit beside it.
      const bool goalMask = i == 0 && script->goalPanelMask;
      if (goalMask) ShowGoalPanelMask(true);
      // The phase is built here, not ahead of the loop, so focus objects are looked up when their
      // turn comes. The await returns only after the phase has been answered and removed, so the
      // goal panel stays lit throughout.
      co_await CoProcessPhase(std::make_shared<Phase>(MakeRowPhase(row)));
      if (goalMask) ShowGoalPanelMask(false);
    }
  }
  co_await TutorialExit();
}

void TutorialOverlayHandler::ShowPhaseBar(const TutorialPhaseRow& row) {
  SetButton(row.bar.skip, row.bar.next, row.bar.done, row.bar.y.At(dlgBound), row.bar.offsetX);
  // A row without a font size keeps the one in force, which may come from an earlier row.
  if (row.fontSize)
    if (rt::Label* l = msg.Get()) l->SetFontSize(*row.fontSize);
}

void TutorialOverlayHandler::ShowMessage(const TutorialScript& script) {
  // The curtain dims as under a phase: a message over a board that cannot be seen would say nothing.
  FadeTo(curtain.Get(), kCurtainAlpha);
  // Shows the bar object with all three buttons hidden.
  NotPosSetButton(false, false, false);
  if (rt::Label* l = contentsMSG.Get()) {
    l->SetFontSize(kMessageFont);
    l->SetText(script.literal ? script.message : Text(script.message));
  }
  // Swaps the phase dialog's form for the plain message form; the two are not shown together.
  Show(form, false);
  Show(NormalForm, true);
}

// The booster is unlocked and saved before the popup is queued, so the unlock does not depend on
// the popup being closed.
void TutorialOverlayHandler::OpenReward(const TutorialRewardGift& gift) {
  UnlockBooster(gift.unlock);
  RewardItem reward{.Type = static_cast<REWARD_ITEM_TYPE>(gift.type),
                    .Count = gift.count,
                    .Title = gift.title,
                    .Description = gift.description,
                    .From = kGiftReason};
  // Copied because the callback runs later, when the gift it came from need not be within reach.
  const std::string then = gift.then;
  // A reference instead of a bare this, so the callback can tell whether the overlay still exists.
  rt::Ref<TutorialOverlayHandler> self(this);
  Scene::QueuePopup(kRewardPopup, reward, [self, then](const std::any&) {
    Scene::SendMessageToHandler("PlayOverlayHandler", "ArrangeItemButtons");
    // The lesson goes on in the same overlay, unless it was closed while the popup stood.
    if (TutorialOverlayHandler* overlay = self.Get(); overlay && instance.Get() == overlay)
      overlay->StartTask(overlay->CoRunScript(TutorialScripts::Find(then)));
  });
}

void TutorialOverlayHandler::ShowGoalPanelMask(bool on) {
  // Removing the old hole first means that switching on twice still leaves one hole. It is kept in
  // goalHole_, outside the phase's masks, so PhaseExit does not remove it.
  if (rt::Object* hole = goalHole_.Get()) rt::Object::Destroy(hole);
  goalHole_ = nullptr;
  if (!on) {
    Scene::SendMessageToHandler("PlayOverlayHandler", "CloseMissionMask", {}, rt::Receiver::Optional);
    return;
  }
  // Without a goal panel no hole is cut, but the play overlay is still asked for its own mask.
  if (rt::Object* panel = FocusObject(kGoalPanel)) goalHole_ = MakeMaskFor(SpotlightRect({panel}), false);
  Scene::SendMessageToHandler("PlayOverlayHandler", "ShowMissionMask", {}, rt::Receiver::Optional);
}

// `shot ready-popup`, `ribbon-popup`, `continue-popup`, `clear-popup`, `fail-popup`, `pause-popup`:
// the play screen's popups from their templates, each in a typical state, over a play background.
#include <string>

#include "runtime/anim/animator.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/text/label.h"
#include "shot_popup_stage.h"
#include "shot_registry.h"

namespace tool {
namespace {

constexpr uint32_t kSky = 0x6fc3e8;

// Puts each popup of these shots over the same background and clear colour. The builders below
// then fill in its parts by path.
rt::Object* Popup(const char* name) { return StagePopup(name, "img_bg03", kSky); }

// A path that is not in the template is passed over without a message, so a renamed part simply
// keeps its template state.
void Show(rt::Object* root, const std::string& path, bool on) {
  if (rt::Object* o = root->Find(path)) o->SetActive(on);
}
// Changes nothing unless the path exists and the object there carries a Label.
void SetText(rt::Object* root, const std::string& path, const std::string& text) {
  if (rt::Object* o = root->Find(path))
    if (auto* l = o->Get<rt::Label>()) l->SetText(text);
}
// One goal-type decoration shown, as the handlers leave it.
void OneGoal(rt::Object* root, const std::string& goals, int shown) {
  // Sets all five decorations, G0 to G4, so whatever the template left on is cleared. With `shown`
  // 3 only G3 stays, and a number outside 0 to 4 hides them all.
  for (int i = 0; i < 5; ++i) Show(root, goals + "/G" + std::to_string(i), i == shown);
}
// A booster slot as `BoosterItem::UpdateBooster` leaves it.
void Slot(rt::Object* root, int i, const char* icon, float scale, int count, bool open, bool selected) {
  // BuildReady shows the three cases: slot 0 (open, count 2, selected) has its button, count and
  // mark; slot 1 (open, count 0) has its button and a plus; slot 2 (closed) has only the lock.
  std::string s = "Body/Slot" + std::to_string(i);
  Show(root, s + "/Lock", !open);
  Show(root, s + "/Button", open);
  // The badges sit on the button picture: a closed slot hides them with it.
  Show(root, s + "/Button/Count", count > 0);
  // The exact opposite of the count's test, so one of the two badges is on and never both.
  Show(root, s + "/Button/Plus", count <= 0);
  // A closed slot gets no mark even when the caller passes `selected`.
  Show(root, s + "/On", open && selected);
  if (rt::Object* o = root->Find(s + "/Button/Icon")) {
    o->Get<rt::SpriteRenderer>()->SetSprite(icon);
    o->SetLocalScale(glm::vec3(scale));
  }
  SetText(root, s + "/Button/Count/Text", std::to_string(count));
}

void BuildReady() {
  rt::Object* p = Popup("LevelReadyPopup");
  SetText(p, "Body/Title/Label", "Level 34");
  OneGoal(p, "Body/Goals", 3);
  SetText(p, "Body/GoalName", "Sailor's Lost Cargo!");
  Slot(p, 0, "icon_ready_dia", 0.7f, 2, true, true);
  Slot(p, 1, "icon_ready_move", 0.7f, 0, true, false);
  Slot(p, 2, "block_rainbow", 0.9f, 0, false, false);
  // The lesson is a part of the same template, so the ordinary popup has to switch it off.
  Show(p, "Body/Lesson", false);
}

// The booster lesson once its panel has slid in: the mask over the popup, the hand on slot 0.
void BuildReadyLesson() {
  // Starts from the same template as BuildReady, but only slot 0 is open, the one the lesson
  // points at.
  rt::Object* p = Popup("LevelReadyPopup");
  SetText(p, "Body/Title/Label", "Level 10");
  OneGoal(p, "Body/Goals", 0);
  SetText(p, "Body/GoalName", "Captain's \nTidy-up day!");
  Slot(p, 0, "icon_ready_move", 0.7f, 2, true, false);
  Slot(p, 1, "icon_ready_move", 0.7f, 0, false, false);
  Slot(p, 2, "icon_ready_move", 0.7f, 0, false, false);
  Show(p, "Body/Lesson", true);
  // The panel is put straight at the end of its slide, since this shot runs only two steps before
  // its picture.
  if (rt::Object* panel = p->Find("Body/Lesson/Panel")) panel->SetLocalPosition({0, 5, -10});
  if (rt::Object* play = p->Find("Body/PlaySpot/Play")) play->SetLocalPosition({0, 0, -3});
  SetText(p, "Body/Lesson/Panel/Msg", "Do you need more number of moves?\nTouch here to get 5 more chances!");
}

void BuildRibbon() {
  rt::Object* p = Popup("RibbonPopup");
  OneGoal(p, "Body/Goals", 1);
}

void BuildContinue() {
  rt::Object* p = Popup("ContinuePopup");
  SetText(p, "Body/Reason", "Out Of Moves!");
  SetText(p, "Body/Timer/Label", "12");
  SetText(p, "Body/Coins/Label", "1,240");
  // The two forms of the offer are separate parts of the template: one is turned off and the other
  // on, so that they do not overlap.
  Show(p, "Body/CoinOnly", false);
  Show(p, "Body/Video", true);
}

void BuildClear() {
  rt::Object* p = Popup("ClearPopup");
  OneGoal(p, "Body/Goals", 0);
  SetText(p, "Body/Score", "Score: 48,250");
  // The stars are brought in by this animation, which is why this shot alone runs kSettle steps
  // while the others here run two. Without an animator the popup keeps its template state.
  if (auto* a = p->Get<rt::Animator>()) a->Play("2Star");
}

void BuildFail() {
  rt::Object* p = Popup("FailPopup");
  SetText(p, "Body/Title/Label", "Level 12");
  OneGoal(p, "Body/Goals", 2);
  SetText(p, "Body/Message", "Almost there! \nKeep going!");
}

// Nothing is filled in: the template is shown as it stands.
void BuildPause() { Popup("PausePopup"); }

constexpr int kSettle = 120;  // the star animation has played out
// These registrars are static objects, constructed before main starts. A new popup shot needs a
// builder and a registrar of its own here.
const ShotRegistrar kReady{{"ready-popup", "the pre-level popup with two boosters open", BuildReady, {}, 2}};
const ShotRegistrar kReadyLesson{
    {"ready-lesson", "the pre-level popup teaching the extra-move booster", BuildReadyLesson, {}, 2}};
const ShotRegistrar kRibbon{{"ribbon-popup", "the level-start ribbon", BuildRibbon, {}, 2}};
const ShotRegistrar kContinue{{"continue-popup", "the continue offer with the video", BuildContinue, {}, 2}};
const ShotRegistrar kClear{{"clear-popup", "the clear popup with two stars", BuildClear, {}, kSettle}};
const ShotRegistrar kFail{{"fail-popup", "the fail popup of a paws level", BuildFail, {}, 2}};
const ShotRegistrar kPause{{"pause-popup", "the pause popup", BuildPause, {}, 2}};

}  // namespace
}  // namespace tool

/*
 * Runs a tutorial lesson on an overlay above the play scene. Activate picks the row, makes sure
 * the overlay exists and has the scene show it; entering then lays it out once, subscribes to the
 * board's relay and starts the script's task. Player moves and clicks mark the current phase as
 * done, while leaving drops the subscriptions, stops the tasks and exits the phase. The entry
 * points and the overlay share instance, currentCond and camPos, so the order in which these are
 * set and cleared matters.
 */
#include "tutorial/tutorial_overlay_handler.h"

#include <algorithm>
#include <string_view>

#include "app/debugger.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "app/sprites/device_screen.h"
#include "data/records.h"
#include "economy/game_record.h"
#include "economy/wallet.h"
#include "match/board/qrv_relay.h"
#include "match/effects/dash_bound.h"
#include "platform/ads/ad_manager.h"
#include "platform/native/native_interface.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/scene.h"
#include "runtime/draw/camera.h"
#include "runtime/text/label.h"
#include "runtime/ui/ui_item.h"
#include "tutorial/tutorial_script.h"

using Kestrune::Diagnostics::Debugger;

namespace {
const rt::EnumCodec<rt::FontFace> kFaceCodec({{rt::FontFace::Main, "Main"},
                                              {rt::FontFace::Thai, "Thai"},
                                              {rt::FontFace::Korean, "Korean"}});
}  // namespace

RT_DESCRIBE(TutorialOverlayHandler, rt::Component) {
  d.Field("form", &TutorialOverlayHandler::form);
  d.Field("bound", &TutorialOverlayHandler::bound);
  d.Field("hand", &TutorialOverlayHandler::hand);
  d.Field("msg", &TutorialOverlayHandler::msg);
  d.Field("board", &TutorialOverlayHandler::board);
  d.Field("nextBtn", &TutorialOverlayHandler::nextBtn);
  d.Field("skipBtn", &TutorialOverlayHandler::skipBtn);
  d.Field("doneBtn", &TutorialOverlayHandler::doneBtn);
  d.Field("curtain", &TutorialOverlayHandler::curtain);
  d.Field("buttons", &TutorialOverlayHandler::buttons);
  d.Field("contents", &TutorialOverlayHandler::contents);
  d.Field("cam", &TutorialOverlayHandler::cam);
  d.Field("missionTarget", &TutorialOverlayHandler::missionTarget);
  d.Field("bossMissionTarget", &TutorialOverlayHandler::bossMissionTarget);
  d.Field("NormalForm", &TutorialOverlayHandler::NormalForm);
  d.Field("contents_Normal", &TutorialOverlayHandler::contents_Normal);
  d.Field("contentsMSG", &TutorialOverlayHandler::contentsMSG);
  d.Field("chgMatTexture_All", &TutorialOverlayHandler::chgMatTexture_All, kFaceCodec);
  d.Message("DoDataExchange", &TutorialOverlayHandler::DoDataExchange);
  d.Message("OnEnterUIOveray", &TutorialOverlayHandler::OnEnterUIOveray);
  d.Message("OnLeaveUIOveray", &TutorialOverlayHandler::OnLeaveUIOveray);
  d.Message("OnEscape", &TutorialOverlayHandler::OnEscape);
  d.Message("OnClickSkip", &TutorialOverlayHandler::OnClickSkip);
  d.Message("OnClickAny", &TutorialOverlayHandler::OnClickAny);
  d.Message("OnClickTarget", &TutorialOverlayHandler::OnClickTarget);
}

namespace {

void Show(const rt::Ref<rt::Object>& o, bool on) {
  if (rt::Object* obj = o.Get()) obj->SetActive(on);
}

void SetLayerDeep(rt::Object& o, int layer) {
  o.Walk(true, [layer](rt::Object& child) {
    child.SetLayer(layer);
    return true;
  });
}

constexpr const char* kTemplate = "overlays/TutorialOverlay";
constexpr const char* kHammerLesson = "tutorial_9";
constexpr const char* kHammer = "hammer";
constexpr int kSkipHammers = 2;
constexpr const char* kSkipReason = "tutorial";
constexpr std::string_view kOwnFontCountries[] = {"BR", "ID", "TH", "VN"};

/// The overlay of the running play scene, added from its template under the scene's overlay root
/// the first time a lesson starts there.
void EnsureOverlay() {
  rt::Object* root = nullptr;
  for (rt::Object* top : rt::Engine::Roots())
    if (top->GetScene() && top->GetScene()->IsLoaded())
      top->Walk(false, [&root](rt::Object& o) {
        // Answering false once the root is found ends the walk early.
        if (o.Name() == Scene::kUIOverlayName) root = &o;
        return root == nullptr;
      });
  // An overlay already under the root is used again, together with its finished layout. Without a
  // root nothing is added.
  if (!root || root->Find(TutorialOverlayHandler::kOverlayName)) return;
  if (rt::Object* overlay = rt::SceneLoader::Instantiate(kTemplate, root)) Scene::RegistOverlay(overlay);
}

}  // namespace

// Entry points ----------------------------------------------------------------------------------------

std::optional<std::string> TutorialOverlayHandler::GetAvailable(int stage, int step) {
  return TutorialConditions::FirstAvailable(stage, step);
}

void TutorialOverlayHandler::Activate(const std::string& condId) {
  const TutorialCondition* row = TutorialConditions::Find(condId);
  // An unknown id is turned away before a running lesson is disturbed.
  if (!row) return;
  // A level restarted from a popup before its tutorial ended would otherwise enter a second time:
  // two scripts, and the relay handlers subscribed twice.
  if (instance) Deactivate();
  // This has to follow Deactivate, whose leave step clears it, and precede ShowOverlay, whose
  // enter step reads it to find the script. It is a copy, so it does not depend on the table
  // staying alive.
  currentCond = *row;
  EnsureOverlay();
  Scene::ShowOverlay(kOverlayName);
  // The row is marked as seen at the start of its lesson, so a once-only lesson that is skipped or
  // cut short does not come back.
  row->Done();
}

void TutorialOverlayHandler::Deactivate() {
  if (instance) Scene::CloseOverlay(kOverlayName);
}

std::optional<KXCommon::Point> TutorialOverlayHandler::SpotlightCell() {
  TutorialOverlayHandler* self = instance.Get();
  // Only a phase with exactly one cell has a spotlight cell; no overlay, no current phase, no
  // cells or several cells all give nullopt.
  if (!self || !self->current_ || self->current_->blks.size() != 1) return std::nullopt;
  return self->current_->blks.front();
}

void TutorialOverlayHandler::ResetStatics() {
  camPos = {};
  currentCond.reset();
  bottomLine = 0.0f;
  dlgBound = 0.0f;
  instance = nullptr;
  // This also drops rows put in with Use, so the next lookup builds table C again.
  TutorialConditions::Reset();
  TutorialScripts::Reset();
}

std::optional<std::string> TutorialOverlayHandler::GetActiveTutorialId() const {
  // currentCond is already set before the overlay is shown, so the object must be active as well
  // for a lesson to count as running.
  if (!Obj().ActiveInHierarchy() || !currentCond) return std::nullopt;
  return currentCond->id;
}

// Adds the offset and the banner's height, both turned into world units, to the lower edge of the
// view of the camera that shows the object. The main camera stands in when none is found, and
// without either the answer is 0.
float TutorialOverlayHandler::GetBannerPositionYInWorld(rt::Object* go, float offsetMilli) const {
  Debugger::Assert(go != nullptr, "TutorialOverlayHandler.GetBannerPositioinYInWorld : go is null");
  rt::Camera* camera = go ? Scene::FindCameraForObject(go) : nullptr;
  if (!camera) {
    rt::log::Info("camera not found. use mainCamera");
    camera = DeviceScreen::MainCamera();
    Debugger::Assert(camera != nullptr, "mainCamera is null");
    if (!camera) return 0.0f;
  }
  // A view 10 units high on a surface of 1000 pixels gives 0.01 units per pixel, so a banner of
  // 100 pixels takes 1 unit. The lower limit of 1 avoids a division by zero.
  const float worldPerPixel = camera->WorldSize().y / std::max(1.0f, camera->SurfaceSize().y);
  constexpr float kMillimetresPerInch = 25.4f;
  constexpr float kDotsPerInch = 96.0f;
  // The scale is a fixed 96 pixels per inch, not the display's own: 25.4 mm is 96 pixels, or 0.96
  // units at 0.01 units per pixel.
  const float millimetres = offsetMilli / kMillimetresPerInch * kDotsPerInch * worldPerPixel;
  const float banner = static_cast<float>(AdManager::GetBannerHeightInPixel()) * worldPerPixel;
  return millimetres + banner + camera->WorldRect().Min().y;
}

// Enter and leave ---------------------------------------------------------------------------------------

void TutorialOverlayHandler::Awake() {
  // The whole overlay moves to one layer and its camera's mask holds just that layer's bit, so the
  // camera draws nothing from other layers.
  SetLayerDeep(Obj(), kLayer);
  if (rt::Object* c = cam.Get())
    if (auto* camera = c->Get<rt::Camera>()) camera->SetCullingMask(1u << kLayer);
}

void TutorialOverlayHandler::PlaceCamera() {
  // Over the board as the play screen framed it; the depth stays the template's, in front of all
  // that the overlay draws.
  if (rt::Object* c = cam.Get()) c->SetLocalPosition({camPos.x, camPos.y, c->LocalPosition().z});
}

void TutorialOverlayHandler::LayOut() {
  laidOut_ = true;
  // In the overlay's own frame, which stands apart from the board's in the world.
  bottomLine = GetBannerPositionYInWorld(&Obj(), 0.0f) - Obj().Position().y;
  // A bottom line of -6 gives a bound of -4 + 6 = 2; the line has to be computed first.
  dlgBound = -4.0f - bottomLine;
  Show(nextBtn, false);
  Show(doneBtn, false);
  Show(hand, false);
  Show(buttons, false);
  Show(contents, false);
  camPos.y = 0.0f;
  PlaceCamera();
  const std::string country = Kestrune::NativeInterface::GetCurrentLocaleID();
  // The listed locales switch both message labels to the configured face; elsewhere the template's
  // face stays.
  if (std::ranges::find(kOwnFontCountries, country) != std::end(kOwnFontCountries))
    for (const rt::Ref<rt::Label>& l : {msg, contentsMSG})
      if (rt::Label* label = l.Get()) label->SetFace(chgMatTexture_All);
}

void TutorialOverlayHandler::OnEnterUIOveray(const std::any&) {
  if (!laidOut_) LayOut();
  // From here on Activate sees a lesson in progress and closes it before starting another.
  instance = this;
  // Both callbacks capture this object, so the subscriptions are held in members that the leave
  // step resets.
  moveSub_ = QRVRelay::OnPlayerMove.Subscribe([this] { OnPlayerMove(); });
  stableSub_ = QRVRelay::OnBoardStable.Subscribe([this] { OnBoardStable(); });
  PlaceCamera();
  // The form moves to the same x and y as the camera, which keeps it centred in the overlay's
  // view.
  if (rt::Object* f = form.Get()) f->SetLocalPosition({camPos.x, camPos.y, 0.0f});
  const TutorialScript* script = currentCond ? TutorialScripts::Find(currentCond->id) : nullptr;
  if (!script) {
    rt::log::Warning("TutorialOverlayHandler: no script \"{}\"",
                     currentCond ? currentCond->id : std::string());
  }
  // The task is started even when no script was found, so CoRunScript has to accept null.
  StartTask(CoRunScript(script));
}

void TutorialOverlayHandler::OnLeaveUIOveray() {
  instance = nullptr;
  // Subscriptions and tasks end before the phase is exited, so neither a board event nor the
  // script can act on it during the clean-up.
  moveSub_.Reset();
  stableSub_.Reset();
  StopAllTasks();
  // The local shared pointer keeps the phase alive through PhaseExit, even if current_ is cleared
  // meanwhile.
  if (std::shared_ptr<Phase> p = current_) PhaseExit(*p);
  if (goalHole_) ShowGoalPanelMask(false);
  // A plain message swapped the dialog's form for its own; the next lesson finds the dialog again.
  Show(NormalForm, false);
  Show(form, true);
  currentCond.reset();
}

void TutorialOverlayHandler::OnEscape() { Deactivate(); }

void TutorialOverlayHandler::OnClickSkip() {
  KXSoundHelper::Play("button_click");
  // The hammer lesson grants its hammers as it starts; one skipped before it did would leave the
  // hammer locked for good, so the skip grants them instead.
  if (currentCond && currentCond->id == kHammerLesson) {
    Data::GameDataRecord* record = Economy::GameRecord();
    // The flag makes the grant happen once: a skip after the hammer was unlocked adds nothing.
    // Otherwise 2 hammers are gained, and both wallet and record are saved before the buttons are
    // rearranged.
    if (record && !record->HammerUnlocked) {
      Kestrune::Wallet::Gain(kHammer, kSkipHammers, kSkipReason);
      Kestrune::Wallet::Save();
      record->HammerUnlocked = true;
      Economy::SaveGameRecord();
      Scene::SendMessageToHandler("PlayOverlayHandler", "ArrangeItemButtons");
    }
  }
  // Comes last because leaving clears currentCond, which the hammer check reads.
  Deactivate();
}

void TutorialOverlayHandler::OnPlayerMove() {
  // The board counts as unsettled from the move until OnBoardStable reports otherwise.
  isStable_ = false;
  if (current_) current_->done = true;
}

void TutorialOverlayHandler::OnBoardStable() { isStable_ = true; }

void TutorialOverlayHandler::OnClickAny() {
  // Only the flag is set; the handler neither exits the phase nor starts the next one.
  if (current_) current_->done = true;
}

void TutorialOverlayHandler::OnClickTarget(rt::UiItem*) {
  if (!current_) return;
  Phase& p = *current_;
  // Without isTouchOnTarget a click simply ends the phase. With it, the cells decide: none passes
  // the click on to the pivot object, one ends the phase, and several ignore the click, leaving
  // the phase open for a player's move to end.
  if (!p.isTouchOnTarget) {
    p.done = true;
  } else if (p.blks.empty()) {
    // The pivot is an index into focusObj. A value outside it, such as -1, or an object without a
    // UiItem passes no click on, yet the phase still ends.
    if (p.pivot >= 0 && p.pivot < static_cast<int>(p.focusObj.size()))
      if (rt::Object* target = p.focusObj[static_cast<std::size_t>(p.pivot)].Get())
        if (auto* item = target->Get<rt::UiItem>()) item->SimulateClick();
    p.done = true;
  } else if (p.blks.size() == 1) {
    p.done = true;
  }
}

// Asked from the relay on each call and not stored here, so the overlay holds no pointer of its
// own that could go stale.
GameManager* TutorialOverlayHandler::GM() { return QRVRelay::GM(); }

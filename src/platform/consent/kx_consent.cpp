/*
 * Decides whether the player must be asked for consent and runs the matching dialog. Begin or
 * ShowOptOutAdsSetting locks the scene and keeps the callback; Make then creates or reuses the
 * dialog, gives the lock back and returns it to be subscribed to and shown. The dialog's end event
 * leads to a handler that hides it and calls FinishConsent, which runs the callback. Callback,
 * instance and setting live in one static State, while the dialogs belong to the KXConsent object.
 */
#include "platform/consent/kx_consent.h"

#include <optional>

#include "app/debugger.h"
#include "app/scene/scene.h"
#include "platform/consent/consent_dialogs.h"
#include "platform/native/native_interface.h"
#include "platform/platform.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"

namespace {

using Kestrune::Diagnostics::Debugger;

struct State {
  KXConsent::Callback callback;
  rt::Ref<KXConsent> instance;
  std::optional<KXConsentSetting> setting;
};

State& S() {
  static State s;
  return s;
}

// Both landscape directions share one template: "ConsentKR_" with LandscapeLeft gives
// "ConsentKR_Landscape". Other orientations use their own name, as in "ConsentKR_Portrait".
std::string TemplateFor(const char* prefix, ScreenOrientation orientation) {
  std::string name = OrientationName(orientation);
  return std::string(prefix) + (name.find("Land") != std::string::npos ? "Landscape" : name);
}

}  // namespace

RT_DESCRIBE(KXConsent, rt::Component) {}

// TemplateFor builds template names from these strings, so changing one changes which template is
// looked up.
const char* OrientationName(ScreenOrientation o) {
  switch (o) {
    case ScreenOrientation::Unknown:
      return "Unknown";
    case ScreenOrientation::Portrait:
      return "Portrait";
    case ScreenOrientation::PortraitUpsideDown:
      return "PortraitUpsideDown";
    case ScreenOrientation::LandscapeLeft:
      return "LandscapeLeft";
    case ScreenOrientation::LandscapeRight:
      return "LandscapeRight";
    case ScreenOrientation::AutoRotation:
      return "AutoRotation";
  }
  return "Unknown";
}

void KXConsent::Reset() { S() = {}; }

// An object already in the scene is preferred to a new one from the template. The result is null
// when neither yields a KXConsent, and callers have to check for that.
KXConsent* KXConsent::Instance() {
  State& s = S();
  if (!s.instance) {
    std::vector<KXConsent*> found = rt::Engine::FindAll<KXConsent>();
    if (!found.empty()) {
      s.instance = found.front();
    } else if (rt::Object* made = rt::SceneLoader::Instantiate(kTemplate)) {
      s.instance = made->Get<KXConsent>();
    }
  }
  // Loaded even when there is no object, so Setting can dereference it in any case.
  if (!s.setting) {
    s.setting = KXConsentSetting::Load();
    Debugger::Assert(s.setting->DidFillEverything(), "KXConsent : Fill everything!");
  }
  return s.instance.Get();
}

const KXConsentSetting& KXConsent::Setting() {
  // Called only for its side effect of loading the setting.
  Instance();
  return *S().setting;
}

void KXConsent::Begin(Callback callback) {
  Scene::Lock();
  S().callback = std::move(callback);
  ScreenOrientation orientation = DeviceScreen::Orientation();
  KXConsent* consent = Instance();
  // A missing object must not keep the player out: the lock is released and the callback run right
  // here, as there is no instance to call FinishConsent on.
  if (Kestrune::Platform::IsTOSAgreed() || !consent) {
    if (!consent) Debugger::LogError("KXConsent.Begin : no consent object; the game starts without asking");
    if (consent)
      consent->FinishConsent();
    else {
      Scene::Unlock();
      if (auto cb = S().callback) cb();
    }
    return;
  }
  std::string country = Kestrune::NativeInterface::GetCurrentLocaleID();
  // The Korean test comes first, so a locale such as "ko-KR" gets that dialog without IsEU being
  // asked.
  if (country.find("KR") != std::string::npos)
    consent->ShowTOSKR(orientation);
  else if (Kestrune::Platform::IsEU())
    consent->ShowTOSEU(orientation);
  else
    consent->ShowTOSWorld();
}

void KXConsent::ShowOptOutAdsSetting(Callback callback) {
  Scene::Lock();
  S().callback = std::move(callback);
  if (KXConsent* consent = Instance()) consent->ShowTargetingAds();
}

// Each dialog is made once and kept in its slot; later calls reuse it and ignore templateName, so
// the orientation picks the template only the first time. On failure the slot stays empty and
// FinishConsent has already run the callback, so a caller that gets null has nothing more to do.
template <class D>
D* KXConsent::Make(rt::Ref<D>& slot, const std::string& templateName) {
  if (!slot) {
    rt::Object* made = rt::SceneLoader::Instantiate(templateName, &Obj());
    if (D* dialog = made ? made->Get<D>() : nullptr) {
      // Show registers the popup under this name, so it is set before the dialog is handed out.
      made->SetName(templateName);
      dialog->Initialize(Setting());
      slot = dialog;
    } else {
      Debugger::LogError("KXConsent : no dialog template " + templateName);
      FinishConsent();
      return nullptr;
    }
  }
  // Runs after the dialog has become a child of this object, so that cameras inside it get the
  // size too.
  UpdateUIWithOrientation(DeviceScreen::Orientation());
  Unlock();
  return slot.Get();
}

void KXConsent::Unlock() {
  // The dialog's popup curtain keeps the scene out of reach; the input lock would hold the
  // dialog too.
  if (Scene::IsLocked()) Scene::Unlock();
}

void KXConsent::ShowTOSKR(ScreenOrientation orientation) {
  if (ConsentKR* d = Make(consentKR, TemplateFor("ConsentKR_", orientation))) {
    // Subscribed anew at each showing, because the handler drops the subscription when the dialog
    // ends.
    endSubscription_ = d->OnDidClickStartPlaying.Subscribe([this] { OnDidClickStartPlayingKR(); });
    d->Show();
  }
}

void KXConsent::ShowTOSEU(ScreenOrientation orientation) {
  if (ConsentEU* d = Make(consentEU, TemplateFor("ConsentEU_", orientation))) {
    endSubscription_ = d->OnDidClickStartPlaying.Subscribe([this] { OnDidClickStartPlayingEU(); });
    d->Show();
  }
}

void KXConsent::ShowTOSWorld() {
  if (ConsentWorld* d = Make(consentWorld, "ConsentWorld")) {
    endSubscription_ = d->OnDidClickStartPlaying.Subscribe([this] { OnDidClickStartPlayingWorld(); });
    d->Show();
  }
}

void KXConsent::ShowTargetingAds() {
  if (ConsentTargetingAds* d = Make(consentTargetingAds, "ConsentTargetingAds")) {
    endSubscription_ = d->OnDidClickSave.Subscribe([this] { OnDidClickSaveTargetingAds(); });
    d->ShowWithStoredAnswer();
  }
}

void KXConsent::OnDidClickStartPlayingKR() {
  // Dropped first, so that another click cannot finish the consent twice. The popup is then closed
  // before FinishConsent, whose callback may move the game on at once.
  endSubscription_.Reset();
  if (consentKR) consentKR->Hide();
  FinishConsent();
}

void KXConsent::OnDidClickStartPlayingEU() {
  endSubscription_.Reset();
  if (consentEU) consentEU->Hide();
  FinishConsent();
}

void KXConsent::OnDidClickStartPlayingWorld() {
  endSubscription_.Reset();
  if (consentWorld) consentWorld->Hide();
  FinishConsent();
}

void KXConsent::OnDidClickSaveTargetingAds() {
  endSubscription_.Reset();
  if (consentTargetingAds) consentTargetingAds->Hide();
  FinishConsent();
}

void KXConsent::FinishConsent() {
  Scene::Unlock();
  // Works on a copy, so the callback may call Begin or Reset, which replace the stored one,
  // without destroying the function that is running.
  if (Callback cb = S().callback) cb();
}

void KXConsent::OnEnable() { UpdateUIWithOrientation(DeviceScreen::Orientation()); }

void KXConsent::UpdateUIWithOrientation(ScreenOrientation orientation) {
  halfHeight_ = orientation == ScreenOrientation::LandscapeLeft ? kLandscapeHalfHeight : kPortraitHalfHeight;
  for (rt::Camera* cam : Obj().GetAllInChildren<rt::Camera>(true)) cam->SetOrthographicSize(halfHeight_);
}

// Gives null for a dialog that has not been made yet as well as for an unknown name.
rt::Object* KXConsent::DialogObject(std::string_view which) const {
  if (which == "EU") return consentEU ? &consentEU->Obj() : nullptr;
  if (which == "KR") return consentKR ? &consentKR->Obj() : nullptr;
  if (which == "World") return consentWorld ? &consentWorld->Obj() : nullptr;
  if (which == "TargetingAds") return consentTargetingAds ? &consentTargetingAds->Obj() : nullptr;
  return nullptr;
}

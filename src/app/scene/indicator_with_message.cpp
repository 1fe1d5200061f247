/*
 * Keeps one busy indicator for the run and shows or hides it by switching its object's active
 * state. Show and Hide both go through Initialize, which instantiates the template when Instance
 * finds no live copy, and then ask Instance again, since the creation can fail.
 */
#include "app/scene/indicator_with_message.h"

#include "app/debugger.h"
#include "runtime/assets/content_names.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/text/label.h"

RT_CONTENT_NAMES(Template, "IndicatorWithMessage.Initialize", {IndicatorWithMessage::kTemplateName});

namespace {
constexpr const char* kMainCameraTag = "MainCamera";

rt::Camera* MainCamera() {
  for (rt::Camera* cam : rt::Camera::AllByDepth())
    if (cam->Obj().Tag() == kMainCameraTag) return cam;
  return nullptr;
}
}  // namespace

RT_DESCRIBE(IndicatorWithMessage, rt::Component) {
  d.Field("message", &IndicatorWithMessage::message_);
  d.Field("boxCollider", &IndicatorWithMessage::boxCollider_);
}

void IndicatorWithMessage::Awake() {
  // Applies to a root object alone; one under a parent shares that parent's lifetime.
  if (!Obj().Parent()) Obj().KeepAcrossLoads();
}

IndicatorWithMessage* IndicatorWithMessage::Instance() {
  IndicatorWithMessage* i = instance_.Get();
  // A copy on its way out counts as none, so Initialize makes a new one instead of reusing it.
  return i && !i->IsDestroying() ? i : nullptr;
}

void IndicatorWithMessage::Initialize() {
  if (Instance()) return;
  rt::Object* copy = rt::SceneLoader::Instantiate(kTemplateName);
  if (!copy) return;
  if (!copy->Parent()) copy->KeepAcrossLoads();
  // The one place where instance_ is set: an indicator placed directly in a scene is not picked up
  // by Instance.
  instance_ = copy->Get<IndicatorWithMessage>();
  Kestrune::Diagnostics::Debugger::Assert(Instance() != nullptr,
                                          "IndicatorWithMessage.Initialize : the template has no indicator");
}

void IndicatorWithMessage::Show(std::string_view message) {
  Initialize();
  IndicatorWithMessage* i = Instance();
  if (!i) return;
  rt::log::Info("IndicatorWithMessage.Show: {}", i->Describe());
  i->Obj().SetActive(true);
  i->SetText(message);
  // Without a tagged camera or a blocker the indicator still shows, and the blocker stays where it
  // was.
  if (rt::Camera* cam = MainCamera(); cam && i->boxCollider_)
    i->boxCollider_->SetPosition(cam->Obj().Position());
}

void IndicatorWithMessage::Hide() {
  Initialize();
  if (IndicatorWithMessage* i = Instance()) i->Obj().SetActive(false);
}

std::string IndicatorWithMessage::Text() const { return message_ ? message_->Text() : std::string(); }

void IndicatorWithMessage::SetText(std::string_view text) {
  Kestrune::Diagnostics::Debugger::Assert(message_.Get() != nullptr,
                                          "IndicatorWithMessage.Text : Message is null.");
  // The label is tested again so that a missing one is not dereferenced if execution goes on after
  // the failed assertion.
  if (message_) message_->SetText(std::string(text));
}

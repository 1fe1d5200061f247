/*
 * Plays the opening lines as a small loop: SetMessage shows the line for step and starts a
 * countdown, and a tap or the countdown's end raises step and calls it again. Once step passes the
 * last line, the object is hidden.
 */
#include "tutorial/intro.h"

#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/text/label.h"
#include "runtime/ui/ui_item.h"

RT_DESCRIBE(Intro, rt::Component) {
  d.Field("text", &Intro::text);
  d.Field("lirra", &Intro::lirra);
  d.Field("bee", &Intro::bee);
  d.Field("step", &Intro::step);
  d.Message("OnClickNext", &Intro::OnClickNext);
  // The scene starts the first line (an animation event of the intro's object, for one).
  d.Message("SetMessage", &Intro::SetMessage);
}

namespace {

constexpr int kLastLine = 1;
constexpr float kFront = -1.0f;
constexpr float kBehind = 1.0f;
constexpr const char* kLines[] = {"Lirra! The marshmallow is stealing candy and running away!",
                                  "Don't worry Tovik.\nLeave it to me!"};

void SetZ(const rt::Ref<rt::Object>& o, float z) {
  if (rt::Object* obj = o.Get()) {
    glm::vec3 p = obj->LocalPosition();
    obj->SetLocalPosition({p.x, p.y, z});
  }
}

}  // namespace

void Intro::SetMessage() {
  // Without this, a tap after 3 seconds would leave the old count running, and it would cut the
  // next line off 2 seconds later.
  timer_.Stop();
  if (step > kLastLine) {
    Close();
    return;
  }
  if (rt::Label* l = text.Get()) l->SetText(kLines[step]);
  // The smaller z is the front: at step 0 the bee stands at -1 and lirra at 1.
  SetZ(lirra, step == 0 ? kBehind : kFront);
  SetZ(bee, step == 0 ? kFront : kBehind);
  timer_ = StartTask(CoNextStepTimer());
}

void Intro::OnClickNext(rt::UiItem*) {
  ++step;
  SetMessage();
}

void Intro::Close() { Obj().SetActive(false); }

rt::Task Intro::CoNextStepTimer() {
  for (int seconds = 0; seconds < kSecondsPerLine; ++seconds) co_await rt::Seconds(1.0);
  ++step;
  SetMessage();
}

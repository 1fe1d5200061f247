/*
 * Queues pushed input events and, once per step in the engine's input phase, applies them in push
 * order to one shared `State`. Button events of the left button, moves and wheel turns go on to
 * `PointerDispatch`; keys and text go to the focused component. The getters read what the last
 * phase left, so a push shows no effect until the next one. Locks are a count in the same state,
 * paired with a generation number that `Reset` advances.
 */
#include "runtime/input/input.h"

#include <array>
#include <bitset>
#include <variant>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/input/picking.h"
#include "runtime/input/pointer_dispatch.h"
#include "runtime/input/utf8.h"

namespace rt {
namespace {

constexpr size_t kButtons = 3;
// Relies on `F12` being the last enumerator: a key added after it would be dropped by `PushKey`
// until this changes.
constexpr size_t kKeys = static_cast<size_t>(Key::F12) + 1;

using Queued = std::variant<PointerEvent, WheelEvent, KeyEvent, TextEvent>;

struct State {
  std::vector<Queued> queue;
  glm::vec2 pointer{0, 0};
  std::array<bool, kButtons> held{}, pressed{}, released{};
  glm::vec2 wheel{0, 0};
  std::bitset<kKeys> keysHeld, keysPressed, keysReleased;
  std::string typed;
  int locks = 0;
  uint64_t generation = 1;  // grows with every reset, so old locks stop counting
  Ref<Component> focus;
  Event<const PointerEventData&> downAnywhere, upAnywhere;
};

State& S() {
  static State s;
  return s;
}

size_t Index(PointerButton b) { return static_cast<size_t>(b); }
size_t Index(Key k) { return static_cast<size_t>(k); }

// Has a side effect: a focused component that is inactive or being destroyed loses the focus here,
// and hears `OnFocusLost` through `SetTextFocus`.
TextReceiver* FocusedReceiver() {
  Component* c = S().focus.Get();
  if (!c) return nullptr;
  if (!c->IsActiveAndEnabled() || c->IsDestroying()) {
    Input::SetTextFocus(nullptr);
    return nullptr;
  }
  return dynamic_cast<TextReceiver*>(c);
}

void Apply(const PointerEvent& e) {
  auto& s = S();
  s.pointer = e.position;
  size_t b = Index(e.button);
  switch (e.action) {
    case PointerAction::Move:
      PointerDispatch::Move(e.position);
      break;
    case PointerAction::Down:
      // The state changes before the dispatch, so a handler that asks `IsHeld` or `WasPressed`
      // already sees this press.
      s.held[b] = s.pressed[b] = true;
      if (e.button == PointerButton::Left) PointerDispatch::Down(e.position);
      break;
    case PointerAction::Up:
      if (!s.held[b]) break;  // an up without its down (the press began outside the window)
      s.held[b] = false;
      s.released[b] = true;
      if (e.button == PointerButton::Left) PointerDispatch::Up(e.position);
      break;
  }
}

void Apply(const WheelEvent& e) {
  S().wheel += e.delta;
  // A wheel event carries no position, so the last one a pointer event left is used.
  PointerDispatch::Wheel(S().pointer, e.delta);
}

void Apply(const KeyEvent& e) {
  auto& s = S();
  size_t k = Index(e.key);
  if (e.down) {
    // Two downs without an up between them count as one press, even if the second is not marked as
    // a repeat.
    if (!e.repeat && !s.keysHeld[k]) s.keysPressed[k] = true;
    s.keysHeld[k] = true;
  } else {
    s.keysHeld[k] = false;
    s.keysReleased[k] = true;
  }
  if (TextReceiver* r = FocusedReceiver()) Engine::Guard("OnKey", *s.focus, [&] { r->OnKey(e); });
}

void Apply(const TextEvent& e) {
  auto& s = S();
  s.typed += e.text;
  if (TextReceiver* r = FocusedReceiver()) Engine::Guard("OnText", *s.focus, [&] { r->OnText(e.text); });
}

void RunInputPhase() {
  auto& s = S();
  // Only what lasts one step is cleared; held buttons and keys carry over. A down and up in the
  // same step leave pressed and released both true, and held false.
  s.pressed = {};
  s.released = {};
  s.wheel = {0, 0};
  s.keysPressed.reset();
  s.keysReleased.reset();
  s.typed.clear();
  // Taking the queue out first means that events pushed by a handler wait for the next step, and
  // cannot disturb the loop below.
  auto events = std::move(s.queue);
  s.queue.clear();
  for (const Queued& e : events) std::visit([](const auto& ev) { Apply(ev); }, e);
  PointerDispatch::Refresh();
  FocusedReceiver();  // drops a focus whose object went inactive
}

State& Installed() {
  // The static initializer adds the hook once, on first use; `Reset` leaves it in place.
  static bool hooked = (Engine::AddPhaseHook(Phase::Input, RunInputPhase), true);
  (void)hooked;
  return S();
}

}  // namespace

// The source is left with generation 0, so its destructor does not lower the count a second time.
InputLock::InputLock(InputLock&& o) noexcept : generation_(std::exchange(o.generation_, 0)) {}

InputLock& InputLock::operator=(InputLock&& o) noexcept {
  if (this != &o) {
    Release();
    generation_ = std::exchange(o.generation_, 0);
  }
  return *this;
}

void InputLock::Release() {
  // A lock taken in generation 1 and released after a reset finds generation 2 and leaves the
  // count alone; otherwise the count would fall from 0 to -1.
  if (generation_ != 0 && generation_ == S().generation) --S().locks;
  generation_ = 0;
}

// Enumerations may arrive cast from numbers (the automation server); unknown values are dropped.
void Input::PushPointer(const PointerEvent& e) {
  // The button later indexes arrays of `kButtons` entries unchecked, so a cast value of 3 must
  // stop here.
  if (Index(e.button) < kButtons && e.action <= PointerAction::Move) Installed().queue.emplace_back(e);
}

void Input::PushWheel(const WheelEvent& e) { Installed().queue.emplace_back(e); }

void Input::PushKey(const KeyEvent& e) {
  if (Index(e.key) < kKeys) Installed().queue.emplace_back(e);
}

void Input::PushText(std::string_view utf8) {
  std::string clean = utf8::CleanTyped(utf8);
  if (!clean.empty()) Installed().queue.emplace_back(TextEvent{std::move(clean)});
}

glm::vec2 Input::PointerPosition() { return Installed().pointer; }
bool Input::IsHeld(PointerButton b) { return Installed().held[Index(b)]; }
bool Input::WasPressed(PointerButton b) { return Installed().pressed[Index(b)]; }
bool Input::WasReleased(PointerButton b) { return Installed().released[Index(b)]; }
glm::vec2 Input::Wheel() { return Installed().wheel; }
bool Input::IsKeyHeld(Key k) { return Installed().keysHeld[Index(k)]; }
bool Input::WasKeyPressed(Key k) { return Installed().keysPressed[Index(k)]; }
bool Input::WasKeyReleased(Key k) { return Installed().keysReleased[Index(k)]; }
const std::string& Input::TypedText() { return Installed().typed; }

Event<const PointerEventData&>& Input::PointerDownAnywhere() { return Installed().downAnywhere; }
Event<const PointerEventData&>& Input::PointerUpAnywhere() { return Installed().upAnywhere; }
bool Input::IsPressing() { return PointerDispatch::IsPressing(); }
Object* Input::PressTarget() { return PointerDispatch::PressTarget(); }

InputLock Input::Lock() {
  ++Installed().locks;
  return InputLock(S().generation);
}

bool Input::IsLocked() { return S().locks > 0; }

void Input::SetTextFocus(Component* receiver) {
  auto& s = Installed();
  if (receiver && (!dynamic_cast<TextReceiver*>(receiver) || !receiver->IsActiveAndEnabled())) {
    log::Error("{} cannot take the text focus: it is {}", receiver->Describe(),
               dynamic_cast<TextReceiver*>(receiver) ? "not active" : "no text receiver");
    return;
  }
  Component* old = s.focus.Get();
  if (old == receiver) return;
  // The new focus is in place before the old receiver is told, so a focus that `OnFocusLost` sets
  // itself is not overwritten.
  s.focus = receiver;
  if (auto* r = dynamic_cast<TextReceiver*>(old))
    Engine::Guard("OnFocusLost", *old, [&] { r->OnFocusLost(); });
}

Component* Input::TextFocus() { return Installed().focus.Get(); }

void Input::Reset() {
  auto& s = Installed();
  // Worked out before the state is replaced, since a fresh `State` starts again at 1 and could
  // match old locks.
  uint64_t generation = s.generation + 1;
  s = State{};
  s.generation = generation;
  PointerDispatch::Reset();
  Picking::SetViewSource(nullptr);
}

}  // namespace rt

/*
 * Scrolls a content object by keeping an offset from its start, growing rightward and downward,
 * and turning it into the content's local position in SetOffset. Drags, the wheel, SetPosition and
 * Update each work out a new offset and hand it over there. While a drag lasts, Update only
 * measures speed; afterwards it uses that speed to glide or to spring back from an edge.
 */
#include "runtime/ui/ui_scroll_area.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/draw/mask.h"
#include "runtime/input/collider.h"

namespace rt {
namespace {

// While dragged, the measured speed follows the finger's at this rate per second: a flick keeps
// the speed of its last moments, and a finger that stops before lifting leaves no glide.
constexpr float kVelocityFollow = 10;
// A glide slower than this, in world units a second, stops.
constexpr float kStopSpeed = 0.01f;
// A spring back this close to its edge, in world units, has arrived.
constexpr float kSettled = 0.001f;
// How stiff the pull past an edge feels: the larger, the sooner it resists.
constexpr float kRubberStiffness = 0.55f;

// How far content pulled `over` past an edge shows, for a view `view` long: it never reaches a
// whole view's length.
float Rubber(float over, float view) {
  if (view <= 0) return 0;
  // The result nears the view's length but stays below it. With a view of 4, a pull of 4 past the
  // edge shows 4 * (1 - 1 / 1.55), about 1.42.
  return (1 - 1 / (std::abs(over) * kRubberStiffness / view + 1)) * view * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring from `current` to `target`, arriving in about `smoothTime`; it never
// passes the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when the elasticity is set to 0.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  // Approximates e to the power of -x. For positive x it stays between 0 and 1, so a long frame
  // does not make the spring blow up.
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // True when the step reached or crossed the target from the side it started on; it then lands
  // there and drops its speed.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

}  // namespace

RT_DESCRIBE(UiScrollArea, Component) {
  d.Field("content", &UiScrollArea::content_);
  d.Field("viewSize", &UiScrollArea::viewSize_);
  d.Field("contentSize", &UiScrollArea::contentSize_);
  d.Field("horizontal", &UiScrollArea::horizontal_);
  d.Field("vertical", &UiScrollArea::vertical_);
  d.Field("inertia", &UiScrollArea::inertia_);
  d.Field("decelerationRate", &UiScrollArea::decelerationRate_);
  d.Field("elastic", &UiScrollArea::elastic_);
  d.Field("elasticity", &UiScrollArea::elasticity_);
  d.Field("wheelStep", &UiScrollArea::wheelStep_);
}

void UiScrollArea::SetContent(Object* content) {
  // The offset is read from and written to the content's local position, which is relative to this
  // object only for a direct child. A refused object leaves the former content in place.
  if (content && content->Parent() != &Obj()) {
    log::Error("{}: its content {} must be a child of its object", Describe(), content->Path());
    return;
  }
  content_ = content;
  ReadOffset();
}

void UiScrollArea::SetViewSize(const glm::vec2& size) {
  // The offset survives the resize, but the content must move, since its position includes half
  // the view size. At offset 0, a height going from 4 to 6 moves the top edge from y 2 to y 3.
  glm::vec2 keep = offset_;
  viewSize_ = size;
  FitMaskAndCollider();
  SetOffset(keep);
}

void UiScrollArea::SetAxes(bool horizontal, bool vertical) {
  horizontal_ = horizontal;
  vertical_ = vertical;
}

glm::vec2 UiScrollArea::Position() const {
  glm::vec2 max = MaxOffset(), p{0, 0};
  for (int i = 0; i < 2; ++i)
    if (Scrolls(i) && max[i] > 0) p[i] = offset_[i] / max[i];
  return p;
}

void UiScrollArea::SetPosition(const glm::vec2& position) {
  glm::vec2 max = MaxOffset(), offset = offset_;
  for (int i = 0; i < 2; ++i)
    if (Scrolls(i)) offset[i] = std::clamp(position[i], 0.0f, 1.0f) * max[i];
  // A jump in mid-drag shifts the drag's starting offset by the same amount, or the next OnDrag
  // would pull the content back. It must come before SetOffset, which overwrites the old offset.
  dragStartOffset_ += offset - offset_;
  velocity_ = {0, 0};
  SetOffset(offset);
  // Keeps Update from measuring the jump as finger speed.
  lastOffset_ = offset_;
}

bool UiScrollArea::IsMoving() const {
  if (dragging_ || velocity_ != glm::vec2(0, 0)) return true;
  glm::vec2 max = MaxOffset();
  for (int i = 0; i < 2; ++i)
    if (Scrolls(i) && (offset_[i] < 0 || offset_[i] > max[i])) return true;
  return false;
}

void UiScrollArea::Awake() {
  if (Object* c = content_.Get(); c && c->Parent() != &Obj()) {
    log::Error("{}: its content {} must be a child of its object", Describe(), c->Path());
    content_ = nullptr;
  }
  ReadOffset();
}

void UiScrollArea::OnEnable() { FitMaskAndCollider(); }

// Clearing the drag flag makes any later OnDrag do nothing. The offset stays as it is, even past
// an edge.
void UiScrollArea::OnDisable() {
  dragging_ = false;
  velocity_ = {0, 0};
}

void UiScrollArea::Update() {
  float dt = time::UnscaledDelta();
  if (dragging_) {
    glm::vec2 measured = (offset_ - lastOffset_) / dt;
    // A frame of 1/60 s moves the speed a sixth of the way to the measured one; a frame of 0.1 s
    // or longer takes the measured speed outright.
    velocity_ += (measured - velocity_) * std::min(1.0f, dt * kVelocityFollow);
    lastOffset_ = offset_;
    return;
  }
  glm::vec2 max = MaxOffset(), offset = offset_;
  for (int i = 0; i < 2; ++i) {
    float& o = offset[i];
    float& v = velocity_[i];
    if (!Scrolls(i)) {
      v = 0;
    } else if (elastic_ && (o < 0 || o > max[i])) {
      // The spring starts with the speed the glide or drag had, so content crossing an edge
      // carries on a little before it turns back.
      float edge = o < 0 ? 0 : max[i];
      o = SmoothDamp(o, edge, v, elasticity_, dt);
      if (std::abs(o - edge) < kSettled) o = edge, v = 0;
    } else if (inertia_ && v != 0) {
      // Raising the rate to the frame time makes the slowing independent of frame rate: at 0.135,
      // a speed of 10 is 1.35 after one second, however many frames that took.
      v *= std::pow(decelerationRate_, dt);
      if (std::abs(v) < kStopSpeed) v = 0;
      o += v * dt;
      // With elastic edges the offset may leave the range here; the spring branch takes over on
      // the next update.
      if (!elastic_ && (o < 0 || o > max[i])) o = std::clamp(o, 0.0f, max[i]), v = 0;
    } else {
      v = 0;
      // Matters for non-elastic areas whose content shrank: the offset is brought back within
      // range at once.
      o = std::clamp(o, 0.0f, max[i]);
    }
  }
  SetOffset(offset);
  lastOffset_ = offset_;
}

bool UiScrollArea::OnDragBegin(const PointerEventData& e) {
  glm::vec2 d = glm::abs(e.position - e.pressPosition);
  // Compares the travel since the press. A vertical-only area declines 30 across and 10 down, but
  // accepts equal travel on both axes.
  if (!content_ || (!horizontal_ && !vertical_) || (!horizontal_ && d.x > d.y) || (!vertical_ && d.y > d.x))
    return false;
  dragging_ = true;
  velocity_ = {0, 0};
  dragStartOffset_ = lastOffset_ = offset_;
  dragStartLocal_ = LocalOf(e.world);
  return true;
}

void UiScrollArea::OnDrag(const PointerEventData& e) {
  if (!dragging_) return;
  glm::vec2 moved = LocalOf(e.world) - dragStartLocal_;
  // Moving the finger left or up increases the offset, hence the one sign change. Working from the
  // drag's start, not from the last frame, keeps the resistance past an edge from compounding.
  glm::vec2 raw = dragStartOffset_ + glm::vec2(-moved.x, moved.y);
  glm::vec2 max = MaxOffset(), offset = offset_;
  for (int i = 0; i < 2; ++i) {
    if (!Scrolls(i)) continue;
    float edge = raw[i] < 0 ? 0 : max[i];
    bool past = raw[i] < 0 || raw[i] > max[i];
    // With a maximum of 6, a view of 4 and a raw offset of 8, the elastic result is 6 plus
    // Rubber(2, 4), about 6.86; without elastic edges it is 6.
    offset[i] = !past ? raw[i] : elastic_ ? edge + Rubber(raw[i] - edge, viewSize_[i]) : edge;
  }
  SetOffset(offset);
}

void UiScrollArea::OnDragEnd(const PointerEventData& e) { dragging_ = false; }

void UiScrollArea::OnWheel(const WheelEventData& e) {
  glm::vec2 step = e.delta * wheelStep_;
  glm::vec2 offset = offset_;
  if (vertical_) offset.y -= step.y;  // a notch up shows what is above
  // An area that scrolls only sideways also answers the vertical wheel, a notch up moving toward
  // the left.
  if (horizontal_) offset.x += vertical_ ? step.x : step.x - step.y;
  glm::vec2 max = MaxOffset();
  for (int i = 0; i < 2; ++i)
    if (Scrolls(i)) offset[i] = std::clamp(offset[i], 0.0f, max[i]);
  velocity_ = {0, 0};
  dragStartOffset_ += offset - offset_;
  SetOffset(offset);
  lastOffset_ = offset_;
}

// Content smaller than the view gives 0, not a negative range, which also keeps the clamps' bounds
// in order.
glm::vec2 UiScrollArea::MaxOffset() const { return glm::max(contentSize_ - viewSize_, glm::vec2(0, 0)); }

glm::vec2 UiScrollArea::LocalOf(const glm::vec3& world) const {
  return glm::vec2(Obj().InverseTransformPoint(world));
}

// The inverse of SetOffset: with a 4 by 4 view, content at (-2, 5) reads as offset (0, 3).
void UiScrollArea::ReadOffset() {
  if (Object* c = content_.Get()) {
    glm::vec3 p = c->LocalPosition();
    offset_ = {-viewSize_.x / 2 - p.x, p.y - viewSize_.y / 2};
  }
  lastOffset_ = offset_;
}

// The new offset is stored before the event, so listeners read the new Position(). An unchanged
// position raises nothing, which lets Update call this every frame.
void UiScrollArea::SetOffset(const glm::vec2& offset) {
  Object* c = content_.Get();
  if (!c) return;
  glm::vec3 p = c->LocalPosition();
  if (horizontal_) p.x = -viewSize_.x / 2 - offset.x;
  if (vertical_) p.y = viewSize_.y / 2 + offset.y;
  offset_ = offset;
  if (p == c->LocalPosition()) return;
  c->SetLocalPosition(p);
  onValueChanged.Raise(*this);
}

void UiScrollArea::FitMaskAndCollider() {
  if (auto* clip = Obj().Get<ClipMask>()) clip->SetSize(viewSize_);
  if (auto* box = Obj().Get<BoxCollider>()) {
    box->SetSize(viewSize_);
    box->SetCenter({0, 0});
  }
}

}  // namespace rt

/*
 * Keeps a table of colour-bearing parts and restarts an empty tween sequence on press and release.
 * The table is built on awake, before enabling subscribes the two handlers to the UI item found on
 * the same object. Both handlers lead to the same restart, and neither reads the table. Disabling
 * drops the subscriptions through the handles stored on enabling.
 */
#include "app/sprites/spr_ui_color_item.h"

#include "app/tools/hobnell_extention.h"
#include "app/tools/member_access.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/text/label.h"

RT_DESCRIBE(SprUIColorItem, rt::Component) {
  d.Field("downColor", &SprUIColorItem::downColor_);
  d.Field("tweenDuration", &SprUIColorItem::tweenDuration_);
  d.Field("target", &SprUIColorItem::target_);
  d.Field("includeChildren", &SprUIColorItem::includeChildren_);
}

rt::Renderer* SprUIColorItem::GetColorComponent(rt::Object& go) {
  if (auto* sprite = go.Get<rt::SpriteRenderer>()) return sprite;
  if (auto* label = go.Get<rt::Label>()) return label;
  return go.Get<rt::Renderer>();
}

void SprUIColorItem::Awake() {
  item_ = Obj().Get<rt::UiItem>();
  // An unset target falls back to this object, and this must come before the collection, which
  // gives up on an empty target.
  if (target_.Empty()) target_ = &Obj();
  Invalidate();
}

void SprUIColorItem::OnEnable() {
  if (rt::UiItem* item = item_.Get()) {
    downListener_ = item->onDown.Subscribe(this, [this](rt::UiItem& i) { ButtonDown(i); });
    upListener_ = item->onUp.Subscribe(this, [this](rt::UiItem& i) { ButtonUp(i); });
  }
  Reset();
}

void SprUIColorItem::OnDisable() {
  if (rt::UiItem* item = item_.Get()) {
    item->onDown.Unsubscribe(downListener_);
    item->onUp.Unsubscribe(upListener_);
  }
}

void SprUIColorItem::Add(rt::Object& go, const rt::Color& pressed) {
  rt::Renderer* part = GetColorComponent(go);
  rt::Color current;
  // The part's id is read only after its colour was, so an object without a readable colour leaves
  // no record.
  if (!HNExtention::HNTool::GetMemberValue(part, "color", current)) return;
  colorObjects_[part->InstanceId()] = {part, ColorSet{current, pressed}};
}

// The setters for target, down colour and children only store their values; the table follows them
// at the next call of this method.
void SprUIColorItem::Invalidate() {
  colorObjects_.clear();
  rt::Object* target = target_.Get();
  if (!target) return;
  Add(*target, downColor_);
  if (!includeChildren_) return;
  for (rt::Object* child :
       HNExtention::HobnellExtention::GetChildren(*target).value_or(std::vector<rt::Object*>{})) {
    // A child's own component decides the pressed colour of that child alone; its siblings and its
    // own children are looked up separately.
    const SprUIColorItem* own = child->Get<SprUIColorItem>();
    Add(*child, own ? own->downColor_ : downColor_);
  }
}

void SprUIColorItem::Reset() {
  // The restore is by the type of the whole record, and a part's "color" is a plain colour, so no
  // member matches and every part keeps the colour it has. Buttons rely on that: the item was
  // never meant to recolour them.
}

void SprUIColorItem::ButtonDown(rt::UiItem&) { Restart(); }

void SprUIColorItem::ButtonUp(rt::UiItem&) { Restart(); }

void SprUIColorItem::Restart() {
  if (sequence_.IsActive()) sequence_.Kill();
  sequence_ = rt::tween::Sequence();
}

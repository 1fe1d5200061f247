/*
 * Applies theme records to objects: the base `Change` handles visibility, colour and place, and
 * its result tells the sprite and button variants whether to go on with their own part. Enabling
 * registers the component, which may call `Change` at once, so the `Awake` methods have to record
 * the starting position and find the tinted component beforehand.
 */
#include "app/theme/kx_theme_base.h"

#include "app/debugger.h"
#include "app/sprites/spr_ui_color_up_down.h"
#include "app/theme/kx_theme.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/text/label.h"

RT_DESCRIBE(KXThemeBase, rt::Component) { d.Field("useOffset", &KXThemeBase::useOffset_); }

// The records pass through accessors because they are stored as optional slots, while the
// described property is a plain list.
RT_DESCRIBE(KXThemeDefault, KXThemeBase) {
  d.Property("themeItems", &KXThemeDefault::Records, &KXThemeDefault::SetRecords);
}
RT_DESCRIBE(KXThemeText, KXThemeBase) {
  d.Property("themeItems", &KXThemeText::Records, &KXThemeText::SetRecords);
}
RT_DESCRIBE(KXThemeSprText, KXThemeText) {}
RT_DESCRIBE(KXThemeSprite, KXThemeBase) {
  d.Property("themeItems", &KXThemeSprite::Records, &KXThemeSprite::SetRecords);
  d.Field("dontChangeSprite", &KXThemeSprite::dontChangeSprite_);
}
RT_DESCRIBE(KXThemeColorUpDown, KXThemeBase) {
  d.Property("themeItems", &KXThemeColorUpDown::Records, &KXThemeColorUpDown::SetRecords);
}

// KXThemeBase -------------------------------------------------------------------------------------

void KXThemeBase::Awake() { orgPos_ = Obj().LocalPosition(); }

void KXThemeBase::OnEnable() { KXTheme::Instance().Register(this); }

void KXThemeBase::OnDestroy() { KXTheme::Instance().Unregister(this); }

const ThemeItem* KXThemeBase::GetThemeItem(const std::string& themeName) const {
  for (const ThemeItem* item : ThemeItems())
    if (item && item->themeName == themeName) return item;
  return nullptr;
}

bool KXThemeBase::Change(const std::string& themeName) {
  // Kept even when no record matches, so that `ResetTheme` can apply the theme later, once records
  // for it have been set.
  themeName_ = themeName;
  const ThemeItem* item = GetThemeItem(themeName);
  if (!item) return false;
  const ThemeItem record = *item;  // showing the object may re-enter and change the records
  Obj().SetActive(record.enabled);
  // A hidden object keeps its old colour and place, and false stops the derived `Change` from
  // touching the picture or press colours.
  if (!record.enabled) return false;
  SetColor(record.color);
  // Counted from the recorded position, not the current one: with a start of (2, 3) and an offset
  // of (0.5, -1) the object lands on (2.5, 2) however often the theme is applied. The depth stays
  // as recorded.
  if (useOffset_)
    Obj().SetLocalPosition({orgPos_.x + record.offset.x, orgPos_.y + record.offset.y, orgPos_.z});
  return true;
}

void KXThemeBase::ResetTheme() {
  if (themeName_.empty()) {
    Kestrune::Diagnostics::Debugger::Log("ThemeName is null.");
    return;
  }
  Change(themeName_);
}

// The tinting components --------------------------------------------------------------------------

void KXThemeText::Awake() {
  // Found once here; if the object has no label, tinting does nothing and `Color` answers
  // transparent black.
  text_ = Obj().Get<rt::Label>();
  KXThemeBase::Awake();
}

rt::Color KXThemeText::Color() const { return text_.Get() ? text_.Get()->GetColor() : rt::Color::Clear(); }

void KXThemeText::SetColor(const rt::Color& c) {
  if (rt::Label* t = text_.Get()) t->SetColor(c);
}

void KXThemeSprite::Awake() {
  sprite_ = Obj().Get<rt::SpriteRenderer>();
  KXThemeBase::Awake();
}

rt::Color KXThemeSprite::Color() const {
  return sprite_.Get() ? sprite_.Get()->GetColor() : rt::Color::Clear();
}

void KXThemeSprite::SetColor(const rt::Color& c) {
  if (rt::SpriteRenderer* s = sprite_.Get()) s->SetColor(c);
}

bool KXThemeSprite::Change(const std::string& themeName) {
  if (!KXThemeBase::Change(themeName)) return false;
  // Looked up again as the sprite's own record type, since the base sees only the shared part and
  // showing the object may have changed the records.
  const ThemeItemSprite* record = Record(themeName);
  if (!record) return false;
  rt::SpriteRenderer* sprite = sprite_.Get();
  if (!dontChangeSprite_ && sprite) {
    const std::string name = record->spriteName.empty() ? sprite->Sprite() : record->spriteName;
    sprite->SetSprite(name);
    // Our pictures are found by name alone; the collection says which atlas the name must be in.
    const rt::SpriteFrame* f = sprite->Frame();
    // A mismatch is only logged; the picture just set stays. A picture without a frame, or a
    // record without a collection, is not checked.
    if (f && !record->collection.empty() && f->atlas != record->collection)
      rt::log::Error("KXThemeSprite.Change : sprite '{}' is not in collection '{}' on {}", name,
                     record->collection, Describe());
  }
  return true;
}

void KXThemeColorUpDown::Awake() {
  colorUpDown_ = Obj().Get<SprUIColorUpDown>();
  KXThemeBase::Awake();
}

bool KXThemeColorUpDown::Change(const std::string& themeName) {
  if (!KXThemeBase::Change(themeName)) return false;
  // This class does not override `SetColor`, so the base call tinted nothing; the record's colour
  // is used here as the up colour.
  const ThemeItemColorUpDown* record = Record(themeName);
  if (!record) return false;
  if (SprUIColorUpDown* c = colorUpDown_.Get()) {
    c->SetUpColor(record->color);
    c->SetDownColor(record->downColor);
    // Sent after both colours are in place, so a receiver that repaints sees the new pair; having
    // no receiver is allowed.
    Obj().SendMessage("OnChangeTheme", {}, rt::Receiver::Optional);
  }
  return true;
}

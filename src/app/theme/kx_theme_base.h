#pragma once
/// Themed components. Each carries records per theme (see theme_item.h), registers with `KXTheme`
/// when enabled (and so takes the theme in force) and unregisters when destroyed; disabling does
/// not unregister, so a hidden themed object still follows theme changes and may be shown by one.
///
/// Applying a theme (`Change`): the component remembers the name; without a record for it nothing
/// else changes. Otherwise the object is shown or hidden as the record says; a shown object takes
/// the record's colour and, with `useOffset`, its place: the local position recorded at creation
/// plus the offset (so offsets never add up). `KXThemeSprite` also switches its picture to the
/// record's (or keeps the name when the record has none) in the record's collection, unless
/// `dontChangeSprite`; `KXThemeColorUpDown` gives the record's colours to the button's press
/// colours and tells it to repaint.
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/theme/theme_item.h"
#include "runtime/core/color.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class Label;
class SpriteRenderer;
}  // namespace rt
class SprUIColorUpDown;

class KXThemeBase : public rt::Component {
  RT_COMPONENT(KXThemeBase)
 public:
  /// The records, each viewed as a `ThemeItem`; an empty slot reads as null.
  virtual std::vector<const ThemeItem*> ThemeItems() const = 0;
  /// Keeps each given record that is of the component's own record type; any other (or null)
  /// becomes an empty slot.
  virtual void SetThemeItems(const std::vector<const ThemeItem*>& items) = 0;
  /// The colour of what the component tints; transparent black, and ignored, for those that tint
  /// nothing.
  virtual rt::Color Color() const { return rt::Color::Clear(); }
  virtual void SetColor(const rt::Color&) {}
  /// Applies a theme; false when there is no record for it or the record hides the object.
  virtual bool Change(const std::string& themeName);
  /// Applies the theme last applied again; "ThemeName is null." before any.
  void ResetTheme();
  /// The first record for that theme, or null.
  const ThemeItem* GetThemeItem(const std::string& themeName) const;

  const std::string& ThemeName() const { return themeName_; }
  bool UseOffset() const { return useOffset_; }
  void SetUseOffset(bool use) { useOffset_ = use; }
  const glm::vec3& OrgPos() const { return orgPos_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  std::string themeName_;
  bool useOffset_ = false;
  glm::vec3 orgPos_{0};
};

/// Records of one type, with the empty-slot rule of `SetThemeItems`.
template <class Item>
class KXThemeRecords : public KXThemeBase {
 public:
  std::vector<const ThemeItem*> ThemeItems() const override {
    std::vector<const ThemeItem*> out;
    for (const auto& slot : items_) out.push_back(slot ? &*slot : nullptr);
    return out;
  }
  void SetThemeItems(const std::vector<const ThemeItem*>& items) override {
    items_.clear();
    for (const ThemeItem* item : items) {
      const auto* mine = dynamic_cast<const Item*>(item);
      items_.push_back(mine ? std::optional<Item>(*mine) : std::nullopt);
    }
  }
  /// The records as a scene file writes them (empty slots left out).
  std::vector<Item> Records() const {
    std::vector<Item> out;
    for (const auto& slot : items_)
      if (slot) out.push_back(*slot);
    return out;
  }
  void SetRecords(std::vector<Item> records) {
    items_.clear();
    for (auto& r : records) items_.emplace_back(std::move(r));
  }

 protected:
  const Item* Record(const std::string& themeName) const {
    for (const auto& slot : items_)
      if (slot && slot->themeName == themeName) return &*slot;
    return nullptr;
  }

 private:
  std::vector<std::optional<Item>> items_;
};

/// Shows or hides and moves its object; tints nothing.
class KXThemeDefault : public KXThemeRecords<ThemeItem> {
  RT_COMPONENT(KXThemeDefault)
};

/// Tints the label on its object.
class KXThemeText : public KXThemeRecords<ThemeItem> {
  RT_COMPONENT(KXThemeText)
 public:
  rt::Color Color() const override;
  void SetColor(const rt::Color& c) override;

 protected:
  void Awake() override;

 private:
  rt::Ref<rt::Label> text_;
};

/// The same for the labels of the sprite screens, which here are the same labels.
class KXThemeSprText : public KXThemeText {
  RT_COMPONENT(KXThemeSprText)
};

/// Tints the sprite on its object and switches its picture.
class KXThemeSprite : public KXThemeRecords<ThemeItemSprite> {
  RT_COMPONENT(KXThemeSprite)
 public:
  rt::Color Color() const override;
  void SetColor(const rt::Color& c) override;
  bool Change(const std::string& themeName) override;
  void SetDontChangeSprite(bool dont) { dontChangeSprite_ = dont; }

 protected:
  void Awake() override;

 private:
  rt::Ref<rt::SpriteRenderer> sprite_;
  bool dontChangeSprite_ = false;
};

/// Gives a button's press colours (`SprUIColorUpDown` on its object) the theme's.
class KXThemeColorUpDown : public KXThemeRecords<ThemeItemColorUpDown> {
  RT_COMPONENT(KXThemeColorUpDown)
 public:
  bool Change(const std::string& themeName) override;

 protected:
  void Awake() override;

 private:
  rt::Ref<SprUIColorUpDown> colorUpDown_;
};

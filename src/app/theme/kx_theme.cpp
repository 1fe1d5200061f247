/*
 * Holds the single theme registry, fills it from the settings file on first use and pushes theme
 * changes out to the registered components. Control runs both ways: `SetThemeName` walks the
 * components through `Change`, while `Register` applies the stored name to a newcomer. Components
 * are held as weak-style references that can turn empty, so the code that walks or counts them
 * checks for that.
 */
#include "app/theme/kx_theme.h"

#include <algorithm>
#include <memory>

#include "app/debugger.h"
#include "app/theme/kx_theme_base.h"
#include "runtime/assets/resources.h"
#include "runtime/core/value.h"

namespace {

constexpr std::string_view kSettingsFile = "settings/KXThemeSettings.yaml";

// Held by pointer inside a function so that `ResetStatics` can drop the registry and a later
// `Instance` can build it afresh.
std::unique_ptr<KXTheme>& Held() {
  static std::unique_ptr<KXTheme> instance;
  return instance;
}

std::vector<ThemeInfo> ReadInfos(const rt::Value& doc) {
  std::vector<ThemeInfo> infos;
  const rt::Value* list = doc.Find("themeInfos");
  if (!list || !list->AsList()) return infos;
  for (const rt::Value& entry : *list->AsList()) {
    ThemeInfo info;
    if (const rt::Value* name = entry.Find("themeName")) info.themeName = name->AsString().value_or("");
    if (const rt::Value* cs = entry.Find("collections"); cs && cs->AsList())
      for (const rt::Value& c : *cs->AsList()) info.collections.push_back(c.AsString().value_or(""));
    // An entry without a name or collections is still added, with those parts empty, so the list
    // keeps the file's order and length.
    infos.push_back(std::move(info));
  }
  return infos;
}

}  // namespace

KXTheme& KXTheme::Instance() {
  auto& held = Held();
  if (held) return *held;
  held.reset(new KXTheme());
  if (rt::Resources::Exists(kSettingsFile))
    if (const rt::Value* doc = rt::Resources::LoadValue(kSettingsFile)) {
      held->themeInfos_ = ReadInfos(*doc);
      if (const rt::Value* current = doc->Find("currentThemeName"))
        held->currentThemeName_ = current->AsString().value_or("");
    }
  held->OnAssetEnabled();
  return *held;
}

void KXTheme::ResetStatics() { Held().reset(); }

void KXTheme::Configure(std::vector<ThemeInfo> infos, std::string currentThemeName) {
  themeInfos_ = std::move(infos);
  currentThemeName_ = std::move(currentThemeName);
  OnAssetEnabled();
}

void KXTheme::OnAssetEnabled() {
  // A name that is already set stays, even if no listed theme carries it; with no themes and no
  // name, it stays empty and `Register` applies nothing.
  if (currentThemeName_.empty() && !themeInfos_.empty()) currentThemeName_ = themeInfos_.front().themeName;
}

void KXTheme::SetThemeName(const std::string& name) {
  if (name == currentThemeName_) return;
  // Stored before the components are told, so that one registering during the pass already
  // receives the new name from `Register`; the pass itself would miss it, as it walks a copy of
  // the list.
  currentThemeName_ = name;
  Change(name);
}

void KXTheme::Change(const std::string& themeName) {
  std::vector<rt::Ref<KXThemeBase>> snapshot = themeItems_;  // a change may register or destroy others
  for (auto& ref : snapshot)
    if (KXThemeBase* item = ref.Get()) item->Change(themeName);
}

void KXTheme::Register(KXThemeBase* item) {
  if (!item) return;
  // Clears out references whose component is gone, so the list does not grow as screens come and
  // go.
  std::erase_if(themeItems_, [](const rt::Ref<KXThemeBase>& r) { return r.Empty(); });
  if (std::ranges::none_of(themeItems_, [item](const auto& r) { return r.Get() == item; }))
    themeItems_.emplace_back(item);
  // Also reached by a component already in the list, so registering again re-applies the theme in
  // force without a second entry.
  if (!currentThemeName_.empty()) item->Change(currentThemeName_);
}

void KXTheme::Unregister(KXThemeBase* item) {
  std::erase_if(themeItems_, [item](const rt::Ref<KXThemeBase>& r) { return r.Empty() || r.Get() == item; });
}

size_t KXTheme::RegisteredCount() const {
  return static_cast<size_t>(std::ranges::count_if(themeItems_, [](const auto& r) { return !r.Empty(); }));
}

bool KXTheme::ContainsTheme(const std::string& themeName) const {
  return std::ranges::any_of(themeInfos_, [&](const ThemeInfo& i) { return i.themeName == themeName; });
}

std::string KXTheme::GetCollection(const std::string& themeName, const std::string& current) const {
  using Kestrune::Diagnostics::Debugger;
  if (themeInfos_.empty()) {
    Debugger::LogWarning("Can't find theme item.");
    return current;
  }
  for (const ThemeInfo& info : themeInfos_) {
    // The first theme that lists `current` decides the place. With summer as [ui, pieces] and
    // winter as [ui_winter, pieces_winter], asking winter for "pieces" finds place 1 and gives
    // "pieces_winter". If the wanted theme's list is too short for that place, `current` comes
    // back.
    auto at = std::ranges::find(info.collections, current);
    if (at == info.collections.end()) continue;
    const auto p = static_cast<size_t>(at - info.collections.begin());
    for (const ThemeInfo& wanted : themeInfos_)
      if (wanted.themeName == themeName)
        return p < wanted.collections.size() ? wanted.collections[p] : current;
    return current;
  }
  Debugger::LogWarning("Can't find pair theme collection.");
  return current;
}

std::string KXThemeHelper::ThemeName() { return KXTheme::Instance().ThemeName(); }
void KXThemeHelper::SetThemeName(const std::string& name) { KXTheme::Instance().SetThemeName(name); }
bool KXThemeHelper::ContainsTheme(const std::string& themeName) {
  return KXTheme::Instance().ContainsTheme(themeName);
}

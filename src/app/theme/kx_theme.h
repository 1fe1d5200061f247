#pragma once
/// Theming: named looks that re-style the themed objects of every screen at once.
///
/// `KXTheme` is the registry: it knows the themes (from the settings file
/// settings/KXThemeSettings.yaml, read on first use; without it the registry starts empty) and the
/// theme in force, and every themed component (`KXThemeBase`) registers with it while it lives.
/// Setting another theme name re-styles every registered component in registration order, within
/// the call; a component that registers takes the theme in force at once. When the settings name no
/// current theme, the first theme listed is in force. A name no theme carries may still be set;
/// components without a record for it keep their state. `KXThemeHelper` is the static front end.
///
///     # settings/KXThemeSettings.yaml
///     currentThemeName: summer
///     themeInfos:
///       - {themeName: summer, collections: [ui, pieces]}
///       - {themeName: winter, collections: [ui_winter, pieces_winter]}
#include <string>
#include <vector>

#include "runtime/core/ref.h"

class KXThemeBase;

/// A theme: its name and its sprite collections (atlas names), in the order every theme shares.
struct ThemeInfo {
  std::string themeName;
  std::vector<std::string> collections;
};

class KXTheme {
 public:
  /// The registry, made from the settings on first use.
  static KXTheme& Instance();
  /// Forgets the registry, so that the next `Instance` reads the settings again.
  static void ResetStatics();

  const std::string& ThemeName() const { return currentThemeName_; }
  /// Another name is stored and applied to every component; the same name does nothing.
  void SetThemeName(const std::string& name);
  /// Applies `themeName` to every registered component, in registration order.
  void Change(const std::string& themeName);
  /// Adds a component once; when a theme is in force it is applied to it at once.
  void Register(KXThemeBase* item);
  void Unregister(KXThemeBase* item);
  bool ContainsTheme(const std::string& themeName) const;
  /// The collection of `themeName` at the place `current` has in its own theme's list; `current`
  /// itself, with a warning, when no theme lists it (or there are no themes), and silently when no
  /// theme is called `themeName`.
  std::string GetCollection(const std::string& themeName, const std::string& current) const;

  const std::vector<ThemeInfo>& ThemeInfos() const { return themeInfos_; }
  /// Sets the themes and the theme in force as the settings file would (for a test or a tool).
  void Configure(std::vector<ThemeInfo> infos, std::string currentThemeName);
  size_t RegisteredCount() const;

 private:
  KXTheme() = default;
  void OnAssetEnabled();

  std::string currentThemeName_;
  std::vector<rt::Ref<KXThemeBase>> themeItems_;
  std::vector<ThemeInfo> themeInfos_;
};

namespace KXThemeHelper {
std::string ThemeName();
void SetThemeName(const std::string& name);
bool ContainsTheme(const std::string& themeName);
}  // namespace KXThemeHelper

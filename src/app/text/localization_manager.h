#pragma once
/// `LocalizationManager`: the key/text table of the texts the player reads in tutorials and in the
/// boosters' explanations, and the lookup of those texts by key.
///
/// The title screen loads one localization file at start-up, chosen by the device's country, on the
/// shared instance (`Singleton<LocalizationManager>::Instance()`). A file is the resource
/// "Localization/<fileName>.json": a JSON array of entries `{"key": ..., "text": ...}`. Loading adds
/// to the table (an entry replaces the text of an earlier one with the same key, and keys that the
/// file lacks keep the texts they had), then raises `OnUpdateLanguage`, so that every text on screen
/// can follow. Main thread only.
#include <map>
#include <string>
#include <string_view>

#include "runtime/core/event.h"

namespace rt {
class Value;
}

class LocalizationManager {
 public:
  /// What `GetString` answers for a key that was never loaded.
  static constexpr std::string_view kMissingText = "No has item";

  /// Loads "Localization/" + fileName into the table. A missing resource changes nothing; entries
  /// that are not a key and a text are skipped with an error line naming the file. Either way
  /// `OnUpdateLanguage` is raised and `IsLoaded()` is true afterwards.
  void LoadData(std::string_view fileName);
  /// The loaded text of `key` (exact, case-sensitive; an empty text as it is), or "No has item".
  std::string GetString(std::string_view key) const;
  /// False while a load runs, true after one; false before the first.
  bool IsLoaded() const { return isLoaded_; }
  /// Forgets every loaded text, as at start-up, so that a fresh game in the same process begins
  /// with an empty table. Listeners stay.
  void Reset();

  /// Raised after every load, also one whose resource was missing.
  rt::Event<> OnUpdateLanguage;

 private:
  void Add(const rt::Value& doc, std::string_view resource);

  std::map<std::string, std::string, std::less<>> localizedText_;
  bool isLoaded_ = false;
};

/*
 * Fills a key and text table from JSON files and looks texts up in it. LoadData merges a file
 * through Add and then raises the update event, on which listeners read the new texts with
 * GetString. Tables accumulate over several loads until Reset.
 */
#include "app/text/localization_manager.h"

#include <string>

#include "runtime/assets/resources.h"
#include "runtime/core/log.h"
#include "runtime/core/value.h"

namespace {

constexpr std::string_view kFolder = "Localization/";
constexpr std::string_view kExtension = ".json";

}  // namespace

// A document that is not a list leaves the table untouched. Within one file, the later of two
// entries with the same key wins.
void LocalizationManager::Add(const rt::Value& doc, std::string_view resource) {
  const rt::Value::List* entries = doc.AsList();
  if (!entries) {
    rt::log::Error("LocalizationManager.LoadData : {} is not a list of entries", resource);
    return;
  }
  int skipped = 0;
  for (const rt::Value& entry : *entries) {
    const rt::Value* key = entry.Find("key");
    const rt::Value* text = entry.Find("text");
    if (!key || !text || !key->IsString() || !text->IsString()) {
      // Counted rather than logged one by one, so a bad file gives a single error line.
      ++skipped;
      continue;
    }
    localizedText_.insert_or_assign(*key->AsString(), *text->AsString());
  }
  if (skipped > 0)
    rt::log::Error("LocalizationManager.LoadData : {} has {} entries without a key and a text", resource,
                   skipped);
}

void LocalizationManager::LoadData(std::string_view fileName) {
  isLoaded_ = false;
  std::string resource = std::string(kFolder) + std::string(fileName) + std::string(kExtension);
  if (rt::Resources::Exists(resource)) {
    // A malformed file has been reported by the loader and reads as null.
    if (const rt::Value* doc = rt::Resources::LoadValue(resource)) Add(*doc, resource);
  }
  // Raised after the merge so that listeners read the new texts. They still see IsLoaded() as
  // false, since the flag is set only once they have returned.
  OnUpdateLanguage.Raise();
  isLoaded_ = true;
}

std::string LocalizationManager::GetString(std::string_view key) const {
  auto it = localizedText_.find(key);
  return it != localizedText_.end() ? it->second : std::string(kMissingText);
}

// Raises no event, so listeners are not told that the texts are gone.
void LocalizationManager::Reset() {
  localizedText_.clear();
  isLoaded_ = false;
}

/*
 * Keeps one store in a function-local static and replaces it whole: opening closes the old store
 * first, and a failed open puts an in-memory store in its place, so that callers of `Get` can go
 * on.
 */
#include "runtime/store/prefs.h"

#include <memory>

namespace rt {
namespace {

std::unique_ptr<PrefStore>& Current() {
  static std::unique_ptr<PrefStore> store;
  return store;
}

}  // namespace

std::optional<PrefStoreError> Prefs::Open(const std::filesystem::path& directory, const std::string& title) {
  Close();
  PrefStore::Options options;
  options.title = title;
  auto result = PrefStore::Open(directory, options);
  if (result.store) {
    Current() = std::make_unique<PrefStore>(std::move(*result.store));
    return std::nullopt;
  }
  OpenInMemory();
  return result.error;
}

void Prefs::OpenInMemory() {
  Close();
  Current() = std::make_unique<PrefStore>(PrefStore::OpenInMemory());
}

// A reference answered here dies with the next `Open`, `OpenInMemory` or `Close`; ask again
// instead of keeping it.
PrefStore& Prefs::Get() {
  if (!Current()) OpenInMemory();
  return *Current();
}

void Prefs::Commit() {
  if (Current() && Current()->HasUncommittedChanges()) Current()->Commit();
}

void Prefs::Close() {
  if (Current()) Current()->Close();
  Current().reset();
}

}  // namespace rt

#pragma once
/// The in-memory side of the preference store, shared by the store and its database: the typed
/// values, and what changed since the last commit.
#include <map>
#include <set>
#include <string>
#include <variant>

namespace rt::store {

/// One key's value. The alternative is the type it was set with.
using PrefValue = std::variant<int, float, std::string>;
/// Ordered, so that the file is written in the same order every time.
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

/// What a commit must write. A dirty key that is in `values` is written; one that is not is deleted.
/// `cleared` means every row goes first (a `DeleteAll` since the last commit).
struct PrefChanges {
  std::set<std::string, std::less<>> dirty;
  bool cleared = false;

  bool Empty() const { return dirty.empty() && !cleared; }
  void Clear() {
    dirty.clear();
    cleared = false;
  }
};

}  // namespace rt::store

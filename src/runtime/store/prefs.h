#pragma once
/// The game's one preference store, committed by the frame loop at the end of every step.
#include <filesystem>
#include <optional>

#include "runtime/store/pref_store.h"

namespace rt {

class Prefs {
 public:
  /// Opens the store of a profile folder. On failure the store stays in memory and the error (for
  /// the player) is answered; a second copy of the game gets `AlreadyRunning`.
  static std::optional<PrefStoreError> Open(const std::filesystem::path& directory, const std::string& title);
  /// A store that lives in memory only (tests, headless play-tests).
  static void OpenInMemory();
  /// The open store; an in-memory one is made on first use.
  static PrefStore& Get();
  /// Writes what changed this frame; the frame loop calls it in the saving phase.
  static void Commit();
  static void Close();
};

}  // namespace rt

#pragma once
/// Resources by name: the files under the assets folder.
///
/// A resource name is a path below the assets root with forward slashes ("templates/button.yaml").
/// Names are never trusted as paths: an absolute name, a ".." step, a backslash or an empty step is
/// refused, so nothing outside the assets folder can be reached through a name.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/value.h"

namespace rt {

class Resources {
 public:
  /// The assets root. By default the `PEBBLO_ASSETS` environment variable, else the installed
  /// `share/pebblo` beside the running program's `bin/` folder, else (in a build tree) the `assets`
  /// folder beside the folder of the running program.
  static const std::filesystem::path& Root();
  static void SetRoot(std::filesystem::path root);

  /// The file of a name, or nullopt for a name that is refused or names no regular file.
  static std::optional<std::filesystem::path> Resolve(std::string_view name);
  static bool Exists(std::string_view name);
  /// The bytes of a file, or nullopt when it cannot be read (no log line: callers decide).
  static std::optional<std::string> ReadText(std::string_view name);
  /// The parsed YAML or JSON of a file (by its extension), cached until `ClearCache`. A missing or
  /// malformed file logs one error naming it (with the line) and answers null.
  ///
  /// The game never clears the cache: the files do not change while it runs, and parsing is the
  /// dearest part of making an object from a template (a level's effects are a few hundred
  /// kilobytes parsed; parsing them anew after each change of scene took a quarter of the time of
  /// the level's frames). Tools and tests that rewrite files clear it.
  static const Value* LoadValue(std::string_view name);
  static void ClearCache();
  /// The names of the files directly in `folder` ending in `extension`, sorted, without the
  /// extension ("scenes", ".yaml" -> "title", "loading").
  static std::vector<std::string> List(std::string_view folder, std::string_view extension);

  /// True when `name` is a safe resource name (see above).
  static bool IsSafeName(std::string_view name);
};

}  // namespace rt

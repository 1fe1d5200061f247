#pragma once
/// Where a desktop program keeps its files, by the XDG base directory rules: data (saves, the
/// preference store) under `$XDG_DATA_HOME`, settings under `$XDG_CONFIG_HOME`, falling back to
/// `~/.local/share` and `~/.config`. A variable that is empty or not an absolute path is ignored, as
/// the rules say. The home folder is `$HOME`, or the account's home when that is unset.
#include <filesystem>
#include <optional>
#include <string_view>

namespace rt {

/// `<data home>/<program>`, created (owner only) if missing. Answers nullopt when no home folder can
/// be found at all. A folder that cannot be created is still answered: opening a file there fails
/// with the reason, where the caller can show it.
std::optional<std::filesystem::path> DefaultDataDir(std::string_view program);
/// `<config home>/<program>`, the same way.
std::optional<std::filesystem::path> DefaultConfigDir(std::string_view program);

}  // namespace rt

#pragma once
/// An append-only file of JSON lines, capped in size: when a line would take the file past its cap,
/// the file is moved aside to `<name>.1` (replacing the older one) and a fresh file begun, so the two
/// together never hold much more than twice the cap. A line that cannot be written is logged once
/// per streak of failures and dropped: a full disk never stops the game.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace desktop {

class JsonLinesFile {
 public:
  static constexpr std::size_t kDefaultCap = 1024 * 1024;

  explicit JsonLinesFile(std::filesystem::path path, std::size_t capBytes = kDefaultCap);

  /// Appends one line (a newline is added). False when it could not be written.
  bool Append(std::string_view jsonLine);
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path RotatedPath() const;

 private:
  std::filesystem::path path_;
  std::size_t cap_;
  bool failing_ = false;
};

}  // namespace desktop

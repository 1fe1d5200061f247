/*
 * Opens, appends to and closes the file for each line, rotating it first when needed. There is no
 * lock here: callers must serialise `Append`.
 */
#include "desktop/analytics/json_lines_file.h"

#include <fstream>
#include <system_error>

#include "runtime/core/log.h"

namespace desktop {

JsonLinesFile::JsonLinesFile(std::filesystem::path path, std::size_t capBytes)
    : path_(std::move(path)), cap_(capBytes) {}

std::filesystem::path JsonLinesFile::RotatedPath() const {
  std::filesystem::path rotated = path_;
  rotated += ".1";
  return rotated;
}

bool JsonLinesFile::Append(std::string_view jsonLine) {
  std::error_code ec;
  std::uintmax_t size = std::filesystem::file_size(path_, ec);
  // With a cap of 100 and 60 bytes on disk, a 39-byte line and its newline just fit; a 40-byte
  // line rotates first. An empty or missing file is not rotated, so a line longer than the cap is
  // still written whole.
  if (!ec && size > 0 && size + jsonLine.size() + 1 > cap_) std::filesystem::rename(path_, RotatedPath(), ec);
  std::filesystem::create_directories(path_.parent_path(), ec);
  std::ofstream out(path_, std::ios::binary | std::ios::app);
  out << jsonLine << '\n';
  out.flush();
  bool ok = static_cast<bool>(out);
  if (!ok && !failing_)
    rt::log::Error("cannot write to {}; its lines are dropped until it can be written", path_.string());
  if (ok && failing_) rt::log::Info("{} can be written again", path_.string());
  failing_ = !ok;
  return ok;
}

}  // namespace desktop

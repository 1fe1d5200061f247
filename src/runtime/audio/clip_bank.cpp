/*
 * Finds clips by name and remembers each answer, null included, until Clear. Load goes to the disk
 * only for a name not in the map; Read then checks the name, tries the extensions in order and
 * passes the first file found to Clip::Load.
 */
#include "runtime/audio/clip_bank.h"

#include <system_error>

#include "runtime/core/log.h"

namespace rt::audio {
namespace {

/// Extensions tried in turn: the game ships Ogg Vorbis and keeps WAV for short effects.
constexpr std::string_view kExtensions[] = {".ogg", ".wav"};

/// True for a relative name that stays under the sounds folder.
bool IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  // A NUL would cut the path short in C file calls.
  if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  // `<=` gives a trailing slash one more round: in "ui/" the last part is empty, so the name is
  // refused.
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

ClipBank::ClipBank(std::filesystem::path assetsRoot, ClipData data)
    : sounds_(std::move(assetsRoot) / "sounds"), data_(data) {}

std::shared_ptr<const Clip> ClipBank::Load(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  std::shared_ptr<const Clip> clip = Read(name);
  clips_.emplace(std::string(name), clip);
  return clip;
}

void ClipBank::Clear() { clips_.clear(); }

std::shared_ptr<const Clip> ClipBank::Read(std::string_view name) const {
  if (!IsSafeName(name)) {
    log::Error("audio: '{}' is not a clip name (a relative path under sounds/, without an extension)", name);
    return nullptr;
  }
  for (std::string_view extension : kExtensions) {
    // Appended rather than replaced, so "step.1" becomes "step.1.ogg".
    std::filesystem::path path = sounds_ / (std::string(name) + std::string(extension));
    std::error_code error;
    // The first file found decides: an .ogg that fails to read does not fall back to the .wav.
    if (std::filesystem::is_regular_file(path, error)) return Clip::Load(path, data_);
  }
  log::Error("audio: no clip '{}': neither {} nor its .wav exists", name,
             (sounds_ / (std::string(name) + std::string(kExtensions[0]))).string());
  return nullptr;
}

}  // namespace rt::audio

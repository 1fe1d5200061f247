#pragma once
/// The game's sounds by name: `Load("pop")` reads `<assets>/sounds/pop.ogg`, or `pop.wav` when
/// there is no Ogg file, once, and hands out the same clip after that.
///
/// A name is a path under `sounds/` without its extension, so it may hold folders ("ui/click"). A
/// name that is empty, absolute, or climbs out with "..", a clip that is missing and a file that
/// does not read are each one error line naming the name or file; the bank remembers the failure
/// and answers nullptr for that name from then on without repeating it.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/audio/clip.h"

namespace rt::audio {

class ClipBank {
 public:
  /// Reads clips from `<assetsRoot>/sounds`, keeping what `data` says (see `Device::ClipsNeed`).
  ClipBank(std::filesystem::path assetsRoot, ClipData data);

  /// The clip named `name`, loaded on first use; nullptr when it cannot be had.
  std::shared_ptr<const Clip> Load(std::string_view name);
  /// Forgets every clip and failure. Voices keep the clips they hold.
  void Clear();

 private:
  std::shared_ptr<const Clip> Read(std::string_view name) const;

  std::filesystem::path sounds_;
  ClipData data_;
  std::map<std::string, std::shared_ptr<const Clip>, std::less<>> clips_;
};

}  // namespace rt::audio

#pragma once
/// The scenes that `pebblo-tool shot NAME` can draw. Each subsystem registers its own, beside its
/// code, with a `ShotRegistrar` at namespace scope:
///
///     const tool::ShotRegistrar kTitle{"title", "the title screen", BuildTitleShot};
///
/// A builder makes its scene in the fresh engine (loading what atlases it needs); the tool then
/// runs `steps` engine steps, calls `overlay` (immediate drawing, if any) and draws one frame.
#include <functional>
#include <string>
#include <vector>

namespace tool {

struct ShotSpec {
  std::string name;
  std::string summary;
  /// Makes the scene. `headless` is false: a renderer is attached.
  std::function<void()> build;
  /// Immediate drawing made before every drawn frame; optional.
  std::function<void()> overlay;
  int steps = 1;
};

/// Adds a shot; a second shot of the same name replaces the first.
void RegisterShot(ShotSpec spec);
/// The shot of that name, or null.
const ShotSpec* FindShot(const std::string& name);
/// Every shot, by name.
std::vector<const ShotSpec*> Shots();

struct ShotRegistrar {
  explicit ShotRegistrar(ShotSpec spec) { RegisterShot(std::move(spec)); }
};

}  // namespace tool

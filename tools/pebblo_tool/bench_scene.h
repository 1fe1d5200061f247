#pragma once
/// The scene that `pebblo-tool bench` measures: a full screen of sprites from one atlas, some of
/// them moved by endless tweens, some turned by a task each.
#include <cstddef>

namespace tool {

struct BenchCounts {
  int sprites = 500;
  int tweens = 200;
  int tasks = 100;
};

/// Makes a main camera and the sprites, tweens and tasks; the demo atlas must be loaded.
void BuildBenchScene(const BenchCounts& counts);

}  // namespace tool

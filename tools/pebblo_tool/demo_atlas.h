#pragma once
/// A small atlas painted in code, for shots and benchmarks that must not wait for the game's art:
/// six gems (red heart, yellow star, green square, blue drop, purple shell, orange swirl), Pebblo,
/// a cream panel for slicing, an ice tile for tiling and a white square for tinting.
#include <string>
#include <vector>

namespace tool {

/// The sprite names of the six gems, in colour order.
const std::vector<std::string>& DemoGems();

/// Paints the atlas, writes it as PNG and JSON into a fresh temporary folder, loads it through the
/// ordinary atlas loader (headless: sizes only) and removes the folder. Answers false after
/// logging why.
bool LoadDemoAtlas(bool headless);

}  // namespace tool

/*
 * Turns an atlas folder's settings file into an `AtlasConfig`, or stops with an error at an entry
 * that does not fit. `ReadAtlasConfig` finds and parses the file, then `ReadTop` walks its keys
 * and passes names and values to small readers that report through `Fail`. The checks here concern
 * the form of an entry; whether a name belongs to a real drawing is for the caller to find out.
 * `SettingsFor` and `PicturesOf` answer later from the filled config, without touching the disk.
 */
#include "atlas_config.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>

#include <fmt/format.h>

namespace atlas {

namespace {

constexpr int kMaxPixelsPerUnit = 1000;

[[noreturn]] void Fail(const std::filesystem::path& file, const YAML::Node& at, const std::string& what) {
  const YAML::Mark mark = at.Mark();
  if (mark.line >= 0) throw AtlasError(fmt::format("{}:{}: {}", file.string(), mark.line + 1, what));
  throw AtlasError(fmt::format("{}: {}", file.string(), what));
}

std::string ReadName(const std::filesystem::path& file, const YAML::Node& node, const char* what) {
  if (!node.IsScalar()) Fail(file, node, fmt::format("{} must be a name", what));
  auto name = node.as<std::string>();
  if (!IsValidName(name))
    Fail(file, node, fmt::format("{} '{}' may hold only letters, digits and _", what, name));
  return name;
}

template <size_t N>
std::array<double, N> ReadNumbers(const std::filesystem::path& file, const YAML::Node& node,
                                  const char* what) {
  if (!node.IsSequence() || node.size() != N) Fail(file, node, fmt::format("{} needs {} numbers", what, N));
  std::array<double, N> out{};
  for (size_t i = 0; i < N; ++i) {
    // A scalar that is no number makes `as` throw yaml-cpp's own exception; it becomes an
    // `AtlasError` placed at the element itself.
    try {
      out[i] = node[i].as<double>();
    } catch (const YAML::Exception&) {
      Fail(file, node[i], fmt::format("{} needs {} numbers", what, N));
    }
  }
  return out;
}

SpriteSettings ReadSettings(const std::filesystem::path& file, const YAML::Node& node) {
  if (!node.IsMap()) Fail(file, node, "a sprite's settings are a map of pivot and border");
  // A setting that is absent stays an empty optional, which `SettingsFor` takes as "not said here"
  // and not as zero.
  SpriteSettings s;
  for (const auto& entry : node) {
    auto key = entry.first.as<std::string>();
    if (key == "pivot") {
      s.pivot = ReadNumbers<2>(file, entry.second, "pivot");
    } else if (key == "border") {
      s.border = ReadNumbers<4>(file, entry.second, "border");
      // `SpriteJson` later adds opposite borders and compares the sum with the picture's size,
      // where a negative one could hide a partner that is too large.
      for (double b : *s.border)
        if (b < 0) Fail(file, entry.second, "a border is never negative");
    } else {
      Fail(file, entry.first, fmt::format("unknown sprite setting '{}' (pivot, border)", key));
    }
  }
  return s;
}

void ReadTop(AtlasConfig& config, const YAML::Node& root) {
  const auto& file = config.file;
  // An empty file parses to null and leaves the defaults standing.
  if (root.IsNull()) return;
  if (!root.IsMap()) Fail(file, root, "expected a map of pixelsPerUnit, variants, sprites, aliases");
  for (const auto& entry : root) {
    auto key = entry.first.as<std::string>();
    const YAML::Node& value = entry.second;
    if (key == "pixelsPerUnit") {
      int ppu = 0;
      try {
        ppu = value.as<int>();
      } catch (const YAML::Exception&) {
        Fail(file, value, "pixelsPerUnit must be a whole number");
      }
      // Zero would make `Zoom()` zero and shrink scaled borders to nothing; the bounds keep the
      // zoom within 0.01..10.
      if (ppu <= 0 || ppu > kMaxPixelsPerUnit)
        Fail(file, value, fmt::format("pixelsPerUnit must lie in 1..{}", kMaxPixelsPerUnit));
      config.pixelsPerUnit = ppu;
    } else if (key == "variants") {
      if (!value.IsMap()) Fail(file, value, "variants map a drawing to a list of styles");
      for (const auto& v : value) {
        auto drawing = ReadName(file, v.first, "drawing");
        // An empty list would make `PicturesOf` answer no pictures, and the drawing would drop out
        // of the atlas without a word.
        if (!v.second.IsSequence() || v.second.size() == 0)
          Fail(file, v.second, "variants map a drawing to a list of styles");
        auto& styles = config.variants[drawing];
        for (const auto& style : v.second) {
          auto name = ReadName(file, style, "style");
          // A repeated style would give two pictures one name; caught here, the error can still
          // point at its line.
          if (std::find(styles.begin(), styles.end(), name) != styles.end())
            Fail(file, style, fmt::format("style '{}' is listed twice", name));
          styles.push_back(name);
        }
      }
    } else if (key == "sprites") {
      if (!value.IsMap()) Fail(file, value, "sprites map a name to its settings");
      for (const auto& s : value)
        config.sprites[ReadName(file, s.first, "sprite")] = ReadSettings(file, s.second);
    } else if (key == "aliases") {
      if (!value.IsMap()) Fail(file, value, "aliases map a name to the name whose picture it shows");
      for (const auto& a : value)
        config.aliases[ReadName(file, a.first, "alias")] = ReadName(file, a.second, "alias target");
    } else {
      Fail(file, entry.first,
           fmt::format("unknown key '{}' (pixelsPerUnit, variants, sprites, aliases)", key));
    }
  }
}

}  // namespace

bool IsValidName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  return true;
}

SpriteSettings AtlasConfig::SettingsFor(const std::string& picture, const std::string& drawing) const {
  SpriteSettings out;
  // Start from the drawing's entry, then lay the picture's own over it field by field. With a
  // border on `block` and a pivot on `block_red`, the picture `block_red` gets both. A drawing
  // without variants is its own picture, so the second step is skipped.
  if (auto it = sprites.find(drawing); it != sprites.end()) out = it->second;
  if (auto it = sprites.find(picture); it != sprites.end() && picture != drawing) {
    if (it->second.pivot) out.pivot = it->second.pivot;
    if (it->second.border) out.border = it->second.border;
  }
  return out;
}

AtlasConfig ReadAtlasConfig(const std::filesystem::path& folder) {
  AtlasConfig config;
  const auto yaml = folder / "atlas.yaml";
  const auto json = folder / "atlas.json";
  const bool hasYaml = std::filesystem::exists(yaml), hasJson = std::filesystem::exists(json);
  if (hasYaml && hasJson)
    throw AtlasError(fmt::format("{}: has both atlas.yaml and atlas.json", folder.string()));
  if (!hasYaml && !hasJson) return config;
  config.file = hasYaml ? yaml : json;
  YAML::Node root;
  try {
    // A JSON file is YAML too, so one reader serves both.
    root = YAML::LoadFile(config.file.string());
  } catch (const YAML::Exception& e) {
    throw AtlasError(fmt::format("{}:{}: {}", config.file.string(), e.mark.line + 1, e.msg));
  }
  ReadTop(config, root);
  return config;
}

std::vector<Picture> PicturesOf(const AtlasConfig& config, const std::string& drawing) {
  auto it = config.variants.find(drawing);
  // A drawing without variants is one picture under its own name, and its empty style marks it as
  // unstyled.
  if (it == config.variants.end()) return {Picture{drawing, ""}};
  std::vector<Picture> out;
  for (const auto& style : it->second) out.push_back(Picture{drawing + "_" + style, style});
  return out;
}

}  // namespace atlas

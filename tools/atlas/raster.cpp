/*
 * Draws one SVG into PNGs by running rsvg-convert, unless the cache already holds them.
 * `Rasterise` hashes the SVG, the zoom and the stylesheets into a key and compares it with the key
 * in the drawing's manifest. The new manifest is written last, so a run that fails part way does
 * not record its key as done.
 */
#include "raster.h"

#include <fstream>
#include <sstream>
#include <vector>

#include <fmt/format.h>

#include "atlas_config.h"
#include "files.h"
#include "process.h"

namespace atlas {

namespace {

/// Raised whenever the pictures would come out differently for the same sources.
constexpr uint64_t kRasterFormat = 1;

// Skips blank lines, so that an error stays one useful line; a program that fails silently gives
// the fallback.
std::string FirstLine(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line))
    if (line.find_first_not_of(" \t\r") != std::string::npos) return line;
  return "no message";
}

struct Manifest {
  std::string key;
  std::vector<std::string> pictures;
};

// A file that cannot be opened gives an empty manifest, whose empty key never equals a 16 digit
// one, so the pictures are drawn.
Manifest ReadManifest(const std::filesystem::path& path) {
  Manifest m;
  std::ifstream in(path);
  std::string word;
  while (in >> word) {
    if (word == "key") {
      in >> m.key;
    } else if (word == "picture") {
      in >> word;
      m.pictures.push_back(word);
    }
  }
  return m;
}

}  // namespace

std::filesystem::path ManifestPath(const std::filesystem::path& cacheDir, const std::string& drawing) {
  return cacheDir / (drawing + ".pictures");
}

void Rasterise(const RasterJob& job) {
  const std::string shown = job.svg.string();
  const std::string drawing = job.svg.stem().string();
  if (!IsValidName(drawing))
    throw AtlasError(fmt::format("{}: a sprite name may hold only letters, digits and _", shown));
  AtlasConfig config = ReadAtlasConfig(job.svg.parent_path());
  const std::vector<Picture> pictures = PicturesOf(config, drawing);
  const std::string zoom = fmt::format("{}", config.Zoom());

  // Each hash is fed into the next, so one key covers all the sources.
  uint64_t key = HashBytes(ReadFile(job.svg), kRasterFormat);
  key = HashBytes(zoom, key);
  std::vector<std::filesystem::path> sheets;
  for (const auto& p : pictures) {
    if (p.style.empty()) continue;
    auto sheet = job.stylesDir / (p.style + ".css");
    if (!std::filesystem::exists(sheet))
      throw AtlasError(fmt::format("{}: style '{}' has no stylesheet {}", shown, p.style, sheet.string()));
    // The style's name is hashed along with its rules, so a renamed style changes the key too.
    key = HashBytes(p.style + ReadFile(sheet), key);
    sheets.push_back(sheet);
  }
  const std::string keyText = fmt::format("{:016x}", key);

  std::string manifest = "key " + keyText + "\n";
  for (const auto& p : pictures) manifest += "picture " + p.name + "\n";

  const auto manifestPath = ManifestPath(job.cacheDir, drawing);
  Manifest old = ReadManifest(manifestPath);
  // One PNG gone from the cache is enough to draw the whole set again.
  bool current = old.key == keyText && old.pictures.size() == pictures.size();
  for (const auto& p : pictures)
    current = current && std::filesystem::exists(job.cacheDir / (p.name + ".png"));
  if (!current) {
    size_t sheet = 0;
    for (const auto& p : pictures) {
      WriteAtomically(job.cacheDir / (p.name + ".png"), [&](const std::filesystem::path& temp) {
        std::vector<std::string> argv = {job.rsvg, "--zoom", zoom};
        if (!p.style.empty()) {
          argv.push_back("--stylesheet");
          // `sheets` has entries for styled pictures only, so the index moves on only here. It
          // stays in step as long as the callback runs once per picture.
          argv.push_back(sheets[sheet++].string());
        }
        argv.insert(argv.end(), {"--output", temp.string(), job.svg.string()});
        ProgramResult r = RunProgram(argv);
        // This also covers -1, where `errors` may hold the reason the program did not start.
        if (r.exitCode != 0)
          throw AtlasError(fmt::format("{}{}: rsvg-convert failed: {}", shown,
                                       p.style.empty() ? "" : " (style " + p.style + ")",
                                       FirstLine(r.errors)));
        return true;
      });
    }
  }
  // Rewritten even when nothing was drawn, so that the build sees this step as done.
  WriteTextAtomically(manifestPath, manifest);
}

}  // namespace atlas

/*
 * Packs the pictures of one atlas folder into pages and writes an image and a JSON text for each.
 * `BuildAtlas` reads the config, loads a cached PNG for each picture, checks names across config
 * and folder, packs, and builds the JSON texts in memory before it saves the first page, so a bad
 * config leaves the output folder as it was. Placements refer to pictures by their index in the
 * sorted `entries`, which must therefore keep its order from packing to the end.
 */
#include "build_atlas.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "atlas_config.h"
#include "files.h"
#include "image.h"
#include "raster.h"

namespace atlas {

namespace {

/// How far a picture's colour reaches into its transparent pixels: past the extruded frame and
/// the filter's footprint at any scale the game draws it.
constexpr int kBleedReach = 4;

// A loaded picture, with the drawing it came from kept so that `SettingsFor` can fall back on the
// drawing's entry.
struct Entry {
  std::string name;
  std::string drawing;
  Image image;
};

// Page 0 of `ui` is `ui`, page 1 is `ui-2`. `IsValidName` refuses a hyphen, so a further page
// cannot take the name of another atlas.
std::string PageName(const std::string& atlas, int page) {
  return page == 0 ? atlas : fmt::format("{}-{}", atlas, page + 1);
}

// Looks at the folder itself, not at its subfolders. Directory order is unspecified, hence the
// sort.
std::vector<std::string> DrawingsIn(const std::filesystem::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.is_regular_file() && e.path().extension() == ".svg") out.push_back(e.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

/// The picture that an alias finally shows, through chains of aliases.
std::string ResolveAlias(const AtlasConfig& config, const std::string& alias,
                         const std::set<std::string>& pictures) {
  std::string at = alias;
  std::set<std::string> seen;
  // With a -> b -> panel, the walk passes a and b and ends at `panel`, the first name that is a
  // picture. With a -> b -> a, the second visit to a finds it in `seen` and throws instead of
  // looping forever.
  while (!pictures.count(at)) {
    auto it = config.aliases.find(at);
    if (it == config.aliases.end())
      throw AtlasError(
          fmt::format("{}: alias '{}' points at '{}', which is no sprite", config.file.string(), alias, at));
    if (!seen.insert(at).second)
      throw AtlasError(fmt::format("{}: alias '{}' goes round in a circle", config.file.string(), alias));
    at = it->second;
  }
  return at;
}

// Needs the complete set of pictures. Alias targets are not followed here; `ResolveAlias` does
// that when `BuildAtlas` assigns aliases to pages, still before anything is written.
void Check(const AtlasConfig& config, const std::vector<std::string>& drawings,
           const std::set<std::string>& pictures) {
  const std::string file = config.file.string();
  const std::set<std::string> drawingSet(drawings.begin(), drawings.end());
  for (const auto& [drawing, styles] : config.variants)
    if (!drawingSet.count(drawing))
      throw AtlasError(fmt::format("{}: variants of '{}', which has no SVG", file, drawing));
  // A drawing with variants is not a picture itself, yet its entry is valid because it covers
  // those variants.
  for (const auto& [name, settings] : config.sprites)
    if (!pictures.count(name) && !drawingSet.count(name))
      throw AtlasError(fmt::format("{}: settings for '{}', which is no sprite", file, name));
  for (const auto& [alias, target] : config.aliases) {
    // `ResolveAlias` stops at once on a picture's name, so such an alias would show itself and its
    // page would hold two rows with one key.
    if (pictures.count(alias))
      throw AtlasError(fmt::format("{}: alias '{}' has the name of a sprite", file, alias));
    if (config.sprites.count(alias))
      throw AtlasError(
          fmt::format("{}: alias '{}' cannot have settings; it shows its target as it is", file, alias));
  }
}

nlohmann::ordered_json SpriteJson(const Placement& at, const Entry& e, const SpriteSettings& s, double zoom,
                                  const std::string& file) {
  std::array<double, 2> pivot = s.pivot.value_or(std::array<double, 2>{0.5, 0.5});
  // Borders are given in SVG pixels and stored in raster pixels: 24 at zoom 1.5 becomes 36, and 5
  // at zoom 0.5 is 2.5, which `lround` takes to 3. The pivot is a fraction and needs no scaling.
  std::array<int, 4> border{0, 0, 0, 0};
  if (s.border)
    for (int i = 0; i < 4; ++i) border[i] = static_cast<int>(std::lround((*s.border)[i] * zoom));
  // Compared after rounding, left plus right against the width and bottom plus top against the
  // height. Borders that exactly fill the picture pass.
  if (border[0] + border[2] > e.image.width || border[1] + border[3] > e.image.height)
    throw AtlasError(fmt::format("{}: the border of '{}' is larger than its {}x{} picture", file, e.name,
                                 e.image.width, e.image.height));
  nlohmann::ordered_json j;
  j["x"] = at.x;
  j["y"] = at.y;
  j["w"] = e.image.width;
  j["h"] = e.image.height;
  j["pivot"] = pivot;
  j["border"] = border;
  return j;
}

}  // namespace

int BuildAtlas(const AtlasJob& job) {
  // A path that ends in a slash has an empty filename, which `IsValidName` refuses.
  const std::string atlas = job.folder.filename().string();
  if (!IsValidName(atlas))
    throw AtlasError(
        fmt::format("{}: an atlas name may hold only letters, digits and _", job.folder.string()));
  const AtlasConfig config = ReadAtlasConfig(job.folder);
  const std::vector<std::string> drawings = DrawingsIn(job.folder);

  std::vector<Entry> entries;
  std::set<std::string> pictures;
  for (const auto& drawing : drawings)
    for (const auto& p : PicturesOf(config, drawing)) {
      // Happens when `block` has the style `red` and the folder also holds `block_red.svg`.
      if (!pictures.insert(p.name).second)
        throw AtlasError(fmt::format("{}: two pictures are called '{}'", job.folder.string(), p.name));
      entries.push_back({p.name, drawing, LoadPng(job.cacheDir / (p.name + ".png"))});
    }
  Check(config, drawings, pictures);
  // Must come before the sizes are collected, since their order is what the placements index.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });

  std::vector<std::pair<int, int>> sizes;
  std::vector<std::string> names;
  // These point into `entries`, which must not grow or be sorted again until the pages are
  // composed.
  std::vector<const Image*> images;
  for (auto& e : entries) {
    BleedColour(e.image, kBleedReach);
    sizes.emplace_back(e.image.width, e.image.height);
    names.push_back(e.name);
    images.push_back(&e.image);
  }
  const std::vector<PackedPage> pages = PackPages(sizes, names, job.pack);

  // Aliases go in the page of the picture they show, so that each page reads on its own.
  std::map<std::string, size_t> pageOf;
  for (size_t p = 0; p < pages.size(); ++p)
    for (const auto& at : pages[p].placements) pageOf[entries[at.picture].name] = p;
  std::vector<std::vector<std::pair<std::string, std::string>>> aliasesOn(pages.size());
  for (const auto& [alias, target] : config.aliases) {
    // The final picture is stored, not the next link, so a reader of the JSON follows one step at
    // most. It is always a name from `pictures`, and `at` relies on the packer having placed each
    // of them.
    std::string shown = ResolveAlias(config, alias, pictures);
    aliasesOn[pageOf.at(shown)].emplace_back(alias, shown);
  }

  const std::string file = config.file.empty() ? job.folder.string() : config.file.string();
  std::vector<std::string> jsonTexts;
  for (size_t p = 0; p < pages.size(); ++p) {
    std::vector<std::pair<std::string, nlohmann::ordered_json>> rows;
    for (const auto& at : pages[p].placements) {
      const Entry& e = entries[at.picture];
      rows.emplace_back(e.name,
                        SpriteJson(at, e, config.SettingsFor(e.name, e.drawing), config.Zoom(), file));
    }
    for (const auto& [alias, target] : aliasesOn[p])
      rows.emplace_back(alias, nlohmann::ordered_json{{"alias", target}});
    // Sprites and aliases are mixed in one order by name; `Check` has made sure that no name
    // occurs in both.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // One sprite a line, so that a change to the atlas reads well in a diff of two builds.
    std::string text = fmt::format("{{\"page\": {}, \"pixelsPerUnit\": {}, \"sprites\": {{",
                                   nlohmann::json(PageName(atlas, static_cast<int>(p)) + ".png").dump(),
                                   config.pixelsPerUnit);
    for (size_t i = 0; i < rows.size(); ++i)
      text += fmt::format("{}\n  {}: {}", i ? "," : "", nlohmann::json(rows[i].first).dump(),
                          rows[i].second.dump());
    // This literal does not pass through `fmt::format`, so both braces are written: one closes
    // `sprites`, the other the page.
    jsonTexts.push_back(text + "\n}}\n");
  }

  // Pages first, then the files that name them; then whatever an earlier, larger build left.
  for (size_t p = 0; p < pages.size(); ++p)
    SavePng(job.outDir / (PageName(atlas, static_cast<int>(p)) + ".png"),
            ComposePage(pages[p], images, job.pack));
  for (size_t p = 0; p < pages.size(); ++p)
    WriteTextAtomically(job.outDir / (PageName(atlas, static_cast<int>(p)) + ".json"), jsonTexts[p]);
  // With two pages now and `ui-3` and `ui-4` left over, both are removed and the search ends at
  // `ui-5`. One surviving file of a pair is enough to go on, as `remove` accepts a missing path.
  // The first number with neither file ends the sweep.
  for (int p = static_cast<int>(pages.size());; ++p) {
    auto json = job.outDir / (PageName(atlas, p) + ".json"), png = job.outDir / (PageName(atlas, p) + ".png");
    if (!std::filesystem::exists(json) && !std::filesystem::exists(png)) break;
    std::filesystem::remove(json);
    std::filesystem::remove(png);
  }
  return static_cast<int>(pages.size());
}

}  // namespace atlas

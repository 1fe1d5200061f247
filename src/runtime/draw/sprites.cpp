// Loading atlases: the JSON files that the asset step writes beside each packed page.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "runtime/core/log.h"
#include "runtime/draw/render_backend.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/draw/texture_store.h"

namespace rt {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// `page` is held so that a reload or `Clear` can free the texture; it is an empty id when the
// atlas was loaded without a renderer.
struct Atlas {
  std::string jsonPath;
  TextureId page;
};

// Frames live behind pointers that renderers cache, so a frame is overwritten in place and goes
// away only in `Clear`. `generation` starts at 1 while a renderer's copy starts at 0, so a new
// renderer never takes its cache for current.
struct State {
  std::map<std::string, std::unique_ptr<SpriteFrame>, std::less<>> frames;
  std::map<std::string, Atlas, std::less<>> atlases;  // by atlas name
  uint64_t generation = 1;
};

// Built on first use, so it is also ready for callers that run during static initialisation.
State& S() {
  static State s;
  return s;
}

/// An alias waits until every atlas of a load is read, so it may point into another atlas.
struct PendingAlias {
  // `where` is worked out while the file's text is at hand, since the error may be logged after
  // that text is gone.
  std::string name, target, atlas, where;
};

/// Where a problem is: "file:line" of the first place the key is written, or just the file.
class Place {
 public:
  Place(std::string file, std::string text) : file_(std::move(file)), text_(std::move(text)) {}
  const std::string& File() const { return file_; }
  std::string Of(std::string_view key, size_t from = 0) const {
    // A plain text search for the quoted key, which also matches a string value spelled the same;
    // `from` narrows it to the right part of the file.
    size_t at = text_.find("\"" + std::string(key) + "\"", from);
    if (at == std::string::npos) return file_;
    return file_ + ":" + std::to_string(LineAt(at));
  }
  std::string AtByte(size_t byte) const { return file_ + ":" + std::to_string(LineAt(byte)); }
  size_t Find(std::string_view key) const {
    size_t at = text_.find("\"" + std::string(key) + "\"");
    return at == std::string::npos ? 0 : at;
  }

 private:
  int LineAt(size_t byte) const {
    byte = std::min(byte, text_.size());
    return 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + static_cast<long>(byte), '\n'));
  }
  std::string file_, text_;
};

bool ReadInts(const Json& j, std::initializer_list<const char*> keys, int* out, std::string& why) {
  int i = 0;
  for (const char* k : keys) {
    auto it = j.find(k);
    // The upper limit of 65536 also keeps sums such as x + w well inside an `int`.
    if (it == j.end() || !it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 1 << 16) {
      why = std::string(k) + " must be a whole number of pixels, 0 or more";
      return false;
    }
    out[i++] = it->get<int>();
  }
  return true;
}

template <int N>
bool ReadFloats(const Json& j, const char* key, float* out, std::string& why) {
  auto it = j.find(key);
  // A missing key is fine and leaves `out` as it was, so the caller puts the defaults in first.
  if (it == j.end()) return true;
  if (!it->is_array() || it->size() != N) {
    why = std::string(key) + " must be a list of " + std::to_string(N) + " numbers";
    return false;
  }
  for (int i = 0; i < N; ++i) {
    const Json& v = (*it)[static_cast<size_t>(i)];
    if (!v.is_number()) {
      why = std::string(key) + " must be a list of " + std::to_string(N) + " numbers";
      return false;
    }
    out[i] = v.get<float>();
  }
  return true;
}

/// Reads one sprite entry; answers an error text, or an empty one.
std::string ReadFrame(const Json& j, glm::ivec2 page, SpriteFrame& f) {
  if (!j.is_object()) return "must be an object";
  std::string why;
  int r[4];
  if (!ReadInts(j, {"x", "y", "w", "h"}, r, why)) return why;
  if (r[2] == 0 || r[3] == 0) return "w and h must be more than 0";
  // On a 1024 pixel page, x = 900 with w = 130 would end at 1030 and is refused; ending exactly at
  // 1024 is allowed.
  if (r[0] + r[2] > page.x || r[1] + r[3] > page.y)
    return fmt::format("the rectangle {},{} {}x{} leaves the {}x{} page", r[0], r[1], r[2], r[3], page.x,
                       page.y);
  float pivot[2] = {0.5f, 0.5f};
  float border[4] = {0, 0, 0, 0};
  if (!ReadFloats<2>(j, "pivot", pivot, why) || !ReadFloats<4>(j, "border", border, why)) return why;
  for (float b : border)
    if (b < 0) return "border values must be 0 or more";
  if (border[0] + border[2] > static_cast<float>(r[2]) || border[1] + border[3] > static_cast<float>(r[3]))
    return "the border is wider than the picture";
  // `f` is written only from here on, after every check has passed. A picture at x = 0 with w =
  // 130 on a 1024 pixel page gets a `uvMax.x` of about 0.127.
  f.pixelSize = {r[2], r[3]};
  f.uvMin = {static_cast<float>(r[0]) / static_cast<float>(page.x),
             static_cast<float>(r[1]) / static_cast<float>(page.y)};
  f.uvMax = {static_cast<float>(r[0] + r[2]) / static_cast<float>(page.x),
             static_cast<float>(r[1] + r[3]) / static_cast<float>(page.y)};
  f.pivot = {pivot[0], pivot[1]};
  f.border = {border[0], border[1], border[2], border[3]};
  return {};
}

/// Puts `frame` under its name, in place when the name is known (renderers keep their pointer).
const SpriteFrame* Store(SpriteFrame frame) {
  auto& frames = S().frames;
  auto it = frames.find(frame.name);
  if (it != frames.end()) {
    *it->second = std::move(frame);
    return it->second.get();
  }
  // The name is copied out first, because the order in which the arguments of `emplace` are
  // evaluated is not fixed and the frame is moved from in one of them.
  std::string name = frame.name;
  auto [pos, _] = frames.emplace(std::move(name), std::make_unique<SpriteFrame>(std::move(frame)));
  return pos->second.get();
}

// Until the atlas is entered in the table a failure leaves the known sprites and atlases as they
// were. After that a bad entry is logged and skipped, the rest still load, and the answer is
// false.
bool LoadOne(const std::string& jsonPath, bool headless, std::vector<PendingAlias>& aliases) {
  std::ifstream in(jsonPath, std::ios::binary);
  if (!in) {
    log::Error("atlas {} cannot be opened", jsonPath);
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  Place place(jsonPath, buffer.str());
  Json doc;
  try {
    doc = Json::parse(buffer.str());
  } catch (const Json::parse_error& e) {
    // The parser counts bytes from 1, `Place` from 0.
    log::Error("{}: not valid JSON: {}", place.AtByte(e.byte == 0 ? 0 : e.byte - 1), e.what());
    return false;
  }
  if (!doc.is_object() || !doc.contains("page") || !doc["page"].is_string()) {
    log::Error("{}: \"page\" must name the atlas's PNG file", place.Of("page"));
    return false;
  }
  if (!doc.contains("sprites") || !doc["sprites"].is_object()) {
    log::Error("{}: \"sprites\" must be an object of sprites by name", place.Of("sprites"));
    return false;
  }
  float ppu = 100;
  if (doc.contains("pixelsPerUnit")) {
    const Json& v = doc["pixelsPerUnit"];
    // `SpriteFrame::Size` divides by this value, so zero must not get through.
    if (!v.is_number() || v.get<float>() <= 0) {
      log::Error("{}: pixelsPerUnit must be a number above 0", place.Of("pixelsPerUnit"));
      return false;
    }
    ppu = v.get<float>();
  }

  // `art/board.json` becomes atlas "board", and its page is looked up relative to `art`, not to
  // the working directory.
  std::string atlasName = fs::path(jsonPath).stem().string();
  std::string pagePath = (fs::path(jsonPath).parent_path() / doc["page"].get<std::string>()).string();
  glm::ivec2 pageSize;
  TextureId page;
  // The page's size is needed even without a renderer, for the bounds check and the normalised
  // coordinates; here it comes from the PNG header alone.
  if (headless || !RenderBackend::Current()) {
    std::string why;
    auto size = draw::ReadPngSize(pagePath, &why);
    if (!size) {
      log::Error("{}: page {} {}", place.Of("page"), pagePath, why);
      return false;
    }
    pageSize = *size;
  } else {
    page = Textures::Load(pagePath);
    if (!page) return false;  // the texture has logged the file
    pageSize = Textures::Size(page);
  }
  auto& atlases = S().atlases;
  // On a reload the new page already exists when the old one is destroyed, so a reload that failed
  // earlier keeps the old page. Destroying an empty id does nothing.
  if (auto old = atlases.find(atlasName); old != atlases.end()) {
    Textures::Destroy(old->second.page);
    old->second = Atlas{jsonPath, page};
  } else {
    atlases.emplace(atlasName, Atlas{jsonPath, page});
  }

  bool ok = true;
  // Searching from here keeps a sprite called "page" from being reported at the line of the
  // atlas's own "page" key.
  size_t spritesAt = place.Find("sprites");
  for (auto& [name, entry] : doc["sprites"].items()) {
    std::string where = place.Of(name, spritesAt);
    // The same name from the same atlas is a reload and replaces the frame; from another atlas it
    // is refused and the first one stays. Sprites added at run time count too, under whatever
    // atlas name they carry.
    if (auto known = S().frames.find(name); known != S().frames.end() && known->second->atlas != atlasName) {
      log::Error("{}: sprite {} is also in atlas {}", where, name, known->second->atlas);
      ok = false;
      continue;
    }
    if (entry.is_object() && entry.contains("alias")) {
      if (!entry["alias"].is_string()) {
        log::Error("{}: sprite {}: alias must name another sprite", where, name);
        ok = false;
        continue;
      }
      aliases.push_back({name, entry["alias"].get<std::string>(), atlasName, where});
      continue;
    }
    SpriteFrame f;
    f.name = name;
    f.atlas = atlasName;
    f.texture = page;
    f.pixelsPerUnit = ppu;
    if (std::string why = ReadFrame(entry, pageSize, f); !why.empty()) {
      log::Error("{}: sprite {}: {}", where, name, why);
      ok = false;
      continue;
    }
    Store(std::move(f));
  }
  return ok;
}

/// Resolves aliases, also chains of them; a cycle or a missing name is an error at the alias.
bool ResolveAliases(std::vector<PendingAlias>& aliases) {
  bool ok = true;
  bool progress = true;
  while (progress && !aliases.empty()) {
    progress = false;
    for (auto it = aliases.begin(); it != aliases.end();) {
      const SpriteFrame* target = Sprites::Find(it->target);
      // A target that is itself waiting may still have a frame from an earlier load, so it must be
      // resolved first. With a to b, b to c and c a picture, the first pass resolves b and the
      // second a.
      bool targetPending = std::any_of(aliases.begin(), aliases.end(),
                                       [&](const PendingAlias& a) { return a.name == it->target; });
      if (!target || targetPending) {
        ++it;
        continue;
      }
      // The alias is a copy that shares the target's texture, so replacing the target later does
      // not change it. It carries its own atlas name, which lets a reload of that atlas pass the
      // duplicate check.
      SpriteFrame f = *target;
      f.name = it->name;
      f.atlas = it->atlas;
      Store(std::move(f));
      it = aliases.erase(it);
      progress = true;
    }
  }
  // A pass without progress ends the loop, so what is left points at a missing name or, directly
  // or through others, into a cycle.
  for (auto& a : aliases) {
    log::Error("{}: sprite {} is an alias of {}, which is no sprite", a.where, a.name, a.target);
    ok = false;
  }
  aliases.clear();
  return ok;
}

}  // namespace

size_t Sprites::LoadAtlases(const std::string& folder, bool headless) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    log::Error("atlas folder {} does not exist", folder);
    return S().frames.size();
  }
  std::vector<std::string> files;
  for (auto& entry : fs::recursive_directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(entry.path().string());
  // Directory order is unspecified; sorting makes the same atlas win a name clash on every
  // machine.
  std::sort(files.begin(), files.end());
  std::vector<PendingAlias> aliases;
  // The result is ignored on purpose of carrying on: an atlas that fails has logged why, and the
  // others still load.
  for (auto& f : files) LoadOne(f, headless, aliases);
  ResolveAliases(aliases);
  return S().frames.size();
}

bool Sprites::LoadAtlas(const std::string& jsonPath, bool headless) {
  std::vector<PendingAlias> aliases;
  bool ok = LoadOne(jsonPath, headless, aliases);
  // Aliases are resolved first, whatever `ok` says, so one bad entry does not cost the atlas its
  // aliases.
  return ResolveAliases(aliases) && ok;
}

const SpriteFrame* Sprites::Find(std::string_view name) {
  auto it = S().frames.find(name);
  return it == S().frames.end() ? nullptr : it->second.get();
}

// The frame's texture stays the caller's to free: `Clear` forgets the sprite but destroys only the
// pages of loaded atlases.
const SpriteFrame* Sprites::Add(SpriteFrame frame) { return Store(std::move(frame)); }

std::vector<std::string> Sprites::Names() {
  std::vector<std::string> out;
  out.reserve(S().frames.size());
  for (auto& [name, _] : S().frames) out.push_back(name);
  return out;
}

void Sprites::Clear() {
  for (auto& [_, atlas] : S().atlases) Textures::Destroy(atlas.page);
  S().atlases.clear();
  S().frames.clear();
  // This step tells `SpriteRenderer::Frame` to drop its cached pointer without reading it, as the
  // frames are gone by now.
  ++S().generation;
}

uint64_t Sprites::Generation() { return S().generation; }

}  // namespace rt

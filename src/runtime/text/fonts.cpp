/*
 * Loads the font files into memory, opens them with SDL_ttf and answers measures in ems, caching
 * each one by its text. All state sits in one `State`: `Load` fills it, `Unload` empties it, and
 * the questions go through `EnsureLoaded`, so the first of them opens the fonts. Each face has one
 * font at a fixed size for measuring, while `FaceAt` opens further sizes and outlines for drawing.
 * `Unload` also clears the glyph atlas, so drawn glyphs never outlive the fonts they came from.
 */
#include "runtime/text/fonts.h"

#include "runtime/assets/resources.h"

#include <SDL2/SDL_ttf.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>
#include <unordered_map>

#include "runtime/core/log.h"
#include "runtime/text/font_faces.h"
#include "runtime/text/glyph_atlas.h"

namespace rt {

namespace {

/// Measures are taken at this size, large enough that rounding to whole pixels is lost in ems.
constexpr int kMetricsPixels = 128;
// Indexed by `FontFace`, as are `kScripts` and the arrays in `State`; the order is also the order
// in which `FaceFor` searches.
constexpr std::array<const char*, kFontFaceCount> kFiles = {"main.ttf", "thai.otf", "korean.ttf"};
/// The script each fallback shapes; the main font guesses it from the text.
constexpr std::array<const char*, kFontFaceCount> kScripts = {nullptr, "Thai", "Hang"};
/// What layout uses while no font is open, so that it stays well defined.
constexpr float kDefaultLineHeightEm = 1.25f;
constexpr float kDefaultAscentEm = 1.0f;

struct State {
  std::string root;
  bool loaded = false;
  // Stops a failed load from being tried, and logged, again at each measurement.
  bool told = false;  // the failure to open has been logged
  bool ttfInit = false;
  // Successful loads and the unloads that follow them each add one: 1 at the start, 2 once open, 3
  // once closed. A failed load leaves it alone.
  uint32_t generation = 1;
  // Must stay unchanged and in place while a font made from them is open.
  std::array<std::string, kFontFaceCount> bytes;  // the font files; SDL_ttf reads them in place
  std::array<TTF_Font*, kFontFaceCount> metrics{};
  std::map<std::tuple<int, int, int>, TTF_Font*> sized;  // face, pixels, outline
  std::array<std::unordered_map<std::string, float>, kFontFaceCount> advances;
  std::array<std::unordered_map<std::string, float>, kFontFaceCount> kerning;
  float lineHeight = kDefaultLineHeightEm;
  float ascent = kDefaultAscentEm;
};

/// Never destroyed: the fonts it holds stay open until `Unload`, also while the program exits.
State& S() {
  static State* state = new State;
  return *state;
}

// Needs the face's `bytes` filled already. It does not load them itself, as `Load` calls it
// halfway through its own work. The caller owns the font and must store it where `Unload` will
// close it.
TTF_Font* Open(FontFace face, int pixels, int outline) {
  State& s = S();
  const std::string& bytes = s.bytes[static_cast<int>(face)];
  TTF_Font* font =
      TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, pixels);
  if (!font) return nullptr;
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  // The outline belongs to the font object, so each outline width needs its own, which is why it
  // is part of the key in `sized`.
  if (outline > 0) TTF_SetFontOutline(font, outline);
  if (const char* script = kScripts[static_cast<int>(face)]) TTF_SetFontScriptName(font, script);
  return font;
}

bool EnsureLoaded() { return S().loaded || Fonts::Load(); }

/// The width SDL_ttf gives a run framed by spaces, less the two spaces: the run's own advance,
/// with its marks placed and its pairs kerned, whatever its glyphs' overhang.
float FramedAdvanceEm(FontFace face, const std::string& run) {
  // At 128 pixels per em, a framed width of 200 with 72 for the two spaces gives 128 / 128 = 1 em.
  // Being off by one pixel costs less than 0.008 em.
  TTF_Font* font = S().metrics[static_cast<int>(face)];
  int framed = 0, spaces = 0, h = 0;
  TTF_SizeUTF8(font, (" " + run + " ").c_str(), &framed, &h);
  TTF_SizeUTF8(font, "  ", &spaces, &h);
  return static_cast<float>(framed - spaces) / kMetricsPixels;
}

}  // namespace

void Fonts::SetRoot(std::string assetsRoot) {
  if (assetsRoot == S().root) return;
  // Also clears `told`, so a new root gets a fresh attempt after a failure.
  Unload();
  S().root = std::move(assetsRoot);
}

const std::string& Fonts::Root() { return S().root; }

bool Fonts::Load() {
  State& s = S();
  if (s.loaded) return true;
  if (s.told) return false;
  if (s.root.empty()) s.root = Resources::Root().string();  // the game's own assets unless told
  if (s.root.empty()) {
    s.told = true;
    log::Error("fonts: no assets folder is set, so no text can be measured or drawn");
    return false;
  }
  if (!s.ttfInit) {
    if (TTF_Init() != 0) {
      log::Error("fonts: SDL_ttf does not start: {}", TTF_GetError());
      s.told = true;
      return false;
    }
    s.ttfInit = true;
  }
  const std::filesystem::path folder = std::filesystem::path(s.root) / "fonts";
  for (int f = 0; f < kFontFaceCount; ++f) {
    const auto path = folder / kFiles[f];
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    s.bytes[f] = bytes.str();
    // An unreadable or empty file gives null here, the same as data that SDL_ttf rejects, so one
    // check below covers all three.
    s.metrics[f] = in && !s.bytes[f].empty() ? Open(static_cast<FontFace>(f), kMetricsPixels, 0) : nullptr;
    if (!s.metrics[f]) {
      log::Error("fonts: {} is missing or is no font", path.string());
      // Closes the faces opened so far, so the fonts are open all together or not at all. `told`
      // is set afterwards because `Unload` resets it.
      Unload();
      s.told = true;
      return false;
    }
  }
  // The main font alone sets these, so a line keeps its height whichever fallback faces appear in
  // it.
  s.lineHeight = static_cast<float>(TTF_FontLineSkip(s.metrics[0])) / kMetricsPixels;
  s.ascent = static_cast<float>(TTF_FontAscent(s.metrics[0])) / kMetricsPixels;
  s.loaded = true;
  ++s.generation;
  return true;
}

bool Fonts::IsLoaded() { return S().loaded; }

void Fonts::Unload() {
  State& s = S();
  text::GlyphAtlas::Instance().Clear();
  // Fonts close first, then their bytes are freed, then SDL_ttf quits: an open font still reads
  // its bytes, and closing one needs the library running.
  for (auto& [key, font] : s.sized) TTF_CloseFont(font);
  s.sized.clear();
  for (auto& font : s.metrics) {
    if (font) TTF_CloseFont(font);
    font = nullptr;
  }
  // Swapping with an empty string gives the memory back; `clear` may keep the capacity.
  for (auto& b : s.bytes) std::string().swap(b);
  for (auto& m : s.advances) m.clear();
  for (auto& m : s.kerning) m.clear();
  s.lineHeight = kDefaultLineHeightEm;
  s.ascent = kDefaultAscentEm;
  if (s.loaded) ++s.generation;
  s.loaded = false;
  s.told = false;
  if (s.ttfInit) TTF_Quit();
  s.ttfInit = false;
}

uint32_t Fonts::Generation() { return S().generation; }

std::optional<FontFace> Fonts::FaceFor(char32_t c) {
  if (!EnsureLoaded()) return std::nullopt;
  for (int f = 0; f < kFontFaceCount; ++f)
    if (TTF_GlyphIsProvided32(S().metrics[f], c)) return static_cast<FontFace>(f);
  return std::nullopt;
}

bool Fonts::Provides(FontFace face, char32_t c) {
  return EnsureLoaded() && TTF_GlyphIsProvided32(S().metrics[static_cast<int>(face)], c) != 0;
}

float Fonts::LineHeightEm() {
  // The answer is not needed: when loading fails, `lineHeight` still holds its default.
  EnsureLoaded();
  return S().lineHeight;
}

float Fonts::AscentEm() {
  EnsureLoaded();
  return S().ascent;
}

float Fonts::AdvanceEm(FontFace face, std::string_view cluster) {
  if (!EnsureLoaded()) return 0;
  auto& cache = S().advances[static_cast<int>(face)];
  std::string key(cluster);
  // The cache is only valid for the open fonts, so `Unload` clears it.
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  float advance = FramedAdvanceEm(face, key);
  cache.emplace(std::move(key), advance);
  return advance;
}

float Fonts::KerningEm(FontFace face, std::string_view first, std::string_view second) {
  if (!EnsureLoaded()) return 0;
  auto& cache = S().kerning[static_cast<int>(face)];
  // The zero byte keeps pairs apart: without it, "ab" with "c" and "a" with "bc" would share a
  // key.
  std::string key = std::string(first) + '\0' + std::string(second);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::string pair = std::string(first) + std::string(second);
  // What the pair measures beyond its parts: 1.15 em together and 0.6 em each gives -0.05 em. Both
  // single advances come from, or go into, their own cache.
  float kern = FramedAdvanceEm(face, pair) - AdvanceEm(face, first) - AdvanceEm(face, second);
  cache.emplace(std::move(key), kern);
  return kern;
}

namespace text {

// The fonts stay owned by `State`; callers must not close them or keep them past `Unload`.
_TTF_Font* FaceAt(FontFace face, int pixels, int outline) {
  if (!EnsureLoaded()) return nullptr;
  auto& sized = S().sized;
  const auto key = std::tuple{static_cast<int>(face), pixels, outline};
  if (auto it = sized.find(key); it != sized.end()) return it->second;
  TTF_Font* font = Open(face, pixels, outline);
  // A failure is not remembered, so the next call tries to open it again.
  if (font) sized.emplace(key, font);
  return font;
}

}  // namespace text

}  // namespace rt

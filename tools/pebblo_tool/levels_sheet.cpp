// Contact sheets: each level drawn by the play screen, its goal panel and board shrunk into a
// tile, with the level's number and moves under it.
#include "levels_sheet.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <system_error>

#include "data/model.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/draw/offscreen_canvas.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/services/random.h"
#include "runtime/text/fonts.h"
#include "shot_board.h"

namespace tool::sheet {
namespace {

namespace fs = std::filesystem;

/// A part of a picture, in pixels.
struct Rect {
  int x, y, width, height;
};

// The play screen is drawn at this size; its goal panel and its board then stand in these parts.
constexpr int kScreenWidth = 540, kScreenHeight = 960;
constexpr Rect kPanel{14, 12, 452, 130};
constexpr Rect kBoard{14, 224, 512, 512};
// Frames for the screen to bring the level in, the board to settle and its start effects to end.
constexpr int kSettleFrames = 300;

// One tile: the goal panel over the board, and a caption line under them.
constexpr int kTileWidth = 128;
constexpr int kPanelHeight = kPanel.height * kTileWidth / kPanel.width;  // the pause button left out
constexpr int kBoardHeight = kBoard.height * kTileWidth / kBoard.width;
constexpr int kCaptionHeight = 16;
constexpr int kTileHeight = kPanelHeight + kBoardHeight + kCaptionHeight;
constexpr int kGap = 6;
constexpr int kCaptionFontPixels = 12;
constexpr int kMarkGap = 4;

// The page's ground, the caption's text and the mark of a hard level or a boss.
constexpr std::array<uint8_t, 3> kGround{0x1d, 0x26, 0x40};
constexpr SDL_Color kCaptionText{0xff, 0xf6, 0xe6, 0xff};
constexpr SDL_Color kHardMark{0xff, 0x8a, 0x9a, 0xff};

/// An RGBA picture, top row first.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

/// `from` (a part of `source`) shrunk into the part `to` of `page`: every page pixel takes the mean
/// of the source pixels it covers.
void Shrink(const Picture& source, Rect from, Picture& page, Rect to) {
  for (int y = 0; y < to.height; ++y)
    for (int x = 0; x < to.width; ++x) {
      const int x0 = from.x + x * from.width / to.width, x1 = from.x + (x + 1) * from.width / to.width;
      const int y0 = from.y + y * from.height / to.height, y1 = from.y + (y + 1) * from.height / to.height;
      std::array<uint32_t, 3> sum{};
      uint32_t n = 0;
      for (int sy = y0; sy < std::max(y1, y0 + 1); ++sy)
        for (int sx = x0; sx < std::max(x1, x0 + 1); ++sx) {
          const uint8_t* p = source.At(std::min(sx, source.width - 1), std::min(sy, source.height - 1));
          for (size_t c = 0; c < 3; ++c) sum[c] += p[c];
          ++n;
        }
      uint8_t* q = page.At(to.x + x, to.y + y);
      for (size_t c = 0; c < 3; ++c) q[c] = static_cast<uint8_t>(sum[c] / n);
      q[3] = 0xff;
    }
}

/// A colour at five bits a channel, as one number.
uint32_t Key(const uint8_t* p) {
  return (uint32_t{p[0]} >> 3) << 10 | (uint32_t{p[1]} >> 3) << 5 | (uint32_t{p[2]} >> 3);
}

/// Up to 256 colours for `page` by median cut over its colours at five bits a channel, each the
/// mean of the pixels in its box: a page so written is about a quarter of its size in full colour,
/// and small boards look the same.
std::vector<std::array<uint8_t, 3>> Palette(const Picture& page) {
  struct Entry {
    std::array<uint32_t, 3> sum{};
    uint32_t count = 0;
    std::array<uint8_t, 3> Five() const {
      return {static_cast<uint8_t>(sum[0] / count >> 3), static_cast<uint8_t>(sum[1] / count >> 3),
              static_cast<uint8_t>(sum[2] / count >> 3)};
    }
  };
  std::vector<Entry> buckets(1u << 15);
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x) {
      const uint8_t* p = page.At(x, y);
      Entry& e = buckets[Key(p)];
      for (size_t c = 0; c < 3; ++c) e.sum[c] += p[c];
      ++e.count;
    }
  std::vector<Entry> used;
  for (const Entry& e : buckets)
    if (e.count) used.push_back(e);
  // Boxes as ranges of `used`; the box with the most pixels and some spread is cut at its median
  // along its widest channel, until there are enough.
  constexpr size_t kColours = 256;
  struct Box {
    size_t begin, end;
  };
  std::vector<Box> boxes{{0, used.size()}};
  auto spread = [&](const Box& b, size_t& channel) {
    int widest = -1;
    for (size_t c = 0; c < 3; ++c) {
      int lo = 255, hi = 0;
      for (size_t i = b.begin; i < b.end; ++i) {
        const int v = used[i].Five()[c];
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
      if (hi - lo > widest) {
        widest = hi - lo;
        channel = c;
      }
    }
    return widest;
  };
  auto pixels = [&](const Box& b) {
    uint64_t n = 0;
    for (size_t i = b.begin; i < b.end; ++i) n += used[i].count;
    return n;
  };
  while (boxes.size() < kColours) {
    int best = -1;
    uint64_t bestPixels = 0;
    size_t channel = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      size_t c = 0;
      if (boxes[i].end - boxes[i].begin < 2 || spread(boxes[i], c) <= 0) continue;
      if (const uint64_t n = pixels(boxes[i]); n > bestPixels) {
        bestPixels = n;
        best = static_cast<int>(i);
      }
    }
    if (best < 0) break;
    Box b = boxes[static_cast<size_t>(best)];
    spread(b, channel);
    std::sort(used.begin() + static_cast<long>(b.begin), used.begin() + static_cast<long>(b.end),
              [channel](const Entry& l, const Entry& r) { return l.Five()[channel] < r.Five()[channel]; });
    uint64_t half = pixels(b) / 2, seen = 0;
    size_t cut = b.begin;
    while (cut < b.end - 1 && seen + used[cut].count <= half) seen += used[cut++].count;
    cut = std::max(cut, b.begin + 1);
    boxes[static_cast<size_t>(best)] = {b.begin, cut};
    boxes.push_back({cut, b.end});
  }
  std::vector<std::array<uint8_t, 3>> palette;
  for (const Box& b : boxes) {
    std::array<uint64_t, 3> sum{};
    uint64_t n = 0;
    for (size_t i = b.begin; i < b.end; ++i) {
      for (size_t c = 0; c < 3; ++c) sum[c] += used[i].sum[c];
      n += used[i].count;
    }
    palette.push_back({static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n),
                       static_cast<uint8_t>(sum[2] / n)});
  }
  return palette;
}

/// Writes `page` as a PNG of palette colours, through a file beside it that is moved into place
/// whole. False, after an error line, when it cannot be written.
bool SavePage(const Picture& page, const fs::path& file) {
  const std::vector<std::array<uint8_t, 3>> palette = Palette(page);
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, page.width, page.height, 8, SDL_PIXELFORMAT_INDEX8);
  if (!surface) {
    rt::log::Error("levels sheet: {} could not be written: {}", file.string(), SDL_GetError());
    return false;
  }
  std::vector<SDL_Color> colours;
  for (const auto& c : palette) colours.push_back({c[0], c[1], c[2], 0xff});
  SDL_SetPaletteColors(surface->format->palette, colours.data(), 0, static_cast<int>(colours.size()));
  // Each colour of five bits a channel maps to its nearest palette entry, found once.
  std::vector<int16_t> nearest(1u << 15, -1);
  for (int y = 0; y < page.height; ++y) {
    auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    for (int x = 0; x < page.width; ++x) {
      const uint8_t* p = page.At(x, y);
      int16_t& n = nearest[Key(p)];
      if (n < 0) {
        int best = 0, bestDistance = INT32_MAX;
        for (size_t i = 0; i < palette.size(); ++i) {
          int d = 0;
          for (size_t c = 0; c < 3; ++c) d += (palette[i][c] - p[c]) * (palette[i][c] - p[c]);
          if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
          }
        }
        n = static_cast<int16_t>(best);
      }
      row[x] = static_cast<uint8_t>(n);
    }
  }
  const fs::path partial = fs::path(file).concat(fmt::format(".part{}", getpid()));
  bool ok = IMG_SavePNG(surface, partial.c_str()) == 0;
  SDL_FreeSurface(surface);
  std::error_code ec;
  if (ok) fs::rename(partial, file, ec);
  if (!ok || ec) {
    fs::remove(partial, ec);
    rt::log::Error("levels sheet: {} could not be written", file.string());
    return false;
  }
  return true;
}

/// The caption's font, the game's own, at the caption's size; closed with the page.
class CaptionFont {
 public:
  CaptionFont() {
    if (!TTF_WasInit() && TTF_Init() != 0) return;
    font_ = TTF_OpenFont((fs::path(rt::Fonts::Root()) / "fonts" / "main.ttf").c_str(), kCaptionFontPixels);
    if (!font_) rt::log::Error("levels sheet: the caption font does not open: {}", TTF_GetError());
  }
  ~CaptionFont() {
    if (font_) TTF_CloseFont(font_);
  }
  CaptionFont(const CaptionFont&) = delete;
  CaptionFont& operator=(const CaptionFont&) = delete;

  /// Writes `text` on `page` with its left end at `x` (its right end there with `right`), its
  /// line centred on `middle`.
  /// Answers the text's width.
  int Write(Picture& page, const std::string& text, int x, int middle, SDL_Color colour, bool right) const {
    if (!font_ || text.empty()) return 0;
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font_, text.c_str(), colour);
    if (!drawn) return 0;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) return 0;
    const int left = right ? x - rgba->w : x, top = middle - rgba->h / 2;
    for (int y = 0; y < rgba->h; ++y)
      for (int dx = 0; dx < rgba->w; ++dx) {
        const int px = left + dx, py = top + y;
        if (px < 0 || py < 0 || px >= page.width || py >= page.height) continue;
        const auto* s = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + dx * 4;
        uint8_t* q = page.At(px, py);
        for (size_t c = 0; c < 3; ++c) q[c] = static_cast<uint8_t>((s[c] * s[3] + q[c] * (255 - s[3])) / 255);
      }
    const int width = rgba->w;
    SDL_FreeSurface(rgba);
    return width;
  }

 private:
  TTF_Font* font_ = nullptr;
};

/// Level `number` on the play screen as it starts, drawn on `canvas`; nothing when the level is
/// missing (after an error line).
std::optional<Picture> DrawLevel(int number, rt::OffscreenCanvas& canvas, const Data::Level*& level) {
  rt::Engine::Reset();
  rt::Sprites::Clear();
  rt::Random::SeedAll(static_cast<uint64_t>(number));
  Data::Root* set = LoadShotData();
  level = set ? set->GetLevelFromIndex(number) : nullptr;
  if (!level) {
    rt::log::Error("levels sheet: the level set has no level {}", number);
    return std::nullopt;
  }
  StartPlayScreen(*const_cast<Data::Level*>(level), "levels sheet");
  rt::Engine::Steps(kSettleFrames);
  canvas.Draw();
  return Picture{kScreenWidth, kScreenHeight, canvas.Pixels()};
}

}  // namespace

int PageWidth(const Layout& layout) { return kGap + layout.columns * (kTileWidth + kGap); }
int PageHeight(const Layout& layout) { return kGap + layout.rows * (kTileHeight + kGap); }

fs::path PageFile(const fs::path& folder, int first, int last) {
  return folder / fmt::format("levels-{:03}-{:03}.png", first, last);
}

bool DrawPage(int first, int last, const Layout& layout, const fs::path& file) {
  if (last < first || last - first + 1 > layout.PerPage()) {
    rt::log::Error("levels sheet: a page holds at most {} levels, not {}-{}", layout.PerPage(), first, last);
    return false;
  }
  auto canvas = rt::OffscreenCanvas::Create(kScreenWidth, kScreenHeight);
  if (!canvas) return false;
  const int errorsBefore = rt::log::ErrorCount();
  // A last page that is not full is only as tall as its rows.
  const Layout used{layout.columns, (last - first + layout.columns) / layout.columns};
  Picture page{PageWidth(layout), PageHeight(used), {}};
  page.rgba.resize(static_cast<size_t>(page.width) * page.height * 4);
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x) {
      uint8_t* q = page.At(x, y);
      std::copy(kGround.begin(), kGround.end(), q);
      q[3] = 0xff;
    }
  std::unique_ptr<CaptionFont> font;
  for (int n = first; n <= last; ++n) {
    const Data::Level* level = nullptr;
    std::optional<Picture> screen = DrawLevel(n, *canvas, level);
    if (!screen) return false;
    // The fonts are known once the game's content has loaded.
    if (!font) font = std::make_unique<CaptionFont>();
    const int i = n - first;
    const int left = kGap + (i % layout.columns) * (kTileWidth + kGap);
    const int top = kGap + (i / layout.columns) * (kTileHeight + kGap);
    Shrink(*screen, kPanel, page, {left, top, kTileWidth, kPanelHeight});
    Shrink(*screen, kBoard, page, {left, top + kPanelHeight, kTileWidth, kBoardHeight});
    const int middle = top + kPanelHeight + kBoardHeight + kCaptionHeight / 2;
    const int number = font->Write(page, std::to_string(n), left + 2, middle, kCaptionText, false);
    const std::string mark = level->isBossGame ? "boss" : level->isHardLevel ? "hard" : "";
    font->Write(page, mark, left + 2 + number + kMarkGap, middle, kHardMark, false);
    font->Write(page, fmt::format("{} moves", level->allowedMoves), left + kTileWidth - 2, middle,
                kCaptionText, true);
  }
  rt::Engine::Reset();
  if (int errors = rt::log::ErrorCount() - errorsBefore; errors > 0) {
    rt::log::Error("levels sheet: {} error(s) while drawing levels {}-{}; nothing was written", errors, first,
                   last);
    return false;
  }
  if (!SavePage(page, file)) return false;
  return true;
}

}  // namespace tool::sheet

#include "runtime/draw/texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <future>

#include "runtime/core/log.h"
#include "runtime/draw/render_backend.h"
#include "runtime/draw/texture_store.h"

namespace rt {
namespace {

/// A PNG's pixels as RGBA32, or why there are none. Made on any thread.
struct Decoded {
  SDL_Surface* pixels = nullptr;
  std::string error;
};

struct Record {
  glm::ivec2 size{0, 0};
  SDL_Texture* sdl = nullptr;
  /// The PNG whose pixels are read the first time the texture is drawn; empty once read (or failed).
  std::string file;
  /// The file being decoded ahead of that, on a thread of its own.
  std::shared_future<Decoded> decoding;
  bool target = false;
  bool live = false;
};

/// Waits for a decoding ahead that nobody will take, and frees what it made.
void Abandon(Record& rec) {
  if (!rec.decoding.valid()) return;
  SDL_FreeSurface(rec.decoding.get().pixels);
  rec.decoding = {};
}

struct State {
  SDL_Renderer* renderer = nullptr;
  std::vector<Record> records;  // index = id - 1; ids are never reused, so a stale id reads as none
  bool imageStarted = false;

  State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  ~State() {
    for (Record& rec : records) Abandon(rec);
  }
};

State& S() {
  static State s;
  return s;
}

Record* Find(TextureId id) {
  auto& r = S().records;
  if (id.value == 0 || id.value > r.size()) return nullptr;
  Record& rec = r[id.value - 1];
  return rec.live ? &rec : nullptr;
}

TextureId Add(Record rec) {
  rec.live = true;
  S().records.push_back(std::move(rec));
  return TextureId{static_cast<uint32_t>(S().records.size())};
}

constexpr std::array<uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t kPngHeaderBytes = 24;  // signature, IHDR length and tag, width, height

uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

/// Clears a fresh render target to transparent, keeping whatever target was set.
void ClearTarget(SDL_Renderer* renderer, SDL_Texture* texture) {
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  SDL_SetRenderTarget(renderer, texture);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  SDL_SetRenderTarget(renderer, previous);
}

SDL_Texture* MakeSdlTexture(SDL_Renderer* renderer, int w, int h, bool target) {
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                     target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

Decoded DecodeFile(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return {nullptr, fmt::format("texture {} cannot be loaded: {}", path, IMG_GetError())};
  if (loaded->format->format == SDL_PIXELFORMAT_RGBA32) return {loaded, {}};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return {nullptr, fmt::format("texture {} cannot be converted: {}", path, SDL_GetError())};
  return {rgba, {}};
}

/// Reads the pixels of a texture loaded from a file into the renderer, taking what a decoding
/// ahead made if there is one; logs and forgets the file when it cannot be read, or no longer has
/// the size its header promised.
void Decode(SDL_Renderer* renderer, Record& rec) {
  std::string path = std::move(rec.file);
  rec.file.clear();
  Decoded d;
  if (rec.decoding.valid()) {
    d = rec.decoding.get();
    rec.decoding = {};
  } else {
    d = DecodeFile(path);
  }
  if (!d.pixels) {
    log::Error("{}", d.error);
    return;
  }
  SDL_Surface* rgba = d.pixels;
  if (glm::ivec2(rgba->w, rgba->h) != rec.size) {
    log::Error("texture {} changed its size to {} x {} since it was loaded", path, rgba->w, rgba->h);
    SDL_FreeSurface(rgba);
    return;
  }
  rec.sdl = MakeSdlTexture(renderer, rgba->w, rgba->h, false);
  if (rec.sdl) SDL_UpdateTexture(rec.sdl, nullptr, rgba->pixels, rgba->pitch);
  SDL_FreeSurface(rgba);
  if (!rec.sdl) log::Error("texture {} cannot be made: {}", path, SDL_GetError());
}

/// Pixel buffers are megabytes each, made and freed whenever pages are read or a renderer goes.
/// The C library's allocator gives a block that big a mapping of its own and returns it when
/// freed, but by default it raises that limit to the size of each such block freed, after which
/// blocks of that size come from its heaps, and once freed they stay with the process: a game
/// that had read its board's pages twice held half as much again as it drew with. A fixed limit
/// keeps every pixel buffer returnable.
constexpr int kOwnMappingBytes = 4 << 20;

void KeepPixelBuffersReturnable() {
#ifdef __GLIBC__
  static const bool once = mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes) != 0;
  (void)once;
#endif
}

}  // namespace

std::optional<glm::ivec2> draw::ReadPngSize(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot be opened";
    return std::nullopt;
  }
  std::array<uint8_t, kPngHeaderBytes> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  if (in.gcount() != static_cast<std::streamsize>(head.size()) ||
      !std::equal(kPngSignature.begin(), kPngSignature.end(), head.begin()) ||
      std::string_view(reinterpret_cast<const char*>(head.data() + 12), 4) != "IHDR") {
    if (error) *error = "is not a PNG file";
    return std::nullopt;
  }
  uint32_t w = BigEndian32(head.data() + 16), h = BigEndian32(head.data() + 20);
  constexpr uint32_t kMaxSide = 1u << 16;
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
    if (error) *error = "has an impossible size";
    return std::nullopt;
  }
  return glm::ivec2(static_cast<int>(w), static_cast<int>(h));
}

TextureId Textures::Load(const std::string& path) {
  std::string why;
  auto size = draw::ReadPngSize(path, &why);
  if (!size) {
    log::Error("texture {} {}", path, why);
    return {};
  }
  // Decoding a page costs tens of milliseconds and its pixels many megabytes: it waits until
  // something draws from it, so a screen pays only for the pages it shows.
  Record rec;
  rec.size = *size;
  if (S().renderer) rec.file = path;
  return Add(std::move(rec));
}

TextureId Textures::Create(int width, int height, const std::vector<uint8_t>& pixels, bool renderTarget) {
  if (width <= 0 || height <= 0) {
    log::Error("texture of {} x {} pixels cannot be made", width, height);
    return {};
  }
  size_t need = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  if (!pixels.empty() && pixels.size() != need) {
    log::Error("texture of {} x {} pixels given {} bytes, wants {}", width, height, pixels.size(), need);
    return {};
  }
  Record rec;
  rec.size = {width, height};
  rec.target = renderTarget;
  if (SDL_Renderer* renderer = S().renderer) {
    rec.sdl = MakeSdlTexture(renderer, width, height, renderTarget);
    if (!rec.sdl) {
      log::Error("texture of {} x {} pixels cannot be made: {}", width, height, SDL_GetError());
      return {};
    }
    if (!pixels.empty()) {
      SDL_UpdateTexture(rec.sdl, nullptr, pixels.data(), width * 4);
    } else if (renderTarget) {
      ClearTarget(renderer, rec.sdl);
    } else {
      std::vector<uint8_t> blank(need, 0);
      SDL_UpdateTexture(rec.sdl, nullptr, blank.data(), width * 4);
    }
  }
  return Add(rec);
}

void Textures::Update(TextureId id, const std::vector<uint8_t>& pixels) {
  Record* rec = Find(id);
  if (!rec) {
    log::Error("texture {} cannot be updated: there is no such texture", id.value);
    return;
  }
  size_t need = static_cast<size_t>(rec->size.x) * static_cast<size_t>(rec->size.y) * 4;
  if (pixels.size() != need) {
    log::Error("texture {} given {} bytes, wants {}", id.value, pixels.size(), need);
    return;
  }
  if (rec->sdl) SDL_UpdateTexture(rec->sdl, nullptr, pixels.data(), rec->size.x * 4);
}

glm::ivec2 Textures::Size(TextureId id) {
  Record* rec = Find(id);
  return rec ? rec->size : glm::ivec2(0, 0);
}

std::vector<uint8_t> Textures::Read(TextureId id) {
  Record* rec = Find(id);
  SDL_Renderer* renderer = S().renderer;
  if (!rec || !rec->sdl || !rec->target || !renderer) return {};
  std::vector<uint8_t> out(static_cast<size_t>(rec->size.x) * static_cast<size_t>(rec->size.y) * 4);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  SDL_SetRenderTarget(renderer, rec->sdl);
  SDL_Rect all{0, 0, rec->size.x, rec->size.y};
  int failed = SDL_RenderReadPixels(renderer, &all, SDL_PIXELFORMAT_RGBA32, out.data(), rec->size.x * 4);
  SDL_SetRenderTarget(renderer, previous);
  if (failed) {
    log::Error("texture {} cannot be read back: {}", id.value, SDL_GetError());
    return {};
  }
  return out;
}

void Textures::Destroy(TextureId id) {
  Record* rec = Find(id);
  if (!rec) return;
  Abandon(*rec);
  if (rec->sdl) SDL_DestroyTexture(rec->sdl);
  *rec = Record{};
}

void RenderBackend::Attach(SDL_Renderer* renderer) {
  KeepPixelBuffersReturnable();
  if (S().renderer && S().renderer != renderer) Detach();
  S().renderer = renderer;
}

void RenderBackend::Detach() {
  for (Record& rec : S().records) {
    Abandon(rec);
    if (rec.sdl) SDL_DestroyTexture(rec.sdl);
    rec.sdl = nullptr;
  }
  S().renderer = nullptr;
}

SDL_Renderer* RenderBackend::Current() { return S().renderer; }

namespace draw {

SDL_Texture* SdlTexture(TextureId id) {
  Record* rec = Find(id);
  if (!rec) return nullptr;
  if (!rec->sdl && !rec->file.empty() && S().renderer) Decode(S().renderer, *rec);
  return rec->sdl;
}

void Prefetch(TextureId id) {
  Record* rec = Find(id);
  if (!rec || rec->sdl || rec->file.empty() || rec->decoding.valid() || !S().renderer) return;
  if (!S().imageStarted) {
    // The PNG loader starts itself on first use, which is not safe on two threads at once.
    IMG_Init(IMG_INIT_PNG);
    S().imageStarted = true;
  }
  rec->decoding = std::async(std::launch::async, [path = rec->file] {
                    Decoded d = DecodeFile(path);
                    SDL_TLSCleanup();  // SDL keeps a failure's text per thread, and this one ends
                    return d;
                  }).share();
}

bool IsRenderTarget(TextureId id) {
  Record* rec = Find(id);
  return rec && rec->target;
}

}  // namespace draw
}  // namespace rt

/*
 * Checks the buffer, wraps it in a surface without copying it, encodes that to a temporary file
 * and renames the file. Failed encoding and failed renaming share one clean-up at the end.
 */
#include "runtime/draw/png_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "runtime/core/log.h"

namespace rt {

bool SavePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  // The surface trusts the given size, so a short buffer would be read past its end: 2 x 3 pixels
  // need exactly 24 bytes.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    log::Error("picture {} not written: {} bytes do not make {} x {} pixels", path, rgba.size(), width,
               height);
    return false;
  }
  // SDL only reads the pixels; the cast drops a const that its signature lacks.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height,
                                                            32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    log::Error("picture {} not written: {}", path, SDL_GetError());
    return false;
  }
  // The process id keeps two processes that write the same picture out of each other's temporary
  // file.
  std::string temp = path + ".part" + std::to_string(getpid());
  bool ok = IMG_SavePNG(surface, temp.c_str()) == 0;
  // Copied at once, since later SDL calls may replace the error text.
  std::string why = ok ? "" : IMG_GetError();
  SDL_FreeSurface(surface);
  std::error_code ec;
  if (ok) {
    std::filesystem::rename(temp, path, ec);
    if (ec) {
      ok = false;
      why = ec.message();
    }
  }
  if (!ok) {
    std::filesystem::remove(temp, ec);
    log::Error("picture {} not written: {}", path, why);
  }
  return ok;
}

}  // namespace rt

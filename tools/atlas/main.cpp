// pebblo-atlas: the build's sprite step. `raster` draws one SVG into the picture cache; `pack`
// packs an atlas folder's pictures into pages. Silent on success; on failure one line on stderr
// and exit status 1.
#include <SDL2/SDL_image.h>

#include <cstdio>

#include <CLI/CLI.hpp>

#include "atlas_config.h"
#include "build_atlas.h"
#include "raster.h"

int main(int argc, char** argv) {
  CLI::App app{"Draws and packs the game's sprites"};
  app.require_subcommand(1);

  atlas::RasterJob raster;
  auto* rasterCmd = app.add_subcommand("raster", "draw one SVG into the picture cache");
  rasterCmd->add_option("svg", raster.svg, "the drawing")->required();
  rasterCmd->add_option("--styles", raster.stylesDir, "folder of <style>.css stylesheets")->required();
  rasterCmd->add_option("--cache", raster.cacheDir, "this atlas's picture cache")->required();
  rasterCmd->add_option("--rsvg", raster.rsvg, "the rsvg-convert program");

  atlas::AtlasJob pack;
  auto* packCmd = app.add_subcommand("pack", "pack an atlas folder's pictures into pages");
  packCmd->add_option("folder", pack.folder, "the atlas's source folder")->required();
  packCmd->add_option("--cache", pack.cacheDir, "this atlas's picture cache")->required();
  packCmd->add_option("--out", pack.outDir, "the build's atlases folder")->required();
  packCmd->add_option("--max-size", pack.pack.maxSize, "largest page side in pixels");

  CLI11_PARSE(app, argc, argv);
  try {
    if (rasterCmd->parsed()) {
      atlas::Rasterise(raster);
    } else {
      IMG_Init(IMG_INIT_PNG);
      atlas::BuildAtlas(pack);
      IMG_Quit();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pebblo-atlas: %s\n", e.what());
    return 1;
  }
  return 0;
}

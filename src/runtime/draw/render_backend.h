#pragma once
/// The SDL renderer that textures live on and frames are drawn with.
///
/// The window (or the shot tool's offscreen canvas, or a test) attaches its renderer once it has
/// made it; until then, and after `Detach`, the game is headless: textures keep only their sizes,
/// nothing is drawn and immediate drawing is dropped. Textures made while headless stay
/// size-only, so attach before loading atlases when pictures are wanted.
struct SDL_Renderer;

namespace rt {

class RenderBackend {
 public:
  /// Makes `renderer` the one that textures are made on from now on. Attaching while another is
  /// attached detaches that one first.
  static void Attach(SDL_Renderer* renderer);
  /// Frees every texture's pixels (their sizes stay) and goes headless. Call before destroying the
  /// renderer.
  static void Detach();
  /// The attached renderer, or null when headless.
  static SDL_Renderer* Current();
};

}  // namespace rt

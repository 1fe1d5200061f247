#pragma once
/// The draw pass: what turns the loaded scenes into one picture, once per displayed frame.
///
/// For every camera, lowest depth first (render-target cameras before the screen's, so that a
/// sprite may show what such a camera saw in the same frame): clear as the camera says; gather
/// the active, enabled renderers of every loaded scene whose object's layer is in the camera's
/// culling mask; skip those whose world bounds miss the camera's rectangle or their clip mask;
/// let each submit its geometry; clip it by the clip masks above it and cut it by the hole masks
/// that the camera sees; sort (higher z first, since a lower z is in front; then sorting order;
/// then the order of submission); and draw each run of neighbours that shares a texture, a blend
/// mode and a clip rectangle with one `SDL_RenderGeometry` call, so sprites of one atlas cost one
/// call. The immediate pass comes last, over everything. Headless play never runs it.
#include <optional>
#include <vector>

#include <glm/vec4.hpp>

#include "runtime/draw/draw_list.h"

struct SDL_Renderer;

namespace rt {

class Camera;

struct DrawStats {
  int cameras = 0;    // cameras drawn
  int renderers = 0;  // renderers that submitted geometry
  int culled = 0;     // renderers skipped: outside the camera's rectangle or clipped away
  int items = 0;
  int triangles = 0;
  int clears = 0;
  int drawCalls = 0;  // SDL_RenderGeometry calls, the immediate pass's included
};

/// A run of sorted items that is drawn with one call.
struct DrawBatch {
  TextureId texture;
  Blend blend = Blend::Alpha;
  std::optional<ClipRect> clip;
  std::vector<uint32_t> items;  // indices into the list's items, in drawing order
};

class DrawPass {
 public:
  /// Fills `list` with what `camera` sees, clipped and cut, unsorted. Needs no renderer, so tests
  /// and tools can look at the geometry headless.
  static void Collect(const Camera& camera, DrawList& list, DrawStats* stats = nullptr);
  /// The items of `list` in drawing order, merged into runs that share texture, blend and clip.
  static std::vector<DrawBatch> Batch(const DrawList& list);
  /// Draws a frame with `renderer`: every camera, then the immediate pass, which it then clears.
  /// `area` is the game area in the renderer's output pixels (x, y of the top-left corner, width,
  /// height); the screen's cameras draw inside it.
  static DrawStats Render(SDL_Renderer* renderer, const glm::ivec4& area);
  /// Draws what `camera` sees, once, into its render target, whether the camera is enabled or not
  /// (a snapshot camera that never draws on its own), and leaves the renderer's target as it found
  /// it. A camera without a render target draws nothing and answers empty figures.
  static DrawStats RenderCamera(SDL_Renderer* renderer, const Camera& camera);
  /// The figures of the last `Render`.
  static const DrawStats& LastStats();
};

}  // namespace rt

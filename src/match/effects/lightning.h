#pragma once
/// `Lightning`: a pooled bolt ("Lightning") that flickers between two world points for a while and
/// then gives itself back to the pool. The bolt is a pointed strip mesh: one vertex at each end and
/// pairs between them that straddle a centre line; every frame the centre line bends and the pairs
/// widen and narrow by noise, so the bolt never holds still.
///
/// In the object's local space x runs from 0 at the start point to 1 at the end (the object is
/// scaled by the bolt's length along x and turned to face the end), and y runs across the bolt in
/// world units. Two meshes are filled in turn, so the one being drawn is never the one being written.
/// No game code fires a bolt; it is a ready player.
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/pool/kx_recycler.h"
#include "runtime/core/task.h"

namespace rt {
class MeshRenderer;
}

class Lightning : public KXRecycler {
  RT_COMPONENT(Lightning)
 public:
  /// A strip: 2 n - 2 vertices with their UVs (v = 1 on the side of the first vertex of each pair,
  /// as authored; flipped to the picture's top-left origin when handed to the renderer) and
  /// 6 n - 12 triangle indices.
  struct Mesh {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uv;
    std::vector<int> triangles;
  };

  /// Activates the bolt and resets `segments` to its per-unit default, so each fire recomputes
  /// the vertex count from its own length.
  void Reset() override;
  /// Shows a bolt from `from` to `to` for `duration` seconds, then gives the object back. At least
  /// four segments, more for longer bolts.
  void EmitLightning(glm::vec3 from, glm::vec3 to, float duration);
  /// `Setup`, waits `duration`, gives the object back to the pool.
  rt::Task coEmitLighting(float duration);
  /// Picks the noise phase, finds or adds the mesh renderer, allocates the vertices, builds both
  /// meshes and shows the renderer.
  void Setup();
  /// Recomputes `vert` for the engine time now (see the header comment).
  void UpdateLightningVertices();
  /// The strip over `vert` for n segments (n >= 4); empty for fewer, with an error.
  Mesh BuildBaseMesh(int n) const;

  float curvatureFrequency = 7;
  float curvature = 5;
  float widthFrequency = 7;
  float width = 0.8f;
  /// Segments per unit of length before a fire; the vertex count after.
  int segments = kSegmentsPerUnit;
  /// The sprite drawn along the strip.
  std::string material = "fx_bolt";
  float length = 1;
  std::optional<Mesh> mesh1, mesh2;
  std::vector<glm::vec3> vert;
  bool swapFlag = false;
  float timeOffset = 0;

  static constexpr int kSegmentsPerUnit = 3;

 protected:
  void Start() override;
  void Update() override;

 private:
  rt::MeshRenderer* Renderer() const;
  static void Show(rt::MeshRenderer& renderer, const Mesh& mesh);
};

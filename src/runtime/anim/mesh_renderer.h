#pragma once
/// Draws a mesh of its own: vertices with position, UV and colour, and triangles over them, with
/// a sprite's picture or a texture repeated across the UVs (see uv_tiling.h). A UV scroll moves
/// the picture along the mesh at a steady rate (water, a conveyor belt, a dashed outline that
/// crawls): the UVs are offset by scroll × the game time since the renderer woke, wrapped into 0..1.
///
/// In a scene file:
///
///     - MeshRenderer:
///         vertices:
///           - {position: [0, 0], uv: [0, 1]}
///           - {position: [4, 0], uv: [4, 1]}
///           - {position: [4, 1], uv: [4, 0], color: "#ffffff80"}
///         triangles: [0, 1, 2]
///         sprite: belt_stripe
///         uvScroll: [0.5, 0]
///
/// UVs are as on the picture: (0, 0) its top-left corner. Without a sprite or texture the mesh is
/// drawn in its colours alone. Bounds come from the vertices. Headless, nothing of it runs.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "runtime/core/field_codec.h"
#include "runtime/draw/renderer.h"

namespace rt {

struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec2 uv{0.0f};
  Color color = Color::White();
  bool operator==(const MeshVertex&) const = default;
};

template <>
struct CodecOf<MeshVertex> {
  static const FieldCodec& Get();
};

class MeshRenderer : public Renderer {
  RT_COMPONENT(MeshRenderer)
 public:
  /// Replaces the mesh; `triangles` holds three vertex indices for each triangle. A count that is
  /// not a multiple of three or an index outside the vertices is refused with an error, and the
  /// mesh stays as it was.
  bool SetMesh(std::vector<MeshVertex> vertices, std::vector<int> triangles);
  const std::vector<MeshVertex>& Vertices() const { return vertices_; }
  const std::vector<int>& Triangles() const { return triangles_; }

  /// Draws with the sprite of that name; false (after logging) when there is none. Setting a
  /// sprite clears the texture and the other way round.
  bool SetSprite(const std::string& name);
  const std::string& Sprite() const { return sprite_; }
  void SetTexture(TextureId texture);
  TextureId Texture() const { return texture_; }

  /// UV units per second of game time.
  const glm::vec2& UvScroll() const { return uvScroll_; }
  void SetUvScroll(const glm::vec2& perSecond) { uvScroll_ = perSecond; }
  /// What is added to every UV now, each component in 0..1.
  glm::vec2 UvOffset() const;
  Blend GetBlend() const { return blend_; }
  void SetBlend(Blend blend) { blend_ = blend; }

  Bounds LocalBounds() const override;
  /// Skips triangles that point outside the vertices (data may say anything), with one error.
  void Submit(DrawList& list) const override;

 protected:
  void Awake() override;

 private:
  std::vector<MeshVertex> vertices_;
  std::vector<int> triangles_;
  std::string sprite_;
  TextureId texture_;
  glm::vec2 uvScroll_{0.0f};
  Blend blend_ = Blend::Alpha;

  double woke_ = 0;  // game time of Awake: the scroll starts there
  mutable bool complained_ = false;
};

}  // namespace rt

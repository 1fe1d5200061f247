#include "app/sprites/spr_sprite_progress.h"

#include <algorithm>

#include "runtime/core/describe.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/object.h"

namespace {

const rt::EnumCodec<SprSpriteProgress::eSTYLE> kStyleCodec({
    {SprSpriteProgress::eSTYLE::eLANDSCAPE, "eLANDSCAPE"},
    {SprSpriteProgress::eSTYLE::ePORTRATE, "ePORTRATE"},
});

constexpr size_t kQuad = 4;

// Moves `to` towards `from` so that it keeps fraction t of the edge from `from`.
float Cut(float from, float to, float t) { return from + t * (to - from); }

}  // namespace

RT_DESCRIBE(SprSpriteProgress, rt::Component) {
  d.Field("eStyle", &SprSpriteProgress::eStyle, kStyleCodec);
  d.Field("min", &SprSpriteProgress::min);
  d.Field("max", &SprSpriteProgress::max);
  d.Field("value", &SprSpriteProgress::value);
}

void SprSpriteProgress::Start() {
  mesh_ = Obj().Get<rt::MeshRenderer>();
  if (mesh_.Get()) vertices_ = mesh_->Vertices();
  // Our atlases never store a picture rotated.
  flipTextureY_ = false;
  Commit();
}

void SprSpriteProgress::CutQuads(std::vector<rt::MeshVertex>& v, float t, eSTYLE style, bool rotated) {
  const bool landscape = style == eSTYLE::eLANDSCAPE;
  // The texture axis that runs along the cut: x for an upright picture cut left to right.
  const bool uvAlongX = landscape != rotated;
  // Each pair is (fixed corner, moving corner): landscape moves the right-hand corners towards
  // the left-hand ones, portrait the top corners towards the bottom ones.
  const size_t pairs[2][2] = {{0, landscape ? 1u : 2u}, {landscape ? 2u : 1u, 3}};
  for (size_t k = 0; k + kQuad <= v.size(); k += kQuad) {
    for (const auto& [fixed, moving] : pairs) {
      const rt::MeshVertex& from = v[k + fixed];
      rt::MeshVertex& to = v[k + moving];
      if (landscape)
        to.position.x = Cut(from.position.x, to.position.x, t);
      else
        to.position.y = Cut(from.position.y, to.position.y, t);
      if (uvAlongX)
        to.uv.x = Cut(from.uv.x, to.uv.x, t);
      else
        to.uv.y = Cut(from.uv.y, to.uv.y, t);
    }
  }
}

void SprSpriteProgress::Commit() {
  rt::MeshRenderer* mesh = mesh_.Get();
  if (max == min || !mesh) return;
  std::vector<rt::MeshVertex> cut = vertices_;
  // Colours are the mesh's own, as they are now.
  const auto& now = mesh->Vertices();
  if (now.size() == cut.size())
    for (size_t i = 0; i < cut.size(); ++i) cut[i].color = now[i].color;
  const float t = std::clamp((value - min) / (max - min), 0.0f, 1.0f);
  CutQuads(cut, t, eStyle, flipTextureY_);
  mesh->SetMesh(std::move(cut), mesh->Triangles());
}

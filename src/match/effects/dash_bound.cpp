#include "match/effects/dash_bound.h"

#include "runtime/anim/mesh_renderer.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"

RT_DESCRIBE(DashBound, rt::Component) {
  d.Field("blockScale", &DashBound::blockScale);
  d.Field("round", &DashBound::round);
  d.Field("lineWidth", &DashBound::lineWidth);
  d.Field("lineUVScale", &DashBound::lineUVScale);
  d.Field("border", &DashBound::border);
}

namespace {

constexpr float kPercent = 0.01f;
/// Pattern repeats per cell along the ribbon.
constexpr float kUvScale = 3.0f;
/// The dashes travel one pattern repeat a second, against the ribbon's direction.
constexpr glm::vec2 kCrawl{-1.0f, 0.0f};

}  // namespace

void DashBound::SetBlockPositions(const std::vector<Point>& blks) {
  using KXCommon::LineOffset;
  mesh_ = KXCommon::KXTool::CreateBoundMeshFromBlocks(
      blks, blockScale, blockScale * border * kPercent, blockScale * round * kPercent,
      blockScale * lineWidth * kPercent, kUvScale, LineOffset::Centered, LineOffset::Centered);
  Apply();
}

void DashBound::SetRect(const KXCommon::KXTool::Rect& rc) {
  mesh_ = KXCommon::KXTool::CreateBoundMeshFromRect(rc, blockScale * lineWidth * kPercent,
                                                    rc.width * round * kPercent, kUvScale,
                                                    KXCommon::LineOffset::Centered);
  Apply();
}

void DashBound::Apply() {
  auto* renderer = Obj().Get<rt::MeshRenderer>();
  if (!renderer) {
    rt::log::Error("DashBound : {} has no mesh renderer", Obj().Name());
    return;
  }
  mesh_.ApplyTo(*renderer);
}

void DashBound::AnimateTex() {
  // The renderer scrolls its UVs on game time, so every outline crawls at the same pace without a
  // task of its own writing the offset each frame.
  if (auto* renderer = Obj().Get<rt::MeshRenderer>()) renderer->SetUvScroll(kCrawl);
}

void DashBound::OnDisable() {
  if (auto* renderer = Obj().Get<rt::MeshRenderer>()) renderer->SetUvScroll({0, 0});
}

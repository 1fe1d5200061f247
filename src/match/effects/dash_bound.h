#pragma once
/// `DashBound`: the dashed ribbon around a set of board cells (the playable board, the cells a
/// tutorial step points at) or around a rectangle, with the dashes crawling along it. It owns the
/// ribbon's mesh and puts it on the `rt::MeshRenderer` of its object, whose sprite is the dash
/// pattern; each build replaces the mesh it had. Sizes are percentages of one cell (`blockScale`
/// world units), except a rectangle's corner radius, which is a percentage of its width.
#include <vector>

#include "app/tools/bound_mesh.h"
#include "match/board/board_fwd.h"
#include "runtime/core/component.h"

class DashBound : public rt::Component {
  RT_COMPONENT(DashBound)
 public:
  /// Builds the ribbon around `blks` (cell coordinates) at `blockScale` world units a cell, with
  /// the corner radius `round`, the width `lineWidth` and the gap `border`. A missing mesh
  /// renderer is reported and nothing is drawn.
  void SetBlockPositions(const std::vector<Point>& blks);
  /// Builds the ribbon around `rc` (world units), its corners rounded by `round` percent of its width.
  void SetRect(const KXCommon::KXTool::Rect& rc);
  /// Makes the dashes travel one pattern repeat a second along the ribbon, until the object is
  /// deactivated. A second call changes nothing.
  void AnimateTex();
  void OnDisable() override;

  /// The built ribbon; empty before the first build.
  const KXCommon::LineMesh& Mesh() const { return mesh_; }

  float blockScale = 1.0f;
  float round = 7.0f;
  float lineWidth = 15.0f;
  /// Kept for the editor; the builds pass 3 repeats a cell.
  float lineUVScale = 3.0f;
  float border = 0.0f;

 private:
  void Apply();
  KXCommon::LineMesh mesh_;
};

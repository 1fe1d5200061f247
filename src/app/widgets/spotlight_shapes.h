#pragma once
/// The shapes a spotlight's hole can take: fans of triangles in the xy plane around vertex 0 (the
/// centre), with the rim vertices going clockwise from straight up and triangle (0, i, i + 1) for
/// each rim step, the last one closing on vertex 1. The curtain round a hole relies on that form:
/// it shades outwards from the rim, ray by ray from the centre.
#include <string>
#include <vector>

#include "runtime/anim/mesh_renderer.h"

struct SpotMesh {
  std::string name;
  std::vector<rt::MeshVertex> vertices;
  std::vector<int> triangles;
};

namespace spotlight {

/// A fan whose rim point i lies at `radii[i]` from the centre, i x `stepDegrees` clockwise from
/// straight up.
SpotMesh MakeFan(std::string name, const std::vector<float>& radii, float stepDegrees);

/// "Circle Mesh": 30 rim points at radius 1, every 12 degrees.
SpotMesh Circle();
/// "Star Mesh": 10 rim points every 36 degrees, tips at radius 1 (the first at the top) between
/// inner corners at radius 0.5.
SpotMesh Star();
/// "Hexagon Mesh": 6 rim points at radius 1, every 60 degrees (a corner on top).
SpotMesh Hexagon();

}  // namespace spotlight

#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

// The built-in meshes, in object space (1 unit = 1 m), all centred on the origin:
//   Box      1 × 1 × 1
//   Sphere   diameter 1
//   Cylinder diameter 1, height 2 (Y axis)
//   Capsule  diameter 1, height 2 including the caps (Y axis)
//   Cone     base diameter 1, height 1 (Y axis, tip up)
//   Plane    10 × 10 in XZ, facing +Y
//   Quad     1 × 1 in XY, facing −Z (seen by a camera looking along +Z)
enum class PrimitiveMesh { Box = 0, Sphere = 1, Cylinder = 2, Capsule = 3, Cone = 4, Plane = 5, Quad = 6 };
inline constexpr int PrimitiveMeshCount = 7;

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
};

// Triangles whose corners run counter-clockwise seen from outside (outward normal = (b−a)×(c−a)
// in world axes). World space is left-handed, so on screen these appear clockwise; the
// renderer sets its front face accordingly.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  float boundingRadius = 0.f;  // from the origin, for culling
};

MeshData BuildPrimitive(PrimitiveMesh kind);

}  // namespace platform

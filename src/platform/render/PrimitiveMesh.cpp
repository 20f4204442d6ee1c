/*
 * Generates the vertices, normals and triangles of the built-in shapes and measures their bounding
 * radius. BuildPrimitive picks the generator; box and quad are put together from faces, round
 * shapes by turning a profile around the Y axis and closing open ends with discs. All triangles
 * pass through AddTriangle, which sets their winding from a hint pointing outward, so generators
 * may list corners in either direction. Parts that meet at a hard edge have vertices of their own,
 * since a vertex carries just one normal.
 */
#include "platform/render/PrimitiveMesh.h"

#include <cmath>

namespace platform {
namespace {

// Segment counts: round enough to read as round, few enough to stay cheap and low-poly.
constexpr int kRadial = 16;
// Halved between the two hemispheres, so an odd value would lose a ring.
constexpr int kRings = 10;

// The three indices must refer to vertices already in m. A dot product of zero leaves the order as
// given.
void AddTriangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 outwardHint) {
  const Vec3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
  // Keep the winding consistent whatever order the generator produced.
  if (glm::dot(glm::cross(pb - pa, pc - pa), outwardHint) < 0.f) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

std::uint32_t AddVertex(MeshData& m, Vec3 p, Vec3 n) {
  m.vertices.push_back({p, n});
  return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

// A flat quad with corners in order around its edge.
void AddFace(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
  const auto i0 = AddVertex(m, a, normal), i1 = AddVertex(m, b, normal), i2 = AddVertex(m, c, normal),
             i3 = AddVertex(m, d, normal);
  AddTriangle(m, i0, i1, i2, normal);
  AddTriangle(m, i0, i2, i3, normal);
}

MeshData Box() {
  MeshData m;
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.f, 1.f}) {
      Vec3 n(0.f);
      n[axis] = sign;
      Vec3 u(0.f), v(0.f);
      u[(axis + 1) % 3] = 0.5f;
      v[(axis + 2) % 3] = 0.5f;
      const Vec3 c = n * 0.5f;
      // For axis 0 and sign 1, n is (1, 0, 0) and the corners run from (0.5, -0.5, -0.5) round to
      // (0.5, -0.5, 0.5). Six faces of four vertices make 24.
      AddFace(m, c - u - v, c + u - v, c + u + v, c - u + v, n);
    }
  }
  return m;
}

// A surface of revolution around Y from a profile of (radius, y, normal radial part, normal y).
struct ProfilePoint {
  float radius, y, nr, ny;
};

void Lathe(MeshData& m, const std::vector<ProfilePoint>& profile) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (const ProfilePoint& p : profile) {
    // 16 segments get 17 vertices: the last one repeats the first position, so the last segment
    // can use s + 1 without wrapping.
    for (int s = 0; s <= kRadial; ++s) {
      const float a = 2.f * Pi * s / kRadial;
      const float cx = std::sin(a), cz = std::cos(a);
      AddVertex(m, Vec3(p.radius * cx, p.y, p.radius * cz), Normalized(Vec3(p.nr * cx, p.ny, p.nr * cz)));
    }
  }
  const std::uint32_t row = kRadial + 1;
  for (std::uint32_t r = 0; r + 1 < profile.size(); ++r) {
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kRadial); ++s) {
      // a and b lie on ring r, c and d on the next one. With r = 1 and s = 2 they are base + 19, +
      // 20, + 36 and + 37.
      const std::uint32_t a = base + r * row + s, b = a + 1, c = a + row, d = c + 1;
      const Vec3 mid = (m.vertices[a].position + m.vertices[d].position) * 0.5f;
      const Vec3 hint = m.vertices[a].normal + m.vertices[d].normal + Vec3(mid.x, 0.f, mid.z) * 1e-3f;
      // Skip the degenerate triangles at the poles.
      if (glm::length(glm::cross(m.vertices[b].position - m.vertices[a].position,
                                 m.vertices[c].position - m.vertices[a].position)) > 1e-9f)
        AddTriangle(m, a, b, c, hint);
      if (glm::length(glm::cross(m.vertices[c].position - m.vertices[b].position,
                                 m.vertices[d].position - m.vertices[b].position)) > 1e-9f)
        AddTriangle(m, b, d, c, hint);
    }
  }
}

// The rim repeats the positions of the side wall but with a flat normal, which keeps the edge
// hard. For normalY = -1 AddTriangle reverses the corners.
void Disc(MeshData& m, float y, float radius, float normalY) {
  const Vec3 n(0.f, normalY, 0.f);
  const auto centre = AddVertex(m, Vec3(0.f, y, 0.f), n);
  const auto first = static_cast<std::uint32_t>(m.vertices.size());
  for (int s = 0; s <= kRadial; ++s) {
    const float a = 2.f * Pi * s / kRadial;
    AddVertex(m, Vec3(radius * std::sin(a), y, radius * std::cos(a)), n);
  }
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kRadial); ++s)
    AddTriangle(m, centre, first + s, first + s + 1, n);
}

// Hemisphere rings from the equator (t = 0) to the pole (t = 1), shifted by yOffset.
void SphereRings(std::vector<ProfilePoint>& out, float radius, float yOffset, bool top, int rings) {
  for (int i = 0; i <= rings; ++i) {
    // The lower half runs from pole to equator, the upper from equator to pole, so a call with top
    // false followed by one with top true gives a profile that rises in y.
    const float t = static_cast<float>(top ? i : rings - i) / rings;
    const float phi = t * Pi * 0.5f;
    const float r = std::cos(phi), y = std::sin(phi) * (top ? 1.f : -1.f);
    out.push_back({radius * r, yOffset + radius * y, r, y});
  }
}

MeshData Sphere() {
  MeshData m;
  std::vector<ProfilePoint> profile;
  SphereRings(profile, 0.5f, 0.f, false, kRings / 2);
  profile.pop_back();  // the equator ring is shared
  SphereRings(profile, 0.5f, 0.f, true, kRings / 2);
  // 6 - 1 + 6 = 11 rings, which make 10 bands.
  Lathe(m, profile);
  return m;
}

MeshData Capsule() {
  MeshData m;
  std::vector<ProfilePoint> profile;
  SphereRings(profile, 0.5f, -0.5f, false, kRings / 2);
  // Both equators stay, at y = -0.5 and y = 0.5: the band between them is the straight wall.
  SphereRings(profile, 0.5f, 0.5f, true, kRings / 2);
  Lathe(m, profile);
  return m;
}

MeshData Cylinder() {
  MeshData m;
  Lathe(m, {{0.5f, -1.f, 1.f, 0.f}, {0.5f, 1.f, 1.f, 0.f}});
  Disc(m, 1.f, 0.5f, 1.f);
  Disc(m, -1.f, 0.5f, -1.f);
  return m;
}

MeshData Cone() {
  MeshData m;
  // Side normals lean up by the slope (radius 0.5 over height 1).
  Lathe(m, {{0.5f, -0.5f, 1.f, 0.5f}, {0.f, 0.5f, 1.f, 0.5f}});
  Disc(m, -0.5f, 0.5f, -1.f);
  return m;
}

MeshData Plane() {
  MeshData m;
  // A 10 × 10 grid of cells so per-vertex fog and lighting stay smooth on large grounds.
  constexpr int kCells = 10;
  const Vec3 n(0.f, 1.f, 0.f);
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells; ++x) AddVertex(m, Vec3(-5.f + x, 0.f, -5.f + z), n);
  for (std::uint32_t z = 0; z < kCells; ++z) {
    for (std::uint32_t x = 0; x < kCells; ++x) {
      // Rows hold 11 vertices: for z = 2 and x = 3, a = 25, b = 26, c = 36 and d = 37.
      const std::uint32_t a = z * (kCells + 1) + x, b = a + 1, c = a + kCells + 1, d = c + 1;
      AddTriangle(m, a, b, d, n);
      AddTriangle(m, a, d, c, n);
    }
  }
  return m;
}

MeshData Quad() {
  MeshData m;
  const Vec3 n(0.f, 0.f, -1.f);
  // These corners run counter-clockwise around +Z, so AddTriangle swaps both triangles to face -Z.
  AddFace(m, Vec3(-0.5f, -0.5f, 0.f), Vec3(0.5f, -0.5f, 0.f), Vec3(0.5f, 0.5f, 0.f), Vec3(-0.5f, 0.5f, 0.f), n);
  return m;
}

}  // namespace

MeshData BuildPrimitive(PrimitiveMesh kind) {
  MeshData m;
  switch (kind) {
    case PrimitiveMesh::Box:
      m = Box();
      break;
    case PrimitiveMesh::Sphere:
      m = Sphere();
      break;
    case PrimitiveMesh::Cylinder:
      m = Cylinder();
      break;
    case PrimitiveMesh::Capsule:
      m = Capsule();
      break;
    case PrimitiveMesh::Cone:
      m = Cone();
      break;
    case PrimitiveMesh::Plane:
      m = Plane();
      break;
    case PrimitiveMesh::Quad:
      m = Quad();
      break;
  }
  // The farthest vertex sets the radius, about 0.866 for the box. A kind outside the enum leaves
  // an empty mesh with radius 0.
  for (const MeshVertex& v : m.vertices) m.boundingRadius = std::max(m.boundingRadius, glm::length(v.position));
  return m;
}

}  // namespace platform

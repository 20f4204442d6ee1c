#pragma once
#include <cstddef>

#include "platform/math/Math.h"
#include "platform/render/PrimitiveMesh.h"

namespace platform {

// What each drawn copy of a mesh sends to the GPU.
struct InstanceData {
  Mat4 model;
  Vec3 normal0, normal1, normal2;  // columns of the inverse-transpose of the model's 3 × 3
  Color color;
  Color emission;  // alpha carries the receive-shadows flag
};

// One primitive on the GPU with its per-instance buffer, drawn instanced: one draw call per
// mesh kind and pass whatever the number of copies.
class GpuMesh {
 public:
  GpuMesh() = default;
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void Create(const MeshData& data);
  // Replaces the instance buffer's contents; true when the buffer had to grow (new storage).
  bool Upload(const InstanceData* instances, std::size_t count);
  // Draws `count` instances starting at `first` of the uploaded ones.
  void Draw(std::size_t first, std::size_t count);
  float boundingRadius() const { return _boundingRadius; }
  int trianglesPerInstance() const { return _indexCount / 3; }

 private:
  void PointInstanceAttributes(std::size_t first);

  unsigned _vao = 0, _vertices = 0, _indices = 0, _instances = 0;
  int _indexCount = 0;
  std::size_t _capacity = 0;
  std::size_t _boundFirst = static_cast<std::size_t>(-1);
  float _boundingRadius = 0.f;
};

}  // namespace platform

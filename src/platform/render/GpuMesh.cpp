/*
 * Puts a mesh into static vertex and index buffers and draws many copies of it from a third buffer
 * with per-instance data. One vertex array ties the three together: locations 0 and 1 advance per
 * vertex, 2 to 10 per instance. Create comes first, then Upload for a set of instances, then Draw
 * for ranges of that set. _boundFirst remembers the instance the attributes point at, so draws
 * with the same start skip the re-pointing.
 */
#include "platform/render/GpuMesh.h"

#include "platform/render/GlApi.h"

namespace platform {

GpuMesh::~GpuMesh() {
  if (_instances) glDeleteBuffers(1, &_instances);
  if (_indices) glDeleteBuffers(1, &_indices);
  if (_vertices) glDeleteBuffers(1, &_vertices);
  if (_vao) glDeleteVertexArrays(1, &_vao);
}

void GpuMesh::Create(const MeshData& data) {
  _boundingRadius = data.boundingRadius;
  _indexCount = static_cast<int>(data.indices.size());
  glGenVertexArrays(1, &_vao);
  // Bound before the rest, because the vertex array records the attribute pointers and the index
  // buffer binding.
  glBindVertexArray(_vao);
  glGenBuffers(1, &_vertices);
  glBindBuffer(GL_ARRAY_BUFFER, _vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glGenBuffers(1, &_indices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &_instances);
  glBindBuffer(GL_ARRAY_BUFFER, _instances);
  for (GLuint loc = 2; loc <= 10; ++loc) {
    glEnableVertexAttribArray(loc);
    glVertexAttribDivisor(loc, 1);
  }
  // _boundFirst starts at the largest size_t, so this call does not return early and the pointers
  // get set.
  PointInstanceAttributes(0);
  glBindVertexArray(0);
}

// Without a base-instance draw (not in GL 3.3 / GLES 3), drawing a sub-range of the instances
// means pointing the attributes at its first element.
void GpuMesh::PointInstanceAttributes(std::size_t first) {
  if (_boundFirst == first) return;
  _boundFirst = first;
  // Each pointer captures the buffer bound here and is stored in the current vertex array, which
  // the caller must have bound.
  glBindBuffer(GL_ARRAY_BUFFER, _instances);
  const std::size_t base = first * sizeof(InstanceData);
  const auto at = [base](std::size_t offset) { return reinterpret_cast<void*>(base + offset); };
  constexpr GLsizei stride = sizeof(InstanceData);
  // A matrix attribute takes four locations, one per column: 2, 3, 4 and 5.
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, model) + c * sizeof(Vec4)));
  glVertexAttribPointer(6, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, normal0)));
  glVertexAttribPointer(7, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, normal1)));
  glVertexAttribPointer(8, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, normal2)));
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, color)));
  glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, emission)));
}

bool GpuMesh::Upload(const InstanceData* instances, std::size_t count) {
  if (count == 0) return false;
  glBindBuffer(GL_ARRAY_BUFFER, _instances);
  const auto bytes = static_cast<GLsizeiptr>(count * sizeof(InstanceData));
  // The storage is kept between frames and only replaced, with room to spare, when it is too small.
  const bool grows = count > _capacity;
  if (grows) {
    // 100 instances reserve room for 150; 120 then fit, while 151 reserve 226. The buffer name
    // stays the same, so the attribute pointers remain valid.
    _capacity = count + count / 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity * sizeof(InstanceData)), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances);
  return grows;
}

void GpuMesh::Draw(std::size_t first, std::size_t count) {
  if (count == 0) return;
  glBindVertexArray(_vao);
  // first + count must stay within the last upload. With first = 3 each attribute starts 3 *
  // sizeof(InstanceData) bytes further on.
  PointInstanceAttributes(first);
  glDrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

}  // namespace platform

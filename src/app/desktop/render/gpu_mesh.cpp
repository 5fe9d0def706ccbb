/*
 * Copies a mesh's vertices and indices into GPU buffers once and records in a vertex array how the
 * shaders read them, next to a third buffer holding per-instance data. Each later draw refills
 * only that third buffer and issues one instanced call. Construction, drawing and destruction all
 * make GL calls, so the GL context that owns these objects has to be current for each of them.
 */
#include "app/desktop/render/gpu_mesh.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace larkspin {

namespace {

// The attribute locations the shaders declare.
constexpr GLuint kPosition = 0;
constexpr GLuint kNormal = 1;
constexpr GLuint kPaint = 2;
// A matrix attribute takes one location per column, so the model fills 3 to 6 and the colour comes
// next at 7.
constexpr GLuint kModelFirstColumn = 3;
constexpr GLuint kColor = 7;

constexpr std::size_t kFirstInstanceCapacity = 64;

// With a buffer bound, GL takes the pointer argument as a byte offset into it, hence the cast.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

GLsizeiptr Bytes(std::size_t bytes) { return static_cast<GLsizeiptr>(bytes); }

}  // namespace

GpuMesh::GpuMesh(const MeshData& mesh) : indexCount_(static_cast<GLsizei>(mesh.indices.size())) {
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);

  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, Bytes(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  constexpr auto kVertexStride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(kPosition);
  // The pointer call records whichever buffer is bound to GL_ARRAY_BUFFER now, so binding the
  // instance buffer later leaves these three attributes on the vertex buffer.
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, kVertexStride,
                        Offset(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, kVertexStride,
                        Offset(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(kPaint);
  glVertexAttribPointer(kPaint, 4, GL_FLOAT, GL_FALSE, kVertexStride,
                        Offset(offsetof(MeshVertex, paint)));

  glGenBuffers(1, &indexBuffer_);
  // This binding is stored in the vertex array, which must therefore still be bound here; Draw
  // relies on it and never binds the indices itself.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, Bytes(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);

  glGenBuffers(1, &instanceBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  instanceCapacity_ = kFirstInstanceCapacity;
  glBufferData(GL_ARRAY_BUFFER, Bytes(instanceCapacity_ * sizeof(InstanceData)), nullptr,
               GL_STREAM_DRAW);
  constexpr auto kInstanceStride = static_cast<GLsizei>(sizeof(InstanceData));
  for (GLuint column = 0; column < 4; ++column) {
    // Column 2, for example, goes to location 5 and starts two Vec4s into the model.
    glEnableVertexAttribArray(kModelFirstColumn + column);
    glVertexAttribPointer(kModelFirstColumn + column, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          Offset(offsetof(InstanceData, model) + column * sizeof(Vec4)));
    // A divisor of 1 steps the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(kModelFirstColumn + column, 1);
  }
  glEnableVertexAttribArray(kColor);
  glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                        Offset(offsetof(InstanceData, color)));
  glVertexAttribDivisor(kColor, 1);
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

int GpuMesh::Draw(std::span<const InstanceData> instances) {
  if (instances.empty()) return 0;
  glBindVertexArray(vertexArray_);
  // The vertex array does not restore the GL_ARRAY_BUFFER binding, so the uploads below need it
  // set here.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // At least doubling keeps regrowth rare: from 64, a batch of 65 gives 128 and a batch of 300
  // gives 300. The attributes refer to the buffer object, not its store, so they survive the new
  // allocation.
  if (instances.size() > instanceCapacity_) {
    instanceCapacity_ = std::max(instances.size(), instanceCapacity_ * 2);
  }
  // A fresh store of the same size lets the driver keep drawing from last frame's meanwhile.
  glBufferData(GL_ARRAY_BUFFER, Bytes(instanceCapacity_ * sizeof(InstanceData)), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, Bytes(instances.size_bytes()), instances.data());
  glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(instances.size()));
  glBindVertexArray(0);
  return 1;
}

}  // namespace larkspin

#pragma once
// A mesh on the GPU with a buffer of per-instance data beside it. The instance buffer grows to
// the largest batch seen and is reused from then on, so a running shop uploads into memory the
// driver already has.

#include <epoxy/gl.h>

#include <span>

#include "app/desktop/render/instance_batches.h"
#include "app/desktop/render/mesh_data.h"

namespace larkspin {

class GpuMesh {
 public:
  explicit GpuMesh(const MeshData& mesh);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  // Uploads `instances` and draws them all in one call; answers the draw calls made (0 for an
  // empty batch, else 1).
  int Draw(std::span<const InstanceData> instances);

 private:
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  GLuint instanceBuffer_ = 0;
  GLsizei indexCount_ = 0;
  std::size_t instanceCapacity_ = 0;
};

}  // namespace larkspin

#pragma once
// One frame's worth of things to draw, grouped so that each mesh kind is one instanced draw per
// pass: solid instances first, then the solid backdrop (floor and walls, which the rest stands in
// front of, so that a software renderer's depth test skips their hidden pixels before shading
// them), then see-through ones (glassy pads, fading particles) over them, with the blob shadows
// on the floor in between. The lists keep their capacity from frame to
// frame, so a running shop fills them without touching the heap.

#include <array>
#include <span>
#include <vector>

#include "app/desktop/render/mesh_kind.h"
#include "platform/core/math.h"

namespace larkspin {

// What the GPU reads per instance: the model matrix and the colour (alpha below 1: see-through).
struct InstanceData {
  Mat4 model{1.0f};
  Color color{1.0f};
};

enum class RenderPass : std::uint8_t { Solid, Backdrop, SeeThrough, Count };

class InstanceBatches {
 public:
  void Clear();
  // The pass follows the colour's alpha, and for solid things their size: as long as a wall, the
  // backdrop.
  void Add(MeshKind kind, const Mat4& model, Color color);
  // A soft dark disc on the floor, `radius` metres across its half, `strength` its darkness at
  // the centre in [0, 1].
  void AddShadow(Vec3 floorCentre, float radius, float strength);

  std::span<const InstanceData> Of(MeshKind kind, RenderPass pass) const {
    return lists_[Index(kind, pass)];
  }
  std::span<const InstanceData> Shadows() const { return shadows_; }
  std::size_t InstanceCount() const;

 private:
  static std::size_t Index(MeshKind kind, RenderPass pass) {
    return static_cast<std::size_t>(pass) * kMeshKindCount + static_cast<std::size_t>(kind);
  }

  std::array<std::vector<InstanceData>, kMeshKindCount * static_cast<std::size_t>(RenderPass::Count)>
      lists_;
  std::vector<InstanceData> shadows_;
};

}  // namespace larkspin

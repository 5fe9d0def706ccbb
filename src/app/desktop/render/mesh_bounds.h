#pragma once
// The sphere round each mesh kind at scale 1, measured from the mesh as built, so that a mesh
// made larger later is never cut at the screen's edge.

#include <array>

#include "app/desktop/render/mesh_data.h"
#include "app/desktop/render/mesh_kind.h"
#include "app/desktop/render/view_frustum.h"

namespace larkspin {

// Centred on the middle of the mesh's box, out to its farthest vertex.
BoundingSphere BoundOf(const MeshData& mesh);

class MeshBounds {
 public:
  MeshBounds();
  const BoundingSphere& Of(MeshKind kind) const { return bounds_[static_cast<std::size_t>(kind)]; }

 private:
  std::array<BoundingSphere, kMeshKindCount> bounds_{};
};

}  // namespace larkspin

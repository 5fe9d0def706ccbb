#pragma once
// The meshes the renderer keeps on the GPU, one instanced draw per kind and pass. Characters have
// no mesh of their own: they are posed from capsules, limbs, spheres and boxes.

#include <cstdint>
#include <optional>

#include "app/desktop/render/mesh_data.h"
#include "platform/ui/primitive_shape.h"

namespace larkspin {

enum class MeshKind : std::uint8_t {
  Box,
  Sphere,
  Cylinder,
  Capsule,
  Limb,
  Stone,
  Diamond,
  Ring,
  Crown,
  Note,
  Count
};

inline constexpr std::size_t kMeshKindCount = static_cast<std::size_t>(MeshKind::Count);

// None for Character, which is drawn in parts.
std::optional<MeshKind> MeshKindOf(PrimitiveShape shape);

// Primitives fill the unit cube around their origin: the box, a sphere 1 across, a cylinder 1
// across and 1 tall, a capsule (and a limb) 0.5 across and 1 tall. The game's items are at their real size
// and rest on their origin, so that a stack's items sit on one another.
MeshData BuildMesh(MeshKind kind);

}  // namespace larkspin

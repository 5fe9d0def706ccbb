#pragma once
// The plain primitives, centred on their origin: a unit box, a sphere 1 across, a cylinder 1
// across and 1 tall, a capsule 0.5 across and 1 tall, and a character's limb shaped like that
// capsule with fewer sides.

#include "app/desktop/render/mesh_data.h"

namespace larkspin {

MeshData BuildBox();
MeshData BuildSphere();
MeshData BuildCylinder();
MeshData BuildCapsule();
MeshData BuildLimb();

}  // namespace larkspin

#pragma once
// The game's items at their real size, each resting on its origin: a faceted rough stone, a cut
// diamond standing on its point, an upright ring with its stone on top, a crown with five
// points, and a flat bill.

#include "app/desktop/render/mesh_data.h"

namespace larkspin {

MeshData BuildStone();
MeshData BuildDiamond();
MeshData BuildRing();
MeshData BuildCrown();
MeshData BuildNote();

}  // namespace larkspin

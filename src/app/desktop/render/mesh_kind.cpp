#include "app/desktop/render/mesh_kind.h"

#include "app/desktop/render/item_meshes.h"
#include "app/desktop/render/primitive_meshes.h"

namespace larkspin {

std::optional<MeshKind> MeshKindOf(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Box: return MeshKind::Box;
    case PrimitiveShape::Sphere: return MeshKind::Sphere;
    case PrimitiveShape::Cylinder: return MeshKind::Cylinder;
    case PrimitiveShape::Capsule: return MeshKind::Capsule;
    case PrimitiveShape::Stone: return MeshKind::Stone;
    case PrimitiveShape::Diamond: return MeshKind::Diamond;
    case PrimitiveShape::Ring: return MeshKind::Ring;
    case PrimitiveShape::Crown: return MeshKind::Crown;
    case PrimitiveShape::Note: return MeshKind::Note;
    case PrimitiveShape::Character: return std::nullopt;
  }
  return MeshKind::Box;
}

MeshData BuildMesh(MeshKind kind) {
  switch (kind) {
    case MeshKind::Box: return BuildBox();
    case MeshKind::Sphere: return BuildSphere();
    case MeshKind::Cylinder: return BuildCylinder();
    case MeshKind::Capsule: return BuildCapsule();
    case MeshKind::Stone: return BuildStone();
    case MeshKind::Diamond: return BuildDiamond();
    case MeshKind::Ring: return BuildRing();
    case MeshKind::Crown: return BuildCrown();
    case MeshKind::Note: return BuildNote();
    case MeshKind::Count: break;
  }
  return BuildBox();
}

}  // namespace larkspin

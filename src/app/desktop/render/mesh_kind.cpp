/*
 * Maps a shape to the mesh that draws it, and a mesh kind to freshly built geometry. Both switches
 * fall back to the box, so an unlisted value still yields something to draw.
 */
#include "app/desktop/render/mesh_kind.h"

#include "app/desktop/render/item_meshes.h"
#include "app/desktop/render/primitive_meshes.h"
#include "app/game_shapes.h"

namespace larkspin {

namespace {

// Being constexpr, this can serve in case labels, where two shapes sharing a number would fail to
// compile.
constexpr std::int32_t Number(PrimitiveShape shape) { return static_cast<std::int32_t>(shape); }

}  // namespace

std::optional<MeshKind> MeshKindOf(PrimitiveShape shape) {
  // The game numbers its models after the primitives, so shapes are told apart by number.
  switch (Number(shape)) {
    case Number(PrimitiveShape::Box): return MeshKind::Box;
    case Number(PrimitiveShape::Sphere): return MeshKind::Sphere;
    case Number(PrimitiveShape::Cylinder): return MeshKind::Cylinder;
    case Number(PrimitiveShape::Capsule): return MeshKind::Capsule;
    case Number(GameShape::Stone): return MeshKind::Stone;
    case Number(GameShape::Diamond): return MeshKind::Diamond;
    case Number(GameShape::Ring): return MeshKind::Ring;
    case Number(GameShape::Crown): return MeshKind::Crown;
    case Number(GameShape::Note): return MeshKind::Note;
    // An empty result means the shape has no single mesh, which is different from the box given to
    // unknown numbers.
    case Number(GameShape::Character): return std::nullopt;
  }
  return MeshKind::Box;
}

// Builds the mesh anew on every call, so callers should keep the result. Limb is reached only by
// asking for it by kind, since no shape maps to it.
MeshData BuildMesh(MeshKind kind) {
  switch (kind) {
    case MeshKind::Box: return BuildBox();
    case MeshKind::Sphere: return BuildSphere();
    case MeshKind::Cylinder: return BuildCylinder();
    case MeshKind::Capsule: return BuildCapsule();
    case MeshKind::Limb: return BuildLimb();
    case MeshKind::Stone: return BuildStone();
    case MeshKind::Diamond: return BuildDiamond();
    case MeshKind::Ring: return BuildRing();
    case MeshKind::Crown: return BuildCrown();
    case MeshKind::Note: return BuildNote();
    // Count is a size, not a mesh; it is listed so that the switch names every enumerator without
    // a default.
    case MeshKind::Count: break;
  }
  return BuildBox();
}

}  // namespace larkspin

/*
 * Keeps one growing table of shape names, seeded with the primitives; AddShapeNames appends to it
 * and Entries exposes it as a view.
 */
#include "platform/ui/primitive_shape.h"

#include <algorithm>
#include <vector>

namespace larkspin {

namespace {

std::vector<EnumEntry<PrimitiveShape>>& Names() {
  static std::vector<EnumEntry<PrimitiveShape>> names{{"Box", PrimitiveShape::Box},
                                                       {"Sphere", PrimitiveShape::Sphere},
                                                       {"Cylinder", PrimitiveShape::Cylinder},
                                                       {"Capsule", PrimitiveShape::Capsule}};
  return names;
}

}  // namespace

void AddShapeNames(std::span<const EnumEntry<PrimitiveShape>> names) {
  auto& known = Names();
  for (const EnumEntry<PrimitiveShape>& name : names) {
    // Only names are compared, and against `known` as it grows, so a repeat within the same batch
    // is dropped too.
    const bool named = std::any_of(known.begin(), known.end(), [&](const EnumEntry<PrimitiveShape>& entry) {
      return entry.name == name.name;
    });
    if (!named) known.push_back(name);
  }
}

// The span points into the vector's storage, which a later push_back may move, so take a new span
// after adding names.
std::span<const EnumEntry<PrimitiveShape>> EnumNames<PrimitiveShape>::Entries() { return Names(); }

}  // namespace larkspin

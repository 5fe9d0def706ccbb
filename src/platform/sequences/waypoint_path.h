#pragma once
// A designer-made path: an ordered list of world points.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace larkspin {

template <class T>
class FieldTable;

class WaypointPath : public Component {
 public:
  // Set by the scene file.
  std::vector<Vec3> points;

  static void Describe(FieldTable<WaypointPath>& table);
  int PointCount() const { return static_cast<int>(points.size()); }
  Vec3 Point(int index) const { return points[static_cast<std::size_t>(index)]; }
};

}  // namespace larkspin

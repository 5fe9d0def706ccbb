#pragma once
// The scene's named paths from the entrance past the tables to the exit: one per kind of jewel
// and one per ordered pair of kinds. A path named after two kinds passes the first kind's table,
// then the second's; every path ends through the exit volume.

#include "items/item_type.h"
#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;
class WaypointPath;

class Waypoints : public Component {
 public:
  static Waypoints* instance;

  // Set by the scene file.
  WaypointPath* ToDiamond = nullptr;
  WaypointPath* DiamondToRing = nullptr;
  WaypointPath* DiamondToCrown = nullptr;
  WaypointPath* ToRing = nullptr;
  WaypointPath* RingToDiamond = nullptr;
  WaypointPath* RingToCrown = nullptr;
  WaypointPath* ToCrown = nullptr;
  WaypointPath* CrownToDiamond = nullptr;
  WaypointPath* CrownToRing = nullptr;

  ~Waypoints() override;
  static void Describe(FieldTable<Waypoints>& table);

  void OnCreate() override;

  // Any kind without a path of its own walks to the diamond table.
  WaypointPath* AssignPath(ItemType itemType) const;
  WaypointPath* AssignPath(ItemType itemType, ItemType itemType2) const;
};

}  // namespace larkspin

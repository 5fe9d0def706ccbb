/*
 * Chooses the path a customer walks from the one or two kinds it wants.
 * DemandManager::AssignDemands finds this component through `instance`, set in OnCreate, and
 * stores the result in the customer. A path the scene did not set comes back as null.
 */
#include "shop/waypoints.h"

#include "platform/scene_files/component_registry.h"
#include "platform/sequences/waypoint_path.h"

namespace larkspin {

Waypoints* Waypoints::instance = nullptr;

Waypoints::~Waypoints() {
  if (instance == this) instance = nullptr;
}

void Waypoints::Describe(FieldTable<Waypoints>& table) {
  table.Field("ToDiamond", &Waypoints::ToDiamond)
      .Field("DiamondToRing", &Waypoints::DiamondToRing)
      .Field("DiamondToCrown", &Waypoints::DiamondToCrown)
      .Field("ToRing", &Waypoints::ToRing)
      .Field("RingToDiamond", &Waypoints::RingToDiamond)
      .Field("RingToCrown", &Waypoints::RingToCrown)
      .Field("ToCrown", &Waypoints::ToCrown)
      .Field("CrownToDiamond", &Waypoints::CrownToDiamond)
      .Field("CrownToRing", &Waypoints::CrownToRing);
}

void Waypoints::OnCreate() { instance = this; }

WaypointPath* Waypoints::AssignPath(ItemType itemType) const {
  switch (itemType) {
    case ItemType::Ring: return ToRing;
    case ItemType::Crown: return ToCrown;
    case ItemType::Stone:
    case ItemType::Diamond: break;
  }
  return ToDiamond;
}

// The order of the kinds matters: Diamond then Ring gives DiamondToRing, Ring then Diamond gives
// RingToDiamond.
WaypointPath* Waypoints::AssignPath(ItemType itemType, ItemType itemType2) const {
  using enum ItemType;
  if (itemType == Diamond && itemType2 == Crown) return DiamondToCrown;
  if (itemType == Diamond && itemType2 == Ring) return DiamondToRing;
  if (itemType == Ring && itemType2 == Diamond) return RingToDiamond;
  if (itemType == Ring && itemType2 == Crown) return RingToCrown;
  if (itemType == Crown && itemType2 == Diamond) return CrownToDiamond;
  if (itemType == Crown && itemType2 == Ring) return CrownToRing;
  // Reached for a pair with Stone or two equal kinds. Two Rings would end up here, so a single
  // kind must go through the other overload.
  return ToDiamond;
}

}  // namespace larkspin

/*
 * Keeps the list of box pointers free of duplicates; removing a box that is absent changes
 * nothing.
 */
#include "platform/triggers/solid_box_set.h"

#include <algorithm>

namespace larkspin {

void SolidBoxSet::Add(SolidBox& box) {
  if (std::find(boxes_.begin(), boxes_.end(), &box) == boxes_.end()) boxes_.push_back(&box);
}

void SolidBoxSet::Remove(SolidBox& box) {
  boxes_.erase(std::remove(boxes_.begin(), boxes_.end(), &box), boxes_.end());
}

}  // namespace larkspin

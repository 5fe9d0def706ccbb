/*
 * Sorts the pool's items into the places where they may rightly be at the end of a run, and keeps
 * the rest as lost. It first walks the whole scene once to note the machines' holding points and
 * the feeders, then visits each pool copy and puts it in the first place that fits. The order of
 * those tests matters, since an item can meet more than one. The listing then prints what was left
 * over.
 */
#include "app/item_audit.h"

#include <algorithm>
#include <cstddef>

#include "economy/coin_anim.h"
#include "economy/move_to_top.h"
#include "items/item_collectable.h"
#include "items/item_stack_holder.h"
#include "platform/core/named_pool.h"
#include "platform/core/scene.h"
#include "production/converter.h"
#include "production/item_mover.h"
#include "production/machine_activities.h"
#include "production/mover.h"

namespace larkspin {

namespace {

constexpr std::size_t kListedLost = 10;

// Where items wait inside machines, and the feeders whose runs carry items.
struct Machinery {
  // Never holds null: optional points that are unset are left out when collecting.
  std::vector<const SceneObject*> points;
  std::vector<const Mover*> feeders;

  // Goes down through the children too, so machines are found at any depth below the object.
  void Collect(const SceneObject& object) {
    for (const auto& component : object.Components()) {
      if (const auto* converter = dynamic_cast<const Converter*>(component.get())) {
        for (const SceneObject* point : {converter->target, converter->target2, converter->target3})
          if (point) points.push_back(point);
      } else if (const auto* station = dynamic_cast<const MachineActivities*>(component.get())) {
        if (station->diamondMachinePress) points.push_back(station->diamondMachinePress);
      } else if (const auto* feeder = dynamic_cast<const Mover*>(component.get())) {
        feeders.push_back(feeder);
      }
    }
    for (const SceneNode* child : object.Node().Children()) Collect(child->Object());
  }
  // Compares the direct parent only; an item nested deeper under a point does not count as held.
  bool HoldsAt(const SceneObject* parent) const {
    return parent && std::find(points.begin(), points.end(), parent) != points.end();
  }
  bool Sends(const SceneObject& item) const {
    return std::any_of(feeders.begin(), feeders.end(), [&item](const Mover* feeder) { return feeder->IsSendingOff(item); });
  }
};

// Only the direct parent is asked for a holder.
bool InStack(const SceneObject& item) {
  const SceneObject* parent = item.Parent();
  return parent && parent->GetComponent<ItemStackHolder>();
}

}  // namespace

// Three separate movers can carry an item, each with its own flag; one that is set is enough.
bool IsFlying(const SceneObject& item, const ItemCollectable& collectable) {
  if (collectable.lerping) return true;
  if (const auto* coin = item.GetComponent<CoinAnim>(); coin && coin->canMove) return true;
  const auto* note = item.GetComponent<MoveToTop>();
  return note && note->move;
}

ItemAudit AuditItems(const NamedPool& pool) {
  Machinery machinery;
  for (const SceneNode* top : pool.GetScene().RootNode().Children()) machinery.Collect(top->Object());
  ItemAudit audit;
  pool.ForEachCopy([&](const SceneObject& item) {
    const auto* collectable = item.GetComponent<ItemCollectable>();
    // Pool copies that are not items are left out of the total as well.
    if (!collectable) return;
    ++audit.items;
    // Switched-off items are settled here and never reach the tests below, so one hanging under a
    // machine point counts as free.
    if (!item.ActiveSelf()) {
      if (InStack(item))
        audit.lost.push_back(&item);
      else
        ++audit.free;
    } else if (InStack(item)) {
      // Asked before flight: an item still moving but already a holder's child counts as stacked,
      // not flying.
      ++audit.inStacks;
    } else if (IsFlying(item, *collectable)) {
      ++audit.inFlight;
    } else if (const auto* ride = item.GetComponent<ItemMover>(); (ride && ride->IsRiding()) || machinery.Sends(item)) {
      ++audit.riding;
    } else if (machinery.HoldsAt(item.Parent())) {
      ++audit.inMachines;
    } else {
      // Every item lands in exactly one place, so the five counts and the size of `lost` add up to
      // `items`.
      audit.lost.push_back(&item);
    }
  });
  return audit;
}

// The audit borrows its pointers to the items, so this must run while their scene still lives.
void ListLostItems(const ItemAudit& audit, std::ostream& err) {
  if (audit.lost.empty()) return;
  err << "larkspin: " << audit.lost.size() << " of " << audit.items
      << " items are lost at the end of the run (in no stack, not flying, riding or in a machine, "
         "and not free for the pool):\n";
  const std::size_t listed = std::min(audit.lost.size(), kListedLost);
  for (std::size_t i = 0; i < listed; ++i) err << "  " << audit.lost[i]->Path() << '\n';
  // With 12 lost, ten paths are printed and then "and 2 more".
  if (audit.lost.size() > listed) err << "  and " << audit.lost.size() - listed << " more\n";
}

}  // namespace larkspin

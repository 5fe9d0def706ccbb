/*
 * Gathers the closing figures of a run from the places that hold them and writes them as one
 * event. The balance and the unlocked items are read from the preferences, the counts of what this
 * run did come from the tally, and the lost items from the audit.
 */
#include "app/run_summary.h"

#include "economy/cash_manager.h"
#include "economy/inventory_manager.h"
#include "progress/preference_keys.h"

namespace larkspin {

namespace keys = preference_keys;

// Walks the running inventory and not the stored keys, so an unlock stored for an index beyond its
// end is not counted. Without an inventory all the figures stay zero.
UnlockedItems FindUnlockedItems(const Preferences& preferences) {
  UnlockedItems unlocked;
  const InventoryManager* inventory = InventoryManager::instance;
  if (!inventory) return unlocked;
  unlocked.entries = static_cast<std::int32_t>(inventory->inventory.size());
  for (std::size_t i = 0; i < inventory->inventory.size(); ++i) {
    // An entry's place in the inventory is its number in the preference key, so reordering the
    // inventory would tie stored unlocks to other items.
    const auto index = static_cast<std::int32_t>(i);
    if (keys::Read(preferences, keys::ItemUnlocked(index)) != keys::kUnlocked) continue;
    // The count before this item decides on the comma: none for the first name, one before each
    // later name.
    if (unlocked.count++ > 0) unlocked.names += ',';
    unlocked.names += inventory->inventory[i].ItemName;
  }
  return unlocked;
}

void ReportSummary(EventReporter& trace, const RunTally& tally, const Preferences& preferences,
                   const ItemAudit& audit, RunEnd end) {
  const UnlockedItems unlocked = FindUnlockedItems(preferences);
  trace.Report("summary", {{"balance", keys::Read(preferences, CashManager::hashKeyCash)},
                           {"unlocked_count", unlocked.count},
                           {"unlocked", unlocked.names},
                           {"inventory_entries", unlocked.entries},
                           {"customers_served", tally.CustomersServed()},
                           {"notes_collected", tally.NotesCollected()},
                           {"cash_lerp_notes", tally.CashLerpNotes()},
                           {"notes_paid", tally.NotesPaid()},
                           {"cash_paid", tally.CashPaid()},
                           {"lost", audit.lost.size()},
                           {"frames", end.frames},
                           {"wall_seconds", end.wallSeconds}});
}

}  // namespace larkspin

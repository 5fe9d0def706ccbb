#pragma once
// The last line of a run's trace ("ev": "summary"): where the run ended and what it did.
//   balance          the stored balance
//   unlocked_count   inventory entries stored as unlocked, from this run or an earlier one
//   unlocked         their ItemNames in inventory order, joined by ','
//   inventory_entries  the inventory's entries, unlocked or not: the chain is done when all are
//   customers_served, notes_collected, cash_lerp_notes, notes_paid, cash_paid  (run_tally.h)
//   lost             items lost at the end (item_audit.h)
//   frames, wall_seconds

#include <cstdint>
#include <string>

#include "app/item_audit.h"
#include "app/run_tally.h"
#include "platform/storage/preferences.h"

namespace larkspin {

struct UnlockedItems {
  std::int32_t entries = 0;
  std::int32_t count = 0;
  std::string names;
};

// Of the running shop's InventoryManager; none without one.
UnlockedItems FindUnlockedItems(const Preferences& preferences);

struct RunEnd {
  std::uint64_t frames = 0;
  double wallSeconds = 0.0;
};

void ReportSummary(EventReporter& trace, const RunTally& tally, const Preferences& preferences,
                   const ItemAudit& audit, RunEnd end);

}  // namespace larkspin

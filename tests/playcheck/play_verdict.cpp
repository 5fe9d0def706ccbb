/*
 * Judges one run's trace and gathers the outcome of each check in a RunVerdict. Judge builds a
 * Results around the verdict, which enters every check as passed, and then runs the check
 * functions one after another. They read the trace and report through Results::Fail and
 * Results::NotJudged; some also fill in figures of the verdict directly, such as the last spawns
 * and the time the chain was done. Passed and Failures later read the finished map. The trace must
 * carry its summary, which is dereferenced untested.
 */
#include "playcheck/play_verdict.h"

#include <fmt/format.h>

#include <algorithm>

namespace larkspin::playcheck {

namespace {

// Notes a jewel of the kind pays.
std::optional<std::int64_t> ValueOf(const std::string& kind) {
  if (kind == "Diamond") return 4;
  if (kind == "Crown") return 5;
  if (kind == "Ring") return 7;
  // The empty result also serves TableKind as the test for a jewel's kind. A kind not listed here
  // therefore fails Payments when its table takes a payment, and its table's unlock is passed over
  // by the spawning check.
  return std::nullopt;
}

// The one place where outcomes change. It keeps a reference, so the verdict has to outlive it.
class Results {
 public:
  explicit Results(RunVerdict& verdict) : verdict_(verdict) {
    // Gives each check an entry even if nothing is ever reported on it, so readers can look one up
    // with at().
    for (Check check : kChecks) verdict_.results[check] = {};
  }
  void Fail(Check check, double time, const std::string& what) {
    CheckResult& result = verdict_.results[check];
    result.outcome = Outcome::Fail;
    // Keeps the text of the first report and only counts the rest. First means first in the order
    // of the calls, which need not be the earliest time.
    if (result.faults++ == 0) result.first = fmt::format("{:.1f} s: {}", time, what);
  }
  void NotJudged(Check check, const std::string& why) {
    CheckResult& result = verdict_.results[check];
    // Replaces a pass only, so a fault already recorded is not hidden. A later Fail still
    // overrides this.
    if (result.outcome == Outcome::Pass) result = {Outcome::NotJudged, 0, why};
  }

 private:
  RunVerdict& verdict_;
};

// Matches each payment to a serving, then looks for servings left without one. A payment draws at
// most one fault, as each fault moves on to the next payment.
void CheckPayments(const PlayTrace& trace, Results& results) {
  // Payments counted per serving, by the same index as trace.served.
  std::vector<int> paidFor(trace.served.size(), 0);
  for (const Paid& paid : trace.paid) {
    // The serving it pays for: the latest of that customer at that table.
    std::optional<std::size_t> serving;
    for (std::size_t i = 0; i < trace.served.size(); ++i) {
      const Served& served = trace.served[i];
      if (served.time > paid.time) continue;
      // Later matches overwrite earlier ones, so this ends on the last matching serving in trace
      // order that is not after the payment.
      if (served.customer == paid.customer && served.table == paid.table) serving = i;
    }
    if (!serving) {
      results.Fail(Check::Payments, paid.time,
                   fmt::format("customer {} paid {} notes at the {} table without being served there",
                               paid.customer, paid.notes, paid.table));
      continue;
    }
    const Served& served = trace.served[*serving];
    // Counted before the amount is compared: a payment of the wrong size still marks its serving
    // as paid, and the loop at the end does not report it a second time.
    if (++paidFor[*serving] > 1) {
      results.Fail(Check::Payments, paid.time,
                   fmt::format("customer {} paid again at the {} table for the {} jewels it was served at {:.1f} s",
                               paid.customer, paid.table, served.jewels, served.time));
      continue;
    }
    const std::optional<std::int64_t> value = ValueOf(paid.table);
    if (!value) {
      results.Fail(Check::Payments, paid.time, fmt::format("a table of kind '{}' took a payment", paid.table));
      continue;
    }
    // Three jewels at the Ring table make 7 x 3 = 21 notes, so 20 is a fault. The complete flag
    // only adds to the message; the number of notes decides.
    const std::int64_t expected = *value * served.jewels;
    if (paid.notes != expected) {
      results.Fail(Check::Payments, paid.time,
                   fmt::format("customer {} laid {} notes at the {} table for {} jewels: expected {}{}", paid.customer,
                               paid.notes, paid.table, served.jewels, expected,
                               paid.complete ? "" : " (the payment was cut short)"));
    }
  }
  for (std::size_t i = 0; i < trace.served.size(); ++i) {
    const Served& served = trace.served[i];
    // With the end at 1000 s, a serving before 970 s must have been paid; one at 990 s is not yet
    // owed.
    if (paidFor[i] == 0 && served.time < trace.end - kPayWindow) {
      results.Fail(Check::Payments, served.time,
                   fmt::format("customer {} was served {} jewels at the {} table and never paid", served.customer,
                               served.jewels, served.table));
    }
  }
}

void CheckLeaving(const PlayTrace& trace, Results& results) {
  bool judgedAny = false;
  for (const Spawned& spawned : trace.spawned) {
    const auto left = trace.left.find(spawned.customer);
    const double stayed = left != trace.left.end() ? left->second - spawned.time : trace.end - spawned.time;
    // Still on the floor, but for less than the bound: nothing can be said yet. A customer that
    // did leave is judged however late it spawned.
    if (left == trace.left.end() && stayed < kLeaveBound) continue;
    judgedAny = true;
    // Spawned at 300 s and gone at 960 s makes 660 s, over the bound of 600; exactly 600 s passes.
    if (stayed > kLeaveBound) {
      results.Fail(Check::Leaving, spawned.time,
                   left == trace.left.end()
                       ? fmt::format("customer {} never left the floor ({:.0f} s to the end)", spawned.customer, stayed)
                       : fmt::format("customer {} stayed {:.0f} s on the floor", spawned.customer, stayed));
    }
  }
  if (!judgedAny) results.NotJudged(Check::Leaving, "no customer spawned long enough before the end");
}

// A table's unlock is named after its kind: "RingTable" opens the Ring table.
std::optional<std::string> TableKind(const std::string& unlockName) {
  constexpr std::string_view kTable = "Table";
  // The size test turns away the bare name "Table", which would leave an empty kind.
  if (unlockName.size() <= kTable.size() || !unlockName.ends_with(kTable)) return std::nullopt;
  std::string kind = unlockName.substr(0, unlockName.size() - kTable.size());
  if (!ValueOf(kind)) return std::nullopt;
  return kind;
}

void CheckSpawning(const PlayTrace& trace, RunVerdict& verdict, Results& results) {
  // Filled for kinds without an open table too; the last spawn in trace order stays.
  for (const Spawned& spawned : trace.spawned) verdict.lastSpawn[spawned.kind] = spawned.time;
  bool anyTable = false;
  for (const Unlocked& unlock : trace.unlocked) {
    const std::optional<std::string> kind = TableKind(unlock.name);
    if (!kind) continue;
    anyTable = true;
    std::vector<double> times;
    // Customers of the kind from before the unlock do not count towards its gaps.
    for (const Spawned& spawned : trace.spawned) {
      if (spawned.kind == *kind && spawned.time >= unlock.time) times.push_back(spawned.time);
    }
    std::sort(times.begin(), times.end());
    // The end of the run closes the last gap. A Ring table opened at 100 s with spawns at 150, 250
    // and 350 s and the end at 1000 s fails on the 650 s after the last one. A table opened 600 s
    // or less before the end cannot fail.
    times.push_back(trace.end);
    double previous = unlock.time;
    for (double time : times) {
      if (time - previous > kSpawnWindow) {
        results.Fail(Check::Spawning, previous,
                     fmt::format("no {} customer from {:.0f} s to {:.0f} s ({:.0f} s; the {} table opened at {:.0f} s)",
                                 *kind, previous, time, time - previous, *kind, unlock.time));
      }
      previous = time;
    }
  }
  if (!anyTable) results.NotJudged(Check::Spawning, "no table was opened");
}

void CheckChain(const PlayTrace& trace, RunVerdict& verdict, Results& results) {
  const PlaySummary& summary = *trace.summary;
  verdict.unlocks = summary.unlockedCount;
  verdict.entries = summary.inventoryEntries;
  // Without the first condition, a summary of 0 unlocked out of 0 entries would count as a
  // finished chain.
  if (summary.inventoryEntries > 0 && summary.unlockedCount >= summary.inventoryEntries) {
    double last = 0.0;
    for (const Unlocked& unlock : trace.unlocked) last = std::max(last, unlock.time);
    verdict.chainDone = last;
    return;
  }
  if (trace.end < kChainJudgedFrom) {
    results.NotJudged(Check::Chain, fmt::format("{} of {} unlocked in a run shorter than {:.0f} s",
                                                summary.unlockedCount, summary.inventoryEntries, kChainJudgedFrom));
    return;
  }
  const double last = trace.unlocked.empty() ? 0.0 : trace.unlocked.back().time;
  results.Fail(Check::Chain, last,
               fmt::format("only {} of {} unlocked by the end; the last unlock was here", summary.unlockedCount,
                           summary.inventoryEntries));
}

// The kinds compared here are the strings the trace reader stores with each fault, so the two must
// change together.
void CheckWatched(const PlayTrace& trace, Results& results) {
  for (const Fault& fault : trace.faults) {
    if (fault.kind == "item_astray") {
      results.Fail(Check::Astray, fault.time, fmt::format("{} rests out of the shop", fault.what));
    } else if (fault.kind == "bin_stuck") {
      results.Fail(Check::Bin, fault.time, fmt::format("{} stays in the bin", fault.what));
    } else if (fault.kind == "marker_missing") {
      results.Fail(Check::Markers, fault.time, fmt::format("{} is full and its max marker is not drawn", fault.what));
    }
  }
  // Applies to a run of any length, unlike the checks with a time bound.
  if (trace.binned == 0) results.Fail(Check::Bin, trace.end, "nothing was thrown into a bin");
}

void CheckTrolley(const PlayTrace& trace, Results& results) {
  const auto bought = std::find_if(trace.unlocked.begin(), trace.unlocked.end(),
                                   [](const Unlocked& unlock) { return unlock.name == "Trolley"; });
  if (bought == trace.unlocked.end()) {
    results.NotJudged(Check::Trolley, "the trolley was not bought");
    return;
  }
  const auto firstAfter = [&](const std::vector<double>& times) -> std::optional<double> {
    // Loads and unloads from before the purchase are passed over.
    const auto found = std::find_if(times.begin(), times.end(), [&](double time) { return time >= bought->time; });
    return found == times.end() ? std::nullopt : std::optional<double>(*found);
  };
  const std::optional<double> load = firstAfter(trace.trolleyLoads);
  const std::optional<double> unload = firstAfter(trace.trolleyUnloads);
  if (!load || *load - bought->time > kTrolleyLoadBound) {
    // A missing load is a fault only if the run went on long enough after the purchase; otherwise
    // the unload decides below.
    if (trace.end - bought->time >= kTrolleyLoadBound) {
      results.Fail(Check::Trolley, bought->time, load ? fmt::format("bought, first loaded {:.0f} s later", *load - bought->time)
                                                      : std::string("bought, and never loaded"));
      // Stops here so that a trolley that failed to load is not reported for its unload as well.
      return;
    }
  }
  if (!unload || *unload - bought->time > kTrolleyUnloadBound) {
    if (trace.end - bought->time >= kTrolleyUnloadBound) {
      results.Fail(Check::Trolley, bought->time,
                   unload ? fmt::format("bought, first unloaded {:.0f} s later", *unload - bought->time)
                          : std::string("bought, and never unloaded a stone into its target"));
      return;
    }
    // Under 120 s were left after the purchase and no unload was seen, so neither a pass nor a
    // fault can be claimed.
    if (!unload) results.NotJudged(Check::Trolley, "bought too near the end to see it unload");
  }
}

}  // namespace

const char* CheckName(Check check) {
  switch (check) {
    case Check::Payments: return "payments";
    case Check::Leaving: return "leaving";
    case Check::Spawning: return "spawning";
    case Check::Chain: return "chain";
    case Check::Lost: return "lost";
    case Check::Astray: return "astray";
    case Check::Bin: return "bin";
    case Check::Markers: return "markers";
    case Check::Trolley: return "trolley";
  }
  // Reached only by a value outside the enumerators; the switch has no default, which lets
  // compilers warn when a new check has no name.
  return "?";
}

// Checks that were not judged do not stand in the way. A verdict with no results at all passes
// too, so it says nothing about a run that could not be read.
bool RunVerdict::Passed() const {
  return std::none_of(results.begin(), results.end(),
                      [](const auto& entry) { return entry.second.outcome == Outcome::Fail; });
}

std::vector<std::string> RunVerdict::Failures() const {
  std::vector<std::string> failures;
  for (const auto& [check, result] : results) {
    if (result.outcome != Outcome::Fail) continue;
    // Three faults of one check read as the first one followed by "(and 2 more)". The map puts the
    // checks in the order of the enum.
    failures.push_back(fmt::format("{}: {}{}", CheckName(check), result.first,
                                   result.faults > 1 ? fmt::format(" (and {} more)", result.faults - 1) : ""));
  }
  return failures;
}

RunVerdict Judge(const PlayTrace& trace) {
  RunVerdict verdict;
  Results results(verdict);
  verdict.binned = trace.binned;
  verdict.served = static_cast<std::int64_t>(trace.served.size());
  CheckPayments(trace, results);
  CheckLeaving(trace, results);
  CheckSpawning(trace, verdict, results);
  CheckChain(trace, verdict, results);
  if (trace.summary->lost != 0)
    results.Fail(Check::Lost, trace.end, fmt::format("{} items lost at the end", trace.summary->lost));
  CheckWatched(trace, results);
  CheckTrolley(trace, results);
  return verdict;
}

}  // namespace larkspin::playcheck

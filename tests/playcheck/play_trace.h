#pragma once
// What the play check reads back from the trace of one autoplayed run: the customers' visits,
// payments and exits, the unlocks, what went into the bins and through the trolleys, the faults
// the running scene's watch reported (play_watch.h) and the summary.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace larkspin::playcheck {

struct Spawned {
  double time = 0.0;
  std::int64_t customer = 0;
  // The kind of its first demand: the spawner's entry that sent it.
  std::string kind;
};

struct Served {
  double time = 0.0;
  std::int64_t customer = 0;
  std::string table;
  std::int64_t jewels = 0;
};

struct Paid {
  double time = 0.0;
  std::int64_t customer = 0;
  std::string table;
  std::int64_t notes = 0;
  bool complete = false;
};

struct Unlocked {
  double time = 0.0;
  std::int64_t index = 0;
  std::string name;
};

// A fault the watch saw: its kind and what it named.
struct Fault {
  double time = 0.0;
  std::string kind;
  std::string what;
};

struct PlaySummary {
  std::int64_t unlockedCount = 0;
  std::int64_t inventoryEntries = 0;
  std::int64_t customersServed = 0;
  std::int64_t lost = 0;
  double wallSeconds = 0.0;
};

struct PlayTrace {
  std::vector<Spawned> spawned;
  std::vector<Served> served;
  std::vector<Paid> paid;
  // By customer: when it left the floor.
  std::map<std::int64_t, double> left;
  std::vector<Unlocked> unlocked;
  std::vector<Fault> faults;
  // Items moved into a bin's stack; times a trolley was loaded from the pool, and unloaded into
  // its target.
  std::int64_t binned = 0;
  std::vector<double> trolleyLoads;
  std::vector<double> trolleyUnloads;
  std::optional<PlaySummary> summary;
  // The time of the summary line: the end of the run.
  double end = 0.0;
};

// The trace, or "file:line: what was expected".
std::variant<PlayTrace, std::string> ReadPlayTrace(const std::filesystem::path& file);
// The same from text already read, named `name` in problems.
std::variant<PlayTrace, std::string> ParsePlayTrace(const std::string& text, const std::string& name);

}  // namespace larkspin::playcheck

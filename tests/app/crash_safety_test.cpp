// Progress survives a crash: the autoplay runs as a child with a flushed trace and is killed
// with SIGKILL at seeded moments; after each kill the store must be sound and hold every write
// made more than 0.1 s of game time before the kill (or a later value), no unlock may be undone
// and no remaining price may rise; the next run goes on from it.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/child_process.h"
#include "platform/storage/scratch_files.h"

namespace larkspin {
namespace {

using json = nlohmann::json;
using Values = std::map<std::string, std::string>;

constexpr int kKills = 50;
constexpr std::uint32_t kSeed = 20261223;

// A store may lose to a crash what was written in the last 0.1 s of game time before it.
constexpr double kMayLose = 0.1;

struct TracedWrite {
  std::string key;
  std::string value;
  double time = 0.0;
};

struct TracedRun {
  // In order.
  std::vector<TracedWrite> writes;
  // The game time of the last line written in full: the kill came no earlier.
  double lastTime = 0.0;
};

// A last line the kill cut short is not a completed write and is left out.
TracedRun ReadTrace(const std::filesystem::path& trace) {
  TracedRun run;
  std::ifstream in(trace);
  std::string line;
  while (std::getline(in, line)) {
    if (in.eof()) break;
    const json event = json::parse(line, nullptr, false);
    if (event.is_discarded()) continue;
    run.lastTime = std::max(run.lastTime, event.value("t", 0.0));
    if (event.value("ev", "") != "pref_written") continue;
    run.writes.push_back({event["key"].get<std::string>(), event["value"].get<std::string>(), event.value("t", 0.0)});
  }
  return run;
}

struct Allowed {
  std::set<std::string> values;
  // Neither stored before the run nor written long enough before the kill.
  bool absent = true;
};

// What `key` may hold after the kill: the last write made more than kMayLose before it (or, with
// none, what the store held before the run), or any write after that.
Allowed AllowedAfterTheKill(const std::string& key, const TracedRun& run, const Values& before,
                            std::size_t& oldWrites) {
  Allowed allowed;
  if (const auto found = before.find(key); found != before.end()) {
    allowed = {{found->second}, false};
  }
  for (const TracedWrite& write : run.writes) {
    if (write.key != key) continue;
    if (write.time < run.lastTime - kMayLose - 1e-9) {
      allowed = {{write.value}, false};
      ++oldWrites;
    } else {
      allowed.values.insert(write.value);
    }
  }
  return allowed;
}

// Counts the preference writes of a trace that is still being written, reading only what was
// added since the last look.
class WriteCounter {
 public:
  explicit WriteCounter(std::filesystem::path trace) : trace_(std::move(trace)) {}

  std::size_t Count() {
    if (!in_.is_open()) in_.open(trace_);
    if (!in_.is_open()) return 0;
    in_.clear();
    char c = 0;
    while (in_.get(c)) {
      if (c != '\n') {
        partial_ += c;
        continue;
      }
      writes_ += partial_.find("\"pref_written\"") != std::string::npos;
      partial_.clear();
    }
    return writes_;
  }

 private:
  std::filesystem::path trace_;
  std::ifstream in_;
  std::string partial_;
  std::size_t writes_ = 0;
};

class Store {
 public:
  explicit Store(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &database_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << file << ": " << sqlite3_errmsg(database_);
    }
  }
  ~Store() { sqlite3_close(database_); }
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  std::string IntegrityCheck() const {
    std::string verdict;
    ForEachRow("PRAGMA integrity_check", [&](sqlite3_stmt* row) { verdict += Text(row, 0); });
    return verdict;
  }

  // Every value as the trace writes it.
  Values All() const {
    Values values;
    ForEachRow("SELECT key, kind, value FROM prefs", [&](sqlite3_stmt* row) {
      const int kind = sqlite3_column_int(row, 1);
      std::string value;
      if (kind == 1) {
        value = fmt::format("{}", sqlite3_column_int(row, 2));
      } else if (kind == 2) {
        value = fmt::format("{}", static_cast<float>(sqlite3_column_double(row, 2)));
      } else {
        value = Text(row, 2);
      }
      values[Text(row, 0)] = value;
    });
    return values;
  }

 private:
  static std::string Text(sqlite3_stmt* row, int column) {
    const unsigned char* text = sqlite3_column_text(row, column);
    return text ? reinterpret_cast<const char*>(text) : "";
  }

  template <class Visit>
  void ForEachRow(const char* sql, Visit visit) const {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database_, sql, -1, &statement, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(database_);
      return;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) visit(statement);
    sqlite3_finalize(statement);
  }

  sqlite3* database_ = nullptr;
};

std::optional<int> AsInt(const Values& values, const std::string& key) {
  const auto found = values.find(key);
  if (found == values.end()) return std::nullopt;
  return std::stoi(found->second);
}

TEST(CrashSafety, EveryKillKeepsTheWritesOlderThanATenthOfASecondAndUnlocksStayUnlocked) {
  ScratchDirectory directory;
  const std::filesystem::path prefs = directory.path() / "prefs.sqlite";
  const std::map<std::string, std::string> environment{
      {"HOME", directory.path().string()}, {"XDG_DATA_HOME", directory.path().string()}};
  std::mt19937 random(kSeed);
  // Early kills land among the writes a fresh scene makes; later ones in play.
  std::uniform_int_distribution<std::size_t> killAfterWrites(1, 300);

  // The store as the previous kill left it.
  Values before;
  // Writes that had to be in the store at their kill, across the runs.
  std::size_t oldWrites = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE(fmt::format("kill {}", kill));
    const std::filesystem::path trace = directory.path() / fmt::format("trace{}.jsonl", kill);
    const std::size_t writes = killAfterWrites(random);
    {
      RunningChild child(LARKSPIN_BINARY,
                         {"--headless", "--autoplay", "--speed", "--quiet", "--seconds", "100000",
                          "--seed", std::to_string(kill + 1), "--prefs", prefs.string(),
                          "--trace", trace.string()},
                         environment);
      WriteCounter counter(trace);
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (counter.Count() < writes && !child.HasExited() &&
             std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
      }
      ASSERT_FALSE(child.HasExited()) << "the run ended by itself before the kill";
      child.Kill();
    }

    const TracedRun run = ReadTrace(trace);
    const Store store(prefs);
    ASSERT_EQ(store.IntegrityCheck(), "ok");
    const Values stored = store.All();
    std::set<std::string> keys;
    for (const auto& [key, value] : before) keys.insert(key);
    for (const TracedWrite& write : run.writes) keys.insert(write.key);
    for (const auto& [key, value] : stored) keys.insert(key);
    // A write is traced straight after it is made, so a kill can catch one write made but not
    // yet traced, and its commit may already be in the file.
    std::vector<std::string> untraced;
    for (const std::string& key : keys) {
      const Allowed allowed = AllowedAfterTheKill(key, run, before, oldWrites);
      const auto found = stored.find(key);
      if (found == stored.end()) {
        EXPECT_TRUE(allowed.absent) << key << " was written more than " << kMayLose
                                    << " s of game time before the kill but is not stored";
      } else if (!allowed.values.count(found->second)) {
        untraced.push_back(
            fmt::format("{} = {} (allowed: {})", key, found->second, fmt::join(allowed.values, ", ")));
      }
    }
    EXPECT_LE(untraced.size(), 1u) << "stored values older than the traced writes allow, or never traced: "
                                   << fmt::format("{}", fmt::join(untraced, "; "));

    for (const auto& [key, value] : before) {
      if (key.starts_with("ItemUnlocked") && value == "Unlocked") {
        EXPECT_EQ(stored.at(key), "Unlocked") << key << " was locked again";
      }
      if (key.starts_with("RequiredPrice")) {
        EXPECT_LE(AsInt(stored, key).value(), std::stoi(value)) << key << " went up";
      }
    }
    before = stored;
  }
  // Most writes of a run are older than the bound by the kill, so the bound was put to the test.
  EXPECT_GT(oldWrites, static_cast<std::size_t>(kKills));
  std::cout << "after " << kKills << " kills, " << oldWrites << " writes older than " << kMayLose
            << " s at their kill: balance " << AsInt(before, "TotalCash").value_or(0)
            << ", unlocks " << AsInt(before, "RecentUnlockCount").value_or(0) << '\n';
  // The runs built on each other: the shop got somewhere.
  EXPECT_GT(AsInt(before, "TotalCash").value_or(0) + AsInt(before, "RecentUnlockCount").value_or(0),
            0);
}

}  // namespace
}  // namespace larkspin

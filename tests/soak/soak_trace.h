#pragma once
// What a soak reads back from the trace of its run: the health lines, the summary, and when the
// shop last sold and unlocked something (a run whose autoplay got stuck shows it there).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace larkspin::soak {

struct HealthSample {
  double time = 0.0;
  std::int64_t poolInUse = 0;
  std::int64_t poolCopies = 0;
  std::string busiest;
  std::int64_t busiestInUse = 0;
  std::int64_t residentKib = 0;
};

struct SummaryLine {
  std::int64_t balance = 0;
  std::int64_t unlockedCount = 0;
  std::int64_t customersServed = 0;
  std::int64_t notesCollected = 0;
  std::int64_t cashLerpNotes = 0;
  std::int64_t notesPaid = 0;
  std::int64_t cashPaid = 0;
  std::int64_t lost = 0;
  std::int64_t frames = 0;
  double wallSeconds = 0.0;
};

struct SoakTrace {
  std::vector<HealthSample> health;
  std::optional<SummaryLine> summary;
  // Game seconds; none when it never happened.
  std::optional<double> lastSale;
  std::optional<double> lastUnlock;
};

// The trace, or "file:line: what was expected". Lines of other kinds are only counted past.
std::variant<SoakTrace, std::string> ReadSoakTrace(const std::filesystem::path& file);

}  // namespace larkspin::soak

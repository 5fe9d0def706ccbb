#pragma once
// The soak's judgement of a finished run's trace. The first hour (or the first quarter of a
// shorter run) is the warm-up: the shop opens, the pool grows to what play needs and the
// allocators reach their working size. The health line that ends it is the yardstick for the
// rest of the run:
//   bounded pool  copies in use never exceed the copies the pool had then by more than
//                 kPoolSlackFraction of them (at least kPoolSlackCopies): later play needs no
//                 more than the warm-up did, give or take a rare new peak of a busy moment;
//   flat memory   resident memory never rises above it by more than kResidentSlackFraction
//                 (at least kResidentSlackKib): a leak of a few hundred bytes a frame passes
//                 that within a game hour, while allocator noise after the warm-up stays far below;
// and at the end:
//   conservation  balance = 75 + 2 x notes_collected + cash_lerp_notes - cash_paid (the run
//                 starts from an empty store, so nothing else moves the balance);
//   nothing lost  lost == 0.
// A leak at the exit shows in the child's exit status, which the soak looks at before this.

#include <cstdint>
#include <string>
#include <vector>

#include "soak/soak_trace.h"

namespace larkspin::soak {

inline constexpr double kLongestWarmUp = 3600.0;
inline constexpr double kPoolSlackFraction = 0.1;
inline constexpr std::int64_t kPoolSlackCopies = 8;
inline constexpr double kResidentSlackFraction = 0.05;
inline constexpr std::int64_t kResidentSlackKib = 8 * 1024;
inline constexpr std::int64_t kStartingBalance = 75;

struct SoakFigures {
  double warmUpEnd = 0.0;
  // The sample that ends the warm-up, and the largest figures after it.
  HealthSample settled;
  std::int64_t residentPeakKib = 0;
  std::int64_t residentEndKib = 0;
  std::int64_t poolInUsePeak = 0;
  // At that peak, the template with the most copies in use: "162 of them Money".
  std::string poolPeakBusiest;
  std::int64_t poolCopiesEnd = 0;
  std::int64_t expectedBalance = 0;
};

struct SoakVerdict {
  SoakFigures figures;
  // Empty when the run passed; each names the check and the figures that broke it.
  std::vector<std::string> failures;
};

// `seconds`: the game seconds the run was asked for.
SoakVerdict Judge(const SoakTrace& trace, double seconds);

}  // namespace larkspin::soak

#pragma once
// The soak's judgement of a finished run's trace. Growth is judged against a health line that
// ends a warm-up, in which the shop opens, the pool grows to what play needs and the allocators
// reach their working size:
//   flat memory   after the first hour (the first quarter of a run shorter than four), resident
//                 memory never rises above that line's by more than kResidentSlackFraction of it
//                 (at least kResidentSlackKib). Steady play drifts by under 1 MiB then, with or
//                 without the sanitizers; 100 bytes kept a frame pass 4 MiB in 12 game minutes;
//   bounded pool  after the first hour the pool makes at most kPoolSlackFraction more copies
//                 (at least kPoolSlackCopies). It makes one only when every copy of a template
//                 is in use, so its size is the sum of each template's peak in use: steady play
//                 needs no more than in its first hour (a two-hour run made none after it once
//                 a lost effect was fixed), while one copy lost every few minutes passes the
//                 bound within the second hour. A run of an hour or less is not judged on it:
//                 the shop is still opening tables then.
// and at the end:
//   conservation  balance = 75 + 2 x notes_collected + cash_lerp_notes - cash_paid (the run
//                 starts from an empty store, so nothing else moves the balance);
//   nothing lost  lost == 0.
// A leak at the exit shows in the child's exit status, which the soak looks at before this.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "soak/soak_trace.h"

namespace larkspin::soak {

inline constexpr double kLongestWarmUp = 3600.0;
inline constexpr double kPoolWarmUp = 3600.0;
inline constexpr double kPoolSlackFraction = 0.02;
inline constexpr std::int64_t kPoolSlackCopies = 8;
inline constexpr double kResidentSlackFraction = 0.02;
inline constexpr std::int64_t kResidentSlackKib = 4 * 1024;
inline constexpr std::int64_t kStartingBalance = 75;

struct SoakFigures {
  double warmUpEnd = 0.0;
  // The line that ends the memory's warm-up, and the largest figure after it.
  HealthSample settled;
  std::int64_t residentPeakKib = 0;
  // The line at the end of the pool's hour; none in a run that ends before.
  std::optional<HealthSample> poolSettled;
  std::int64_t poolInUsePeak = 0;
  HealthSample last;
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

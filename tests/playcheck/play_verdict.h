#pragma once
// The play check's judgement of one autoplayed run's trace. Each check passes, fails, or is not
// judged in a run too short for it:
//   payments  every payment lays value x jewels notes (Diamond 4, Crown 5, Ring 7 a jewel), the
//             jewels being those the customer was served at that table just before; each serving
//             is paid exactly once, and a serving more than kPayWindow before the end is paid;
//   leaving   every customer leaves the floor within kLeaveBound of spawning (judged for those
//             spawned at least that long before the end). A customer's own business takes under
//             a minute: the longest path with two tables is walked in about 15 s, and a table
//             takes 1.6 s a jewel, 1.6 s more and under 3 s of notes. What goes beyond is
//             waiting at an empty table or in its queue for the player to bring jewels, which the
//             autoplay does within a few minutes on every line; ten minutes is also the spawning
//             window, so a customer standing longer holds its kind's place through one;
//   spawning  for every kind whose table is open, no ten minutes go by without a customer of
//             that kind (its first demand), from the table's unlock to the end of the run;
//   chain     every inventory entry is unlocked by the end; judged in runs of kChainJudgedFrom
//             or longer (the shop is meant to be complete in about half an hour);
//   lost      the summary's lost is 0;
//   astray    the watch saw no item at rest below the floor or outside the walls;
//   bin       something was thrown into a bin, and the watch saw no item stay in a bin;
//   markers   the watch saw no due "max" marker left undrawn;
//   trolley   once bought, the trolley loads within kTrolleyLoadBound and unloads stones into
//             its target within kTrolleyUnloadBound (judged when the run lasts that long).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "playcheck/play_trace.h"

namespace larkspin::playcheck {

inline constexpr double kPayWindow = 30.0;
inline constexpr double kLeaveBound = 600.0;
inline constexpr double kSpawnWindow = 600.0;
inline constexpr double kChainJudgedFrom = 2700.0;
inline constexpr double kTrolleyLoadBound = 30.0;
inline constexpr double kTrolleyUnloadBound = 120.0;

enum class Check { Payments, Leaving, Spawning, Chain, Lost, Astray, Bin, Markers, Trolley };
inline constexpr Check kChecks[] = {Check::Payments, Check::Leaving, Check::Spawning, Check::Chain, Check::Lost,
                                    Check::Astray,   Check::Bin,     Check::Markers,  Check::Trolley};
const char* CheckName(Check check);

enum class Outcome { Pass, Fail, NotJudged };

struct CheckResult {
  Outcome outcome = Outcome::Pass;
  // How often it broke, and the first time it did.
  std::int64_t faults = 0;
  std::string first;
};

struct RunVerdict {
  std::map<Check, CheckResult> results;
  // The time of the last unlock, once all are unlocked.
  std::optional<double> chainDone;
  std::int64_t unlocks = 0;
  std::int64_t entries = 0;
  // By kind: when its last customer spawned.
  std::map<std::string, double> lastSpawn;
  std::int64_t binned = 0;
  std::int64_t served = 0;

  bool Passed() const;
  // "payments: customer 47 at the Ring table ...", one per failed check.
  std::vector<std::string> Failures() const;
};

RunVerdict Judge(const PlayTrace& trace);

}  // namespace larkspin::playcheck

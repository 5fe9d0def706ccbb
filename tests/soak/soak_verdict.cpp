/*
 * Judges a finished run's trace through Judge, which fills a SoakVerdict that the helpers share:
 * the figures to print and a message for each broken check. The summary is judged by itself, while
 * memory and pool are each measured against the first health line at or after their own warm-up's
 * end, found by FirstFrom. A broken check doesn't stop the others; only a trace without a settled
 * health line returns early, since growth then has no base.
 */
#include "soak/soak_verdict.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace larkspin::soak {

namespace {

using Samples = std::vector<HealthSample>;

void JudgeSummary(const SummaryLine& summary, SoakVerdict& verdict) {
  verdict.figures.expectedBalance = kStartingBalance + 2 * summary.notesCollected +
                                    summary.cashLerpNotes - summary.cashPaid;
  if (summary.balance != verdict.figures.expectedBalance) {
    verdict.failures.push_back(fmt::format(
        "conservation: balance {}, but 75 + 2 x notes_collected {} + cash_lerp_notes {} - "
        "cash_paid {} = {}",
        summary.balance, summary.notesCollected, summary.cashLerpNotes, summary.cashPaid,
        verdict.figures.expectedBalance));
  }
  if (summary.lost != 0) {
    verdict.failures.push_back(fmt::format(
        "nothing lost: {} items at the end in no stack, flight, ride or machine (paths on stderr)",
        summary.lost));
  }
}

// The fraction is rounded up to a whole unit, then held to the floor: 2 % of 1010 copies is 20.2,
// so 21, while 2 % of 200 is 4 and gives way to a least of 8.
std::int64_t Slack(std::int64_t base, double fraction, std::int64_t least) {
  const auto share = static_cast<std::int64_t>(std::ceil(fraction * static_cast<double>(base)));
  return std::max(least, share);
}

Samples::const_iterator FirstFrom(const Samples& health, double time) {
  return std::find_if(health.begin(), health.end(),
                      [time](const HealthSample& sample) { return sample.time >= time; });
}

// settled must not be the end, as it is read at once. The scan starts on it, so a run that only
// shrinks has its settled size as the peak and passes.
void JudgeMemory(Samples::const_iterator settled, const Samples& health, SoakVerdict& verdict) {
  SoakFigures& figures = verdict.figures;
  figures.settled = *settled;
  for (auto sample = settled; sample != health.end(); ++sample) {
    if (sample->residentKib < 0) {
      verdict.failures.push_back(
          "flat memory: rss_kb: expected the resident memory, found -1 (no /proc/self/statm)");
      // Stops at the first such line, so a run without readings gives one message, not one for
      // each line.
      return;
    }
    figures.residentPeakKib = std::max(figures.residentPeakKib, sample->residentKib);
  }
  const std::int64_t slack =
      Slack(figures.settled.residentKib, kResidentSlackFraction, kResidentSlackKib);
  if (figures.residentPeakKib - figures.settled.residentKib <= slack) return;
  verdict.failures.push_back(fmt::format(
      "flat memory: resident {} KiB at {:.0f} s rose to {} KiB, more than {} KiB above it",
      figures.settled.residentKib, figures.settled.time, figures.residentPeakKib, slack));
}

void JudgePool(Samples::const_iterator settled, const Samples& health, SoakVerdict& verdict) {
  SoakFigures& figures = verdict.figures;
  figures.poolSettled = *settled;
  for (auto sample = settled; sample != health.end(); ++sample) {
    // Only for the printed figures: the check below goes by poolCopies.
    figures.poolInUsePeak = std::max(figures.poolInUsePeak, sample->poolInUse);
  }
  const HealthSample& start = *settled;
  const std::int64_t slack = Slack(start.poolCopies, kPoolSlackFraction, kPoolSlackCopies);
  // The first line past the bound, not the highest, so the message names when growth crossed it
  // and what was busiest then.
  const auto grown = std::find_if(settled, health.end(), [&](const HealthSample& sample) {
    return sample.poolCopies > start.poolCopies + slack;
  });
  if (grown == health.end()) return;
  verdict.failures.push_back(fmt::format(
      "bounded pool: {} copies at {:.0f} s ({} of them {} in use then), more than the {} copies "
      "at {:.0f} s and {} besides",
      grown->poolCopies, grown->time, grown->busiestInUse, grown->busiest, start.poolCopies,
      start.time, slack));
}

}  // namespace

SoakVerdict Judge(const SoakTrace& trace, double seconds) {
  SoakVerdict verdict;
  SoakFigures& figures = verdict.figures;
  if (trace.summary) {
    JudgeSummary(*trace.summary, verdict);
  } else {
    verdict.failures.push_back("summary: expected the run's last line, found none");
  }
  // A 1200 s run settles at 300 s; from 14400 s on, the cap of 3600 s holds.
  figures.warmUpEnd = std::min(kLongestWarmUp, seconds / 4.0);
  const auto settled = FirstFrom(trace.health, figures.warmUpEnd);
  if (settled == trace.health.end()) {
    verdict.failures.push_back(fmt::format(
        "health: expected a line at or after the warm-up's end at {:.0f} s, found none",
        figures.warmUpEnd));
    return verdict;
  }
  figures.last = trace.health.back();
  JudgeMemory(settled, trace.health, verdict);
  // A run cut short before the hour has said so already, by its missing summary.
  const auto poolSettled = FirstFrom(trace.health, kPoolWarmUp);
  if (seconds > kPoolWarmUp && poolSettled != trace.health.end()) {
    JudgePool(poolSettled, trace.health, verdict);
  }
  return verdict;
}

}  // namespace larkspin::soak

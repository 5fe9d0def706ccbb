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

std::int64_t Slack(std::int64_t base, double fraction, std::int64_t least) {
  const auto share = static_cast<std::int64_t>(std::ceil(fraction * static_cast<double>(base)));
  return std::max(least, share);
}

// The peaks from `settled` on, and the last sample's figures.
void TakeFigures(Samples::const_iterator settled, const Samples& health, SoakFigures& figures) {
  figures.settled = *settled;
  for (auto sample = settled; sample != health.end(); ++sample) {
    figures.residentPeakKib = std::max(figures.residentPeakKib, sample->residentKib);
    if (sample->poolInUse <= figures.poolInUsePeak) continue;
    figures.poolInUsePeak = sample->poolInUse;
    figures.poolPeakBusiest = fmt::format("{} of them {}", sample->busiestInUse, sample->busiest);
  }
  figures.residentEndKib = health.back().residentKib;
  figures.poolCopiesEnd = health.back().poolCopies;
}

void JudgePool(SoakVerdict& verdict) {
  const SoakFigures& figures = verdict.figures;
  const std::int64_t slack =
      Slack(figures.settled.poolCopies, kPoolSlackFraction, kPoolSlackCopies);
  if (figures.poolInUsePeak <= figures.settled.poolCopies + slack) return;
  verdict.failures.push_back(fmt::format(
      "bounded pool: {} copies in use ({}), more than the {} copies at {:.0f} s and {} besides",
      figures.poolInUsePeak, figures.poolPeakBusiest, figures.settled.poolCopies,
      figures.settled.time, slack));
}

void JudgeMemory(Samples::const_iterator settled, const Samples& health, SoakVerdict& verdict) {
  const SoakFigures& figures = verdict.figures;
  if (std::any_of(settled, health.end(), [](const HealthSample& s) { return s.residentKib < 0; })) {
    verdict.failures.push_back(
        "flat memory: rss_kb: expected the resident memory, found -1 (no /proc/self/statm)");
    return;
  }
  const std::int64_t slack =
      Slack(figures.settled.residentKib, kResidentSlackFraction, kResidentSlackKib);
  if (figures.residentPeakKib - figures.settled.residentKib <= slack) return;
  verdict.failures.push_back(fmt::format(
      "flat memory: resident {} KiB at {:.0f} s rose to {} KiB, more than {} KiB above it",
      figures.settled.residentKib, figures.settled.time, figures.residentPeakKib, slack));
}

}  // namespace

SoakVerdict Judge(const SoakTrace& trace, double seconds) {
  SoakVerdict verdict;
  verdict.figures.warmUpEnd = std::min(kLongestWarmUp, seconds / 4.0);
  if (trace.summary) {
    JudgeSummary(*trace.summary, verdict);
  } else {
    verdict.failures.push_back("summary: expected the run's last line, found none");
  }
  const auto settled = std::find_if(trace.health.begin(), trace.health.end(),
                                    [&](const HealthSample& s) {
                                      return s.time >= verdict.figures.warmUpEnd;
                                    });
  if (settled == trace.health.end()) {
    verdict.failures.push_back(fmt::format(
        "health: expected a line at or after the warm-up's end at {:.0f} s, found none",
        verdict.figures.warmUpEnd));
    return verdict;
  }
  TakeFigures(settled, trace.health, verdict.figures);
  JudgePool(verdict);
  JudgeMemory(settled, trace.health, verdict);
  return verdict;
}

}  // namespace larkspin::soak

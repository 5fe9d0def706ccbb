/*
 * Turns the verdicts of a set of seeded play runs into one text table. Rows are written seed by
 * seed while their figures are also gathered into columns, and those columns then give the median
 * and worst rows. A list of failures follows if there are any. Figures may be absent, because a
 * run can break off or an event may not happen, and they stay optional until they are printed.
 */
#include "playcheck/play_table.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

namespace larkspin::playcheck {

namespace {

// The order must match the lastDiam, lastRing and lastCrown headings, and the names are the keys
// looked up in a verdict.
constexpr const char* kKinds[] = {"Diamond", "Ring", "Crown"};

std::string Cell(const CheckResult& result) {
  switch (result.outcome) {
    case Outcome::Pass: return "ok";
    case Outcome::NotJudged: return "-";
    // A single fault prints as FAIL and three as FAILx3.
    case Outcome::Fail: return fmt::format("FAIL{}", result.faults > 1 ? fmt::format("x{}", result.faults) : "");
  }
  return "?";
}

std::string Seconds(const std::optional<double>& time) {
  return time ? fmt::format("{:.0f}", *time) : std::string("never");
}

// Works on its own copy because it sorts. The list must not be empty. For 1, 2, 3, 10 it gives
// 2.5.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

std::optional<double> LastSpawn(const RunVerdict& verdict, const char* kind) {
  const auto found = verdict.lastSpawn.find(kind);
  return found == verdict.lastSpawn.end() ? std::nullopt : std::optional<double>(found->second);
}

// The median and the worst of a column; `worstIsLate` says which end is worse. A run without a
// figure counts as the worst there is.
std::pair<std::string, std::string> Spread(const std::vector<std::optional<double>>& column, bool worstIsLate,
                                           const char* missing) {
  std::vector<double> present;
  for (const auto& value : column)
    if (value) present.push_back(*value);
  // Also keeps empty lists away from the median and from the dereferenced maximum and minimum
  // below.
  if (present.empty()) return {missing, missing};
  const bool anyMissing = present.size() < column.size();
  const double worst = worstIsLate ? *std::max_element(present.begin(), present.end())
                                   : *std::min_element(present.begin(), present.end());
  // With half or more of the runs lacking a figure, the median is shown as missing: 2 present out
  // of 4 gives the missing text, while 3 out of 5 gives the median of those three.
  const std::string median =
      anyMissing && present.size() * 2 <= column.size() ? std::string(missing) : fmt::format("{:.0f}", Median(present));
  return {median, anyMissing ? std::string(missing) : fmt::format("{:.0f}", worst)};
}

}  // namespace

std::string FormatTable(const std::vector<SeedRow>& rows, double seconds) {
  std::string out = fmt::format("play check: {} seeds x {:.0f} game seconds\n", rows.size(), seconds);
  out += fmt::format("{:>5}", "seed");
  for (Check check : kChecks) out += fmt::format(" {:>8}", CheckName(check));
  out += fmt::format(" {:>7} {:>6} {:>9} {:>9} {:>9} {:>6} {:>6} {:>6}\n", "unlocks", "chain", "lastDiam", "lastRing",
                     "lastCrown", "binned", "served", "wall");
  std::vector<std::optional<double>> chain;
  std::vector<std::vector<std::optional<double>>> last(std::size(kKinds));
  std::vector<std::optional<double>> wall;
  for (const SeedRow& row : rows) {
    out += fmt::format("{:>5}", row.seed);
    if (!row.runProblem.empty()) {
      // A failed run adds an empty figure to the chain and last-spawn columns, so it counts as the
      // worst there. It adds nothing to the wall times.
      out += " the run failed (see below)\n";
      chain.emplace_back();
      for (auto& column : last) column.emplace_back();
      continue;
    }
    const RunVerdict& v = row.verdict;
    for (Check check : kChecks) out += fmt::format(" {:>8}", Cell(v.results.at(check)));
    // The fraction is formatted first so that the width of 7 applies to it as a whole.
    out += fmt::format(" {:>7} {:>6}", fmt::format("{}/{}", v.unlocks, v.entries), Seconds(v.chainDone));
    chain.push_back(v.chainDone);
    for (std::size_t k = 0; k < std::size(kKinds); ++k) {
      const std::optional<double> spawned = LastSpawn(v, kKinds[k]);
      out += fmt::format(" {:>9}", Seconds(spawned));
      last[k].push_back(spawned);
    }
    out += fmt::format(" {:>6} {:>6} {:>6.0f}\n", v.binned, v.served, row.wallSeconds);
    wall.emplace_back(row.wallSeconds);
  }
  // A check column takes a space and 8 characters, 9 in all, and the summary rows leave that
  // stretch blank.
  const int checkColumns = static_cast<int>(std::size(kChecks)) * 9;
  const auto spreadRow = [&](const char* name, bool median) {
    out += fmt::format("{:>5}{:>{}} {:>7}", name, "", checkColumns, "");
    const auto pick = [&](const std::pair<std::string, std::string>& spread) { return median ? spread.first : spread.second; };
    // A late chain or a long wall time is worse, while for last spawns the earliest is worse,
    // hence the differing flags.
    out += fmt::format(" {:>6}", pick(Spread(chain, true, "n/d")));
    for (const auto& column : last) out += fmt::format(" {:>9}", pick(Spread(column, false, "never")));
    out += fmt::format(" {:>6} {:>6} {:>6}\n", "", "", pick(Spread(wall, true, "-")));
  };
  spreadRow("med", true);
  spreadRow("worst", false);
  out += "(chain: game second of the last unlock, n/d: not done; last*: game second the kind last spawned;"
         " worst: latest chain, earliest last spawn, longest wall time)\n";
  bool anyFailed = false;
  for (const SeedRow& row : rows) {
    // A failed run lists its own problem in place of the verdict's failures.
    std::vector<std::string> failures = row.runProblem.empty() ? row.verdict.Failures() : std::vector{row.runProblem};
    for (const std::string& failure : failures) {
      // The heading is written with the first failure, so a table without any ends at the legend.
      if (!anyFailed) out += "failures:\n";
      anyFailed = true;
      out += fmt::format("  seed {}: {}\n", row.seed, failure);
    }
  }
  return out;
}

}  // namespace larkspin::playcheck

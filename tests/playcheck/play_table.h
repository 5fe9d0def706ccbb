#pragma once
// The play check's table: one row per seed with each check's verdict, when the chain was done
// and when each kind of customer last spawned, then the medians and the worst over the seeds,
// then what broke, seed by seed.

#include <cstdint>
#include <string>
#include <vector>

#include "playcheck/play_verdict.h"

namespace larkspin::playcheck {

struct SeedRow {
  std::uint64_t seed = 0;
  // Empty when the run and its trace were sound; otherwise what went wrong, and no verdict.
  std::string runProblem;
  RunVerdict verdict;
  double wallSeconds = 0.0;
};

std::string FormatTable(const std::vector<SeedRow>& rows, double seconds);

}  // namespace larkspin::playcheck

// The play check: the autoplay plays the shop headless over many seeds at once, each run in a
// process of its own (the game keeps its managers in static slots, so one process plays one
// shop), and each run's trace is judged by play_verdict.h. Prints the table of play_table.h.
//
//   larkspin_playcheck --seeds N --seconds S [--first-seed F] [--jobs J] [--binary PATH] [--keep]
//
// Exits 0 when every check of every run holds, 1 when one fails or a run goes wrong (the run
// files are then kept and named, as with --keep), 2 on a bad command line.

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "app/child_process.h"
#include "playcheck/play_table.h"

namespace larkspin::playcheck {
namespace {

struct Options {
  std::uint64_t seeds = 6;
  std::uint64_t firstSeed = 1;
  double seconds = 1200.0;
  unsigned jobs = 2;
  std::string binary = LARKSPIN_BINARY;
  bool keep = false;
};

std::filesystem::path MakeRunDirectory() {
  const char* temp = std::getenv("TMPDIR");
  std::string pattern = fmt::format("{}/larkspin-playcheck-XXXXXX", temp && *temp ? temp : "/tmp");
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

// As for the soak: a small quarantine keeps a sanitizer build's memory flat over a long run.
std::string SanitizerOptions() {
  const char* inherited = std::getenv("ASAN_OPTIONS");
  const std::string base = inherited && *inherited ? fmt::format("{}:", inherited) : "";
  return base + "quarantine_size_mb=4";
}

std::string Tail(const std::string& text) {
  constexpr std::size_t kShown = 4 * 1024;
  return text.size() <= kShown ? text : text.substr(text.size() - kShown);
}

SeedRow PlaySeed(const Options& options, const std::filesystem::path& directory, std::uint64_t seed) {
  SeedRow row;
  row.seed = seed;
  const std::filesystem::path runDirectory = directory / fmt::format("seed{}", seed);
  std::filesystem::create_directories(runDirectory);
  const std::filesystem::path trace = runDirectory / "trace.jsonl";
  const std::string home = runDirectory.string();
  const auto start = std::chrono::steady_clock::now();
  ChildRun run;
  try {
    run = RunChild(
      options.binary,
      {"--headless", "--autoplay", "--speed", "--quiet", "--seconds", fmt::format("{}", options.seconds), "--seed",
       fmt::format("{}", seed), "--prefs", (runDirectory / "prefs.sqlite").string(), "--trace", trace.string()},
      {{"HOME", home}, {"XDG_DATA_HOME", home}, {"XDG_CONFIG_HOME", home}, {"ASAN_OPTIONS", SanitizerOptions()}});
  } catch (const std::runtime_error& error) {
    row.runProblem = fmt::format("the run could not be started: {}", error.what());
    return row;
  }
  row.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (run.status != 0) {
    row.runProblem = fmt::format("the run exited with status {}; its stderr ends:\n{}", run.status, Tail(run.err));
    return row;
  }
  std::variant<PlayTrace, std::string> read = ReadPlayTrace(trace);
  if (auto* problem = std::get_if<std::string>(&read)) {
    row.runProblem = *problem;
    return row;
  }
  row.verdict = Judge(std::get<PlayTrace>(read));
  return row;
}

int PlayCheck(const Options& options) {
  const std::filesystem::path directory = MakeRunDirectory();
  if (directory.empty()) {
    fmt::print(stderr, "larkspin_playcheck: cannot make a directory for the runs under TMPDIR\n");
    return 1;
  }
  fmt::print("play check: seeds {} to {}, {} game seconds each, {} at a time, of {} (run files in {})\n",
             options.firstSeed, options.firstSeed + options.seeds - 1, options.seconds, options.jobs, options.binary,
             directory.string());
  std::fflush(stdout);
  const auto start = std::chrono::steady_clock::now();
  std::vector<SeedRow> rows(options.seeds);
  std::atomic<std::uint64_t> next{0};
  std::vector<std::thread> workers;
  for (unsigned job = 0; job < options.jobs; ++job) {
    workers.emplace_back([&] {
      for (std::uint64_t index = next++; index < options.seeds; index = next++)
        rows[index] = PlaySeed(options, directory, options.firstSeed + index);
    });
  }
  for (std::thread& worker : workers) worker.join();
  const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  fmt::print("{}", FormatTable(rows, options.seconds));
  const bool passed = std::all_of(rows.begin(), rows.end(),
                                  [](const SeedRow& row) { return row.runProblem.empty() && row.verdict.Passed(); });
  fmt::print("{} runs in {:.0f} s of wall time\n", rows.size(), wallSeconds);
  if (passed && !options.keep) {
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  } else {
    fmt::print("the runs' traces and preferences are kept in {}\n", directory.string());
  }
  fmt::print("play check {}\n", passed ? "passed" : "failed");
  return passed ? 0 : 1;
}

}  // namespace
}  // namespace larkspin::playcheck

int main(int argc, char** argv) {
  larkspin::playcheck::Options options;
  CLI::App app("The autoplay over many seeds, each run checked for what a player would see go wrong.");
  app.add_option("--seeds", options.seeds, "How many seeds to play")->check(CLI::PositiveNumber);
  app.add_option("--first-seed", options.firstSeed, "The first seed; the others follow it");
  app.add_option("--seconds", options.seconds, "Game seconds per run")->check(CLI::PositiveNumber);
  app.add_option("--jobs", options.jobs, "Runs at a time")->check(CLI::Range(1u, 256u));
  app.add_option("--binary", options.binary, "The game to run")->check(CLI::ExistingFile);
  app.add_flag("--keep", options.keep, "Keep the runs' traces and preferences when they pass");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error) == 0 ? 0 : 2;
  }
  return larkspin::playcheck::PlayCheck(options);
}

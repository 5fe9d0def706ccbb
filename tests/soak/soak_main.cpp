// The soak: one long autoplayed run of the game as fast as it goes, then the checks of
// soak_verdict.h on its trace. A leak shows as LeakSanitizer's report at the child's exit, so
// the soak is meant for the sanitizer build (scripts/soak, and the soak_short test there).
//
//   larkspin_soak --seconds S [--binary PATH] [--keep]
//
// Prints the figures and exits 0 when every check holds, 1 when one fails (the run's files are
// then kept and named, as with --keep), 2 on a bad command line.

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "app/child_process.h"
#include "soak/soak_verdict.h"

namespace larkspin::soak {
namespace {

struct Options {
  double seconds = 1200.0;
  std::string binary = LARKSPIN_BINARY;
  bool keep = false;
};

// The end of a long stderr is what matters: a sanitizer's report comes last.
std::string Tail(const std::string& text) {
  constexpr std::size_t kShown = 16 * 1024;
  if (text.size() <= kShown) return text;
  return fmt::format("[{} bytes before]\n{}", text.size() - kShown,
                     text.substr(text.size() - kShown));
}

std::filesystem::path MakeRunDirectory() {
  const char* temp = std::getenv("TMPDIR");
  std::string pattern = fmt::format("{}/larkspin-soak-XXXXXX", temp && *temp ? temp : "/tmp");
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

// The sanitizer's quarantine holds freed blocks back from reuse. At its default 256 MiB the
// trace's churn fills it for hours, which reads as growth; 4 MiB fills within the first five
// game minutes and still catches a use soon after a free.
std::string SanitizerOptions() {
  const char* inherited = std::getenv("ASAN_OPTIONS");
  const std::string base = inherited && *inherited ? fmt::format("{}:", inherited) : "";
  return base + "detect_leaks=1:quarantine_size_mb=4";
}

void PrintFigures(const SoakTrace& trace, const SoakVerdict& verdict, double seconds,
                  double wallSeconds) {
  const SoakFigures& f = verdict.figures;
  const SummaryLine& s = *trace.summary;
  fmt::print("game seconds per wall second: {:.1f} ({} game seconds, {} frames, in {:.0f} s)\n",
             seconds / wallSeconds, seconds, s.frames, wallSeconds);
  fmt::print("resident memory: {} KiB at {:.0f} s, at most {} KiB after it, {} KiB at the end\n",
             f.settled.residentKib, f.settled.time, f.residentPeakKib, f.last.residentKib);
  if (f.poolSettled) {
    fmt::print("pool: {} copies at {:.0f} s; after it at most {} in use; ", f.poolSettled->poolCopies,
               f.poolSettled->time, f.poolInUsePeak);
  } else {
    fmt::print("pool: not judged in a run of an hour or less; ");
  }
  fmt::print("at the end {} copies, {} in use ({} of them {})\n", f.last.poolCopies,
             f.last.poolInUse, f.last.busiestInUse, f.last.busiest);
  fmt::print("balance {} = 75 + 2 x {} + {} - {} (expected {}); lost {}\n", s.balance,
             s.notesCollected, s.cashLerpNotes, s.cashPaid, f.expectedBalance, s.lost);
  const auto when = [](const std::optional<double>& time) {
    return time ? fmt::format("{:.0f} s", *time) : std::string("never");
  };
  fmt::print("shop: {} demands served, last at {}; {} unlocked, the last at {}\n",
             s.customersServed, when(trace.lastSale), s.unlockedCount, when(trace.lastUnlock));
}

int Soak(const Options& options) {
  const std::filesystem::path directory = MakeRunDirectory();
  if (directory.empty()) {
    fmt::print(stderr, "larkspin_soak: cannot make a directory for the run under TMPDIR\n");
    return 1;
  }
  const std::filesystem::path trace = directory / "trace.jsonl";
  const std::string home = directory.string();
  fmt::print("soak: {} game seconds of {} (run files in {})\n", options.seconds, options.binary,
             home);
  const auto start = std::chrono::steady_clock::now();
  const ChildRun run = RunChild(
      options.binary,
      {"--headless", "--autoplay", "--speed", "--quiet", "--seconds",
       fmt::format("{}", options.seconds), "--prefs", (directory / "prefs.sqlite").string(),
       "--trace", trace.string()},
      {{"HOME", home}, {"XDG_DATA_HOME", home}, {"XDG_CONFIG_HOME", home},
       {"ASAN_OPTIONS", SanitizerOptions()}});
  const double wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::vector<std::string> failures;
  if (run.status != 0) {
    failures.push_back(fmt::format("the run exited with status {}; its stderr:\n{}", run.status,
                                   Tail(run.err)));
  } else if (!run.err.empty()) {
    fmt::print("the run said on stderr:\n{}", Tail(run.err));
  }
  std::variant<SoakTrace, std::string> read = ReadSoakTrace(trace);
  if (auto* problem = std::get_if<std::string>(&read)) {
    failures.push_back(*problem);
  } else {
    const SoakTrace& record = std::get<SoakTrace>(read);
    const SoakVerdict verdict = Judge(record, options.seconds);
    if (record.summary) PrintFigures(record, verdict, options.seconds, wallSeconds);
    failures.insert(failures.end(), verdict.failures.begin(), verdict.failures.end());
  }

  for (const std::string& failure : failures) fmt::print("FAILED: {}\n", failure);
  const bool passed = failures.empty();
  if (passed && !options.keep) {
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  } else {
    fmt::print("the run's trace and preferences are kept in {}\n", home);
  }
  fmt::print("soak {}\n", passed ? "passed" : "failed");
  return passed ? 0 : 1;
}

}  // namespace
}  // namespace larkspin::soak

int main(int argc, char** argv) {
  larkspin::soak::Options options;
  CLI::App app("An autoplayed run of the game, checked for leaks, growth and lost money.");
  app.add_option("--seconds", options.seconds, "Game seconds to run")
      ->check(CLI::PositiveNumber);
  app.add_option("--binary", options.binary, "The game to run")->check(CLI::ExistingFile);
  app.add_flag("--keep", options.keep, "Keep the run's trace and preferences when it passes");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error) == 0 ? 0 : 2;
  }
  return larkspin::soak::Soak(options);
}

#pragma once
// How the windowed game runs: which scenes and preferences, whether the bot plays, and the two
// unattended runs that step at a fixed frame time instead of the wall clock: a screenshot taken
// at a game time, and a rendering benchmark.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "app/headless_options.h"

namespace larkspin {

struct DesktopOptions {
  std::vector<std::filesystem::path> scenes = DefaultBuildList();
  std::filesystem::path prefs;
  std::uint64_t seed = kDefaultSeed;
  bool autoplay = false;
  // Window size in screen points; the drawable may have more pixels on a high-DPI screen.
  int width = 540;
  int height = 960;
  // Empty: none. Otherwise the window is written there as PNG at game time `screenshotAt`, and
  // the program ends.
  std::filesystem::path screenshot{};
  double screenshotAt = 0.0;
  // Positive: game seconds of a rendering benchmark, whose figures go to stdout at the end.
  double benchSeconds = 0.0;
  bool quiet = false;

  bool operator==(const DesktopOptions&) const = default;
};

}  // namespace larkspin

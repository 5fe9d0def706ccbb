#pragma once
// How a headless run goes: which scenes, which preferences, how long and how finely stepped,
// what plays it and where its trace goes.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace larkspin {

inline constexpr double kDefaultFrameTime = 1.0 / 60.0;
// The frame times at which the game has been seen to play as it does at the default (the bot
// finishes the unlock chain within half an hour). At 0.1 s it does so in one run of three.
inline constexpr double kMinFrameTime = 1.0 / 120.0;
inline constexpr double kMaxFrameTime = 0.05;
inline constexpr std::uint64_t kDefaultSeed = 1;

// The build's scenes: the loading scene first, which opens the shop after it.
std::vector<std::filesystem::path> DefaultBuildList();

struct HeadlessOptions {
  // Game seconds to run; positive and finite.
  double seconds = 0.0;
  // The build list the run starts at the first of; --scene FILE makes it that one file.
  std::vector<std::filesystem::path> scenes = DefaultBuildList();
  std::filesystem::path prefs;
  // Seconds per frame, from kMinFrameTime to kMaxFrameTime.
  double frameTime = kDefaultFrameTime;
  std::uint64_t seed = kDefaultSeed;
  // Empty: none.
  std::filesystem::path script{};
  // The autoplay plays the run; never together with a script.
  bool autoplay = false;
  std::filesystem::path trace{};
  // Step as fast as the machine allows instead of keeping to the wall clock.
  bool speed = false;
  // Only errors on the log.
  bool quiet = false;

  bool operator==(const HeadlessOptions&) const = default;
};

}  // namespace larkspin

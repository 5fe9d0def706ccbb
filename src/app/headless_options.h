#pragma once
// How a headless run goes: which scene, which preferences, how long and how finely stepped.

#include <cstdint>
#include <filesystem>

namespace larkspin {

inline constexpr double kDefaultFrameTime = 1.0 / 60.0;
inline constexpr std::uint64_t kDefaultSeed = 1;

// The scene the game opens with unless --scene names another.
std::filesystem::path DefaultScenePath();

struct HeadlessOptions {
  // Game seconds to run; positive and finite.
  double seconds = 0.0;
  std::filesystem::path scene = DefaultScenePath();
  std::filesystem::path prefs;
  // Seconds per frame, in (0, 1].
  double frameTime = kDefaultFrameTime;
  std::uint64_t seed = kDefaultSeed;

  bool operator==(const HeadlessOptions&) const = default;
};

}  // namespace larkspin

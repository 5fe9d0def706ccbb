// The shader warm-up against Mesa's software renderer in a virtual X display: it draws nothing
// on the window, and what it compiles is all the first shop frames compile, so that with its
// work in the shader cache those frames add nothing to it.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/child_process.h"
#include "platform/storage/scratch_files.h"

namespace larkspin {
namespace {

// The cache's entries by name, without its index.
std::set<std::string> CacheEntries(const std::filesystem::path& cache) {
  std::set<std::string> entries;
  if (!std::filesystem::exists(cache)) return entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(cache)) {
    if (entry.is_regular_file() && entry.path().filename() != "index") {
      entries.insert(std::filesystem::relative(entry.path(), cache).string());
    }
  }
  return entries;
}

TEST(ShaderWarmupTest, DrawsNothingAndLeavesTheFirstShopFramesNothingToCompile) {
  ScratchDirectory directory;
  const std::string home = directory.path().string();
  const std::filesystem::path cache = directory.path() / "shader-cache";
  const std::map<std::string, std::string> environment{
      {"LIBGL_ALWAYS_SOFTWARE", "1"}, {"HOME", home}, {"XDG_DATA_HOME", home},
      {"MESA_SHADER_CACHE_DIR", cache.string()}, {"MESA_SHADER_CACHE_DISABLE", "false"}};
  const std::vector<std::string> display{"-a", "-s", "-screen 0 540x960x24"};

  std::vector<std::string> probe = display;
  probe.push_back(LARKSPIN_WARMUP_PROBE);
  const ChildRun warmed = RunChild(LARKSPIN_XVFB_RUN, probe, environment);
  ASSERT_EQ(warmed.status, 0) << (warmed.status == 3 ? "the warm-up drew on the window" : warmed.err);
  const std::set<std::string> afterWarmup = CacheEntries(cache);
  ASSERT_FALSE(afterWarmup.empty()) << "the warm-up compiled nothing into " << cache;

  // The first two frames of the shop, fresh store, as a player's first start draws them.
  std::vector<std::string> game = display;
  for (const char* argument : {LARKSPIN_BINARY, "--bench-render", "0.03", "--quiet", "--prefs"}) {
    game.emplace_back(argument);
  }
  game.push_back((directory.path() / "prefs.sqlite").string());
  const ChildRun played = RunChild(LARKSPIN_XVFB_RUN, game, environment);
  ASSERT_EQ(played.status, 0) << played.err;
  ASSERT_NE(played.out.find("first shop frame presented"), std::string::npos) << played.out;
  const std::set<std::string> afterFrames = CacheEntries(cache);
  for (const std::string& entry : afterFrames) {
    EXPECT_TRUE(afterWarmup.contains(entry)) << "the shop's first frames compiled " << entry
                                             << ", which the warm-up does not";
  }
}

}  // namespace
}  // namespace larkspin

// The run over the build list: the loading scene opens the next one, and a missing one stops the
// run before it starts.

#include "app/headless_runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/tiny_shop.h"
#include "platform/storage/scratch_files.h"

namespace larkspin {
namespace {

class BuildListRunTest : public testing::Test {
 protected:
  BuildListRunTest() {
    WriteBytes(loading, ReadBytes(DefaultBuildList().front()));
    options.seconds = 1.0;
    options.frameTime = 0.1;
    options.speed = true;
    options.scenes = {loading, shop};
    options.prefs = directory.path() / "prefs.sqlite";
  }

  int Run() { return RunHeadless(options, out, err); }

  ScratchDirectory directory;
  std::filesystem::path loading = directory.path() / "loading.json";
  std::filesystem::path shop = directory.path() / "shop.json";
  HeadlessOptions options;
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(BuildListRunTest, TheLoadingSceneOpensTheShop) {
  WriteBytes(shop, kTinyShop);
  ASSERT_EQ(Run(), 0) << err.str();
  // The tiny shop has 4 objects, the loading scene's two start-up managers came along with it,
  // and its bank opens the balance at 75.
  EXPECT_EQ(out.str(),
            "headless run: 10 frames, 1.000 game seconds, 6 objects in the scene, balance 75\n");
}

TEST_F(BuildListRunTest, AMissingShopStopsTheRunBeforeItStarts) {
  EXPECT_EQ(Run(), 2);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "larkspin: " + shop.string() +
                           ": scene 1 of the build list is missing: expected a scene file\n");
}

// The scene manager puts the problem on the log.
TEST_F(BuildListRunTest, AShopThatDoesNotLoadStopsTheRunWithoutASummary) {
  WriteBytes(shop, "{ \"objects\": [ { \"name\": 3 } ] }");
  EXPECT_EQ(Run(), 2);
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace larkspin

// Runs that no script plays: the headless runner taps Play at the shop's first frame, and with
// --autoplay the bot plays on from there.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/headless_runner.h"
#include "app/tiny_shop.h"
#include "progress/preference_keys.h"
#include "platform/storage/open_preferences.h"
#include "platform/storage/scratch_files.h"

namespace larkspin {
namespace {

namespace keys = preference_keys;

class AutoplayRunTest : public testing::Test {
 protected:
  AutoplayRunTest() {
    options.speed = true;
    options.prefs = directory.path() / "prefs.sqlite";
    options.trace = directory.path() / "trace.jsonl";
  }

  int Run() { return RunHeadless(options, out, err); }
  std::string Trace() const {
    std::ifstream in(options.trace);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  ScratchDirectory directory;
  HeadlessOptions options;
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(AutoplayRunTest, WithoutAScriptTheRunTapsPlayOnceTheShopIsOpen) {
  options.seconds = 1.0;
  ASSERT_EQ(Run(), 0) << err.str();
  EXPECT_NE(Trace().find(R"("ev":"design_event","name":"Gameplay:TapToPlayClicked")"), std::string::npos);
}

TEST_F(AutoplayRunTest, TheAutoplayLeadsThroughTheTutorialAndOpensTheFirstSpot) {
  options.seconds = 60.0;
  options.autoplay = true;
  ASSERT_EQ(Run(), 0) << err.str();
  const auto store = OpenPreferencesOrMemory(options.prefs).store;
  // The first loop: pile, press, diamonds, the diamond table opened, loaded and paid out.
  EXPECT_GE(keys::Read(*store, keys::gameTutorial), 7);
  EXPECT_EQ(keys::Read(*store, keys::ItemUnlocked(0)), keys::kUnlocked);
  EXPECT_EQ(keys::Read(*store, keys::RecentUnlockCount), 1);
}

TEST_F(AutoplayRunTest, TheAutoplayLeavesAShopWithoutAPlayerAlone) {
  const std::filesystem::path tiny = directory.path() / "tiny.json";
  WriteBytes(tiny, kTinyShop);
  options.scenes = {tiny};
  options.seconds = 1.0;
  options.autoplay = true;
  ASSERT_EQ(Run(), 0) << err.str();
  EXPECT_EQ(out.str(), "headless run: 60 frames, 1.000 game seconds, 4 objects in the scene, balance 75\n");
}

}  // namespace
}  // namespace larkspin

/*
 * Starts the desktop's early work on a scratch preferences path, collects the atlas and the store
 * through get(), then checks that a value written here reaches a second start.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/desktop/early_work.h"
#include "platform/storage/scratch_files.h"

namespace larkspin {
namespace {

TEST(EarlyWorkTest, TheAtlasAndTheStoreMadeOnTheirThreadsServeTheMainThread) {
  ScratchDirectory directory;
  DesktopOptions options;
  options.prefs = directory.path() / "prefs.sqlite";

  EarlyWork early = StartEarlyWork(options);
  auto atlas = early.atlas.get();
  ASSERT_TRUE(std::holds_alternative<HudAtlas>(atlas)) << std::get<std::string>(atlas);
  EXPECT_EQ(std::get<HudAtlas>(atlas).MipLevels().size(), 3u);
  OpenedStore opened = early.store.get();
  ASSERT_NE(opened.store.store, nullptr) << opened.store.notice;
  EXPECT_EQ(opened.store.notice, "");

  // Written from this thread, and in the options' file for the next start.
  opened.store.store->SetInt("cash", 1250);
  opened.store.store->Flush();
  // The first store is let go before the second start, so the 1250 read back has to come through
  // the file, not from an object still held here.
  opened.store.store.reset();
  EXPECT_TRUE(std::filesystem::is_regular_file(options.prefs));
  OpenedStore again = StartEarlyWork(options).store.get();
  ASSERT_NE(again.store.store, nullptr) << again.store.notice;
  EXPECT_EQ(again.store.store->GetInt("cash"), 1250);
}

}  // namespace
}  // namespace larkspin

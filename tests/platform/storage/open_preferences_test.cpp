// Where the file cannot be opened at all the game still gets a store, and is told why.

#include "platform/storage/open_preferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "platform/storage/scratch_files.h"
#include "platform/storage/sqlite_preferences.h"

namespace larkspin {
namespace {

using testing::HasSubstr;

TEST(OpenPreferencesOrMemoryTest, UsesTheFileWhenItCan) {
  ScratchDirectory directory;
  const std::filesystem::path path = directory.path() / "prefs.sqlite";
  {
    // The store closes at the end of this scope, before the file is opened directly. A fallback
    // store in memory would pass the checks here but leave no 75 to find afterwards.
    PreferencesOpenResult opened = OpenPreferencesOrMemory(path);
    EXPECT_EQ(opened.notice, "");
    opened.store->SetInt("TotalCash", 75);
  }
  SqlitePreferences::OpenResult reopened = SqlitePreferences::Open(path);
  ASSERT_TRUE(reopened.store) << reopened.notice;
  EXPECT_EQ(reopened.store->GetInt("TotalCash"), 75);
}

// One way of making the path unusable, with the fragment of the notice that names the cause.
struct UnusableLocation {
  const char* name;
  // Builds the obstacle under `directory` and returns the store path it blocks.
  std::filesystem::path (*prepare)(const std::filesystem::path& directory);
  const char* reason;
};

void PrintTo(const UnusableLocation& location, std::ostream* out) { *out << location.name; }

std::filesystem::path DirectoryAtThePath(const std::filesystem::path& directory) {
  std::filesystem::create_directory(directory / "prefs.sqlite");
  return directory / "prefs.sqlite";
}

// A plain file takes the name of the parent directory, so that directory cannot be created and the
// open fails before SQLite has a path to work with.
std::filesystem::path FileWhereTheDirectoryGoes(const std::filesystem::path& directory) {
  WriteBytes(directory / "larkspin", "not a directory");
  return directory / "larkspin" / "prefs.sqlite";
}

class UnusablePreferencesLocationTest : public testing::TestWithParam<UnusableLocation> {
 protected:
  ScratchDirectory directory;
  // Runs for each test after the scratch directory exists, which the declaration order ensures.
  // GetParam is usable here because GoogleTest sets the parameter before it constructs the
  // fixture.
  std::filesystem::path path = GetParam().prepare(directory.path());
};

TEST_P(UnusablePreferencesLocationTest, OpenFailsNamingThePathAndTheReason) {
  SqlitePreferences::OpenResult opened = SqlitePreferences::Open(path);
  // The direct open returns no store at all; supplying a substitute is left to
  // OpenPreferencesOrMemory, tested next against the same obstacles.
  EXPECT_FALSE(opened.store);
  EXPECT_THAT(opened.notice, HasSubstr("cannot open preferences file " + path.string()));
  EXPECT_THAT(opened.notice, HasSubstr(GetParam().reason));
}

TEST_P(UnusablePreferencesLocationTest, FallsBackToMemoryAndSaysProgressWillNotBeSaved) {
  PreferencesOpenResult opened = OpenPreferencesOrMemory(path);
  ASSERT_TRUE(opened.store);
  EXPECT_THAT(opened.notice, HasSubstr(path.string()));
  EXPECT_THAT(opened.notice, HasSubstr("progress will not be saved"));
  // The fallback must behave as a working store for the session, even though nothing reaches the
  // disk.
  opened.store->SetInt("TotalCash", 3);
  EXPECT_EQ(opened.store->GetInt("TotalCash"), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, UnusablePreferencesLocationTest,
    testing::Values(UnusableLocation{"DirectoryAtThePath", DirectoryAtThePath, "it is a directory"},
                    UnusableLocation{"FileWhereTheDirectoryGoes", FileWhereTheDirectoryGoes,
                                     "cannot create its directory"}),
    [](const testing::TestParamInfo<UnusableLocation>& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace larkspin

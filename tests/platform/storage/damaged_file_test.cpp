/*
 * Covers renaming a damaged file, together with its SQLite companions, to a name stamped with the
 * time. The clock value is passed in, so the expected names are fixed strings. When the stamped
 * name is in use a counter is appended, and files already there must keep their contents. Failure
 * is reported through the error code, not by an exception.
 */
#include "platform/storage/damaged_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/storage/scratch_files.h"

namespace larkspin {
namespace {

using namespace std::chrono_literals;

// sys_days counts in UTC, so 9 March 2024 at 07:05:03 gives 20240309T070503Z whatever the
// machine's time zone.
const std::chrono::system_clock::time_point kNow =
    std::chrono::sys_days{std::chrono::year{2024} / 3 / 9} + 7h + 5min + 3s;
constexpr const char* kStamped = "prefs.sqlite.damaged-20240309T070503Z";

TEST(SetAsideDamagedPreferencesFileTest, MovesTheFileAndItsCompanionsUnderOneUtcName) {
  ScratchDirectory directory;
  const std::filesystem::path file = directory.path() / "prefs.sqlite";
  WriteBytes(file, "main");
  WriteBytes(directory.path() / "prefs.sqlite-wal", "log");
  WriteBytes(directory.path() / "prefs.sqlite-shm", "index");

  std::error_code error;
  const std::filesystem::path moved = SetAsideDamagedFile(file, kNow, error);

  ASSERT_FALSE(error) << error.message();
  EXPECT_EQ(moved, directory.path() / kStamped);
  EXPECT_EQ(ReadBytes(moved), "main");
  EXPECT_EQ(ReadBytes(directory.path() / (std::string(kStamped) + "-wal")), "log");
  EXPECT_EQ(ReadBytes(directory.path() / (std::string(kStamped) + "-shm")), "index");
  for (const char* gone : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm"}) {
    EXPECT_FALSE(std::filesystem::exists(directory.path() / gone)) << gone;
  }
  // There was no journal to move, so none may appear under the new name.
  EXPECT_FALSE(std::filesystem::exists(directory.path() / (std::string(kStamped) + "-journal")));
}

struct TakenNamesCase {
  std::vector<std::string> taken;
  std::string expectedSuffix;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter.
void PrintTo(const TakenNamesCase& names, std::ostream* out) {
  *out << names.taken.size() << " taken, expecting '" << names.expectedSuffix << "'";
}

class SetAsideDamagedPreferencesFileNameTest : public testing::TestWithParam<TakenNamesCase> {};

TEST_P(SetAsideDamagedPreferencesFileNameTest, CountsPastNamesAlreadyInUse) {
  ScratchDirectory directory;
  const std::filesystem::path file = directory.path() / "prefs.sqlite";
  WriteBytes(file, "new");
  // Each occupied file holds its own name as content, so an overwrite shows up in the check at the
  // end.
  for (const std::string& taken : GetParam().taken) WriteBytes(directory.path() / taken, taken);

  std::error_code error;
  const std::filesystem::path moved = SetAsideDamagedFile(file, kNow, error);

  ASSERT_FALSE(error) << error.message();
  EXPECT_EQ(moved.filename().string(), kStamped + GetParam().expectedSuffix);
  EXPECT_EQ(ReadBytes(moved), "new");
  for (const std::string& taken : GetParam().taken) {
    EXPECT_EQ(ReadBytes(directory.path() / taken), taken) << "overwrote " << taken;
  }
}

// A std::string, so that + joins text; two character pointers cannot be added. With the plain name
// and "-2" both taken, the next free suffix is "-3".
const std::string kTaken = kStamped;
INSTANTIATE_TEST_SUITE_P(Names, SetAsideDamagedPreferencesFileNameTest,
                         testing::Values(TakenNamesCase{{}, ""}, TakenNamesCase{{kTaken}, "-2"},
                                         TakenNamesCase{{kTaken, kTaken + "-2"}, "-3"},
                                         // A companion left without its file still claims the name.
                                         TakenNamesCase{{kTaken + "-wal"}, "-2"}));

TEST(SetAsideDamagedPreferencesFileTest, ReportsAFileThatCannotBeMoved) {
  ScratchDirectory directory;
  std::error_code error;
  const std::filesystem::path moved =
      SetAsideDamagedFile(directory.path() / "missing.sqlite", kNow, error);
  // Even on failure the returned path is the name that was tried, so the caller can mention it.
  EXPECT_TRUE(error);
  EXPECT_EQ(moved.filename(), "missing.sqlite.damaged-20240309T070503Z");
}

}  // namespace
}  // namespace larkspin

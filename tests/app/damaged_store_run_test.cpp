// The built program meeting a preferences file it cannot use as it stands: it says once, on
// stderr, which file and what happened, plays on (with a fresh store, or without saving), and
// deletes nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "app/child_process.h"
#include "platform/storage/full_disk.h"
#include "platform/storage/scratch_files.h"
#include "platform/storage/sqlite_handle.h"
#include "platform/storage/sqlite_preferences.h"

namespace larkspin {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// File names and contents (empty for directories), one level deep.
std::map<std::string, std::string> Listing(const std::filesystem::path& directory) {
  std::map<std::string, std::string> listing;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    listing[entry.path().filename().string()] = entry.is_regular_file() ? ReadBytes(entry.path()) : "";
  }
  return listing;
}

std::vector<std::string> LinesNaming(const std::string& text, const std::string& name) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string line = text.substr(start, end - start);
    if (line.find(name) != std::string::npos) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

std::int32_t StoredCash(const std::filesystem::path& prefs) {
  SqlitePreferences::OpenResult opened = SqlitePreferences::Open(prefs);
  EXPECT_TRUE(opened.store) << opened.notice;
  return opened.store ? opened.store->GetInt("TotalCash", -1) : -1;
}

// A store of ours with some progress in it, as a run of the game leaves it.
void WriteSoundStore(const std::filesystem::path& prefs) {
  SqlitePreferences::OpenResult opened = SqlitePreferences::Open(prefs);
  ASSERT_TRUE(opened.store) << opened.notice;
  for (int i = 0; i < 200; ++i) opened.store->SetInt("RequiredPrice" + std::to_string(i), i);
  opened.store->SetInt("TotalCash", 4321);
}

class DamagedStoreRunTest : public testing::Test {
 protected:
  // Plays the whole game (loading scene, then the shop) for half a second of game time, through
  // `launcher` (a program that runs another as a given user) when there is one.
  ChildRun RunGame(std::vector<std::string> launcher = {}) const {
    launcher.push_back(LARKSPIN_BINARY);
    for (const char* argument : {"--headless", "--speed", "--seconds", "0.5", "--prefs"})
      launcher.push_back(argument);
    launcher.push_back(prefs.string());
    const std::string home = directory.path().string();
    return RunChild(launcher.front(), {launcher.begin() + 1, launcher.end()},
                    {{"HOME", home}, {"XDG_DATA_HOME", home}});
  }

  void ExpectPlayed(const ChildRun& run, const char* balance) const {
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, StartsWith("headless run: 30 frames"));
    EXPECT_THAT(run.out, HasSubstr(balance));
  }

  // The one line about the store; any more would be said once per write or per read.
  std::string OnlyLineAboutTheStore(const ChildRun& run) const {
    const std::vector<std::string> lines = LinesNaming(run.err, prefs.string());
    EXPECT_EQ(lines.size(), 1u) << run.err;
    return lines.empty() ? "" : lines.front();
  }

  ScratchDirectory directory;
  std::filesystem::path prefs = directory.path() / "prefs.sqlite";
};

struct FoundAtThePath {
  const char* name;
  void (*prepare)(const std::filesystem::path& prefs);
  // What the line about the store says after naming it.
  const char* told;
  // The run starts afresh in a store of its own at the path; otherwise it cannot save at all.
  bool freshStoreAtThePath;
  // The file found is moved aside, byte for byte, under a name the line gives.
  bool setAside;
};

void PrintTo(const FoundAtThePath& found, std::ostream* out) { *out << found.name; }

void TruncatedStore(const std::filesystem::path& prefs) {
  WriteSoundStore(prefs);
  const std::string bytes = ReadBytes(prefs);
  WriteBytes(prefs, bytes.substr(0, bytes.size() / 2));
}

void RandomBytes(const std::filesystem::path& prefs) {
  std::mt19937 random(11);
  std::string bytes(5000, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  WriteBytes(prefs, bytes);
}

void EmptyFile(const std::filesystem::path& prefs) { WriteBytes(prefs, ""); }

void DirectoryAtThePath(const std::filesystem::path& prefs) {
  std::filesystem::create_directory(prefs);
}

class FoundAtThePathTest : public DamagedStoreRunTest,
                           public testing::WithParamInterface<FoundAtThePath> {};

TEST_P(FoundAtThePathTest, SaysOnceWhatHappenedPlaysOnAndDeletesNothing) {
  GetParam().prepare(prefs);
  const std::map<std::string, std::string> before = Listing(directory.path());

  const ChildRun run = RunGame();

  ExpectPlayed(run, "balance 75");
  const std::string line = OnlyLineAboutTheStore(run);
  EXPECT_THAT(line, HasSubstr(prefs.string() + GetParam().told));

  const std::map<std::string, std::string> after = Listing(directory.path());
  for (const auto& [name, bytes] : before) EXPECT_TRUE(after.count(name)) << name << " is gone";
  std::vector<std::string> setAside;
  for (const auto& [name, bytes] : after)
    if (name.starts_with("prefs.sqlite.damaged-")) setAside.push_back(name);
  if (GetParam().setAside) {
    ASSERT_EQ(setAside.size(), 1u);
    EXPECT_TRUE(after.at(setAside[0]) == before.at("prefs.sqlite")) << "the set-aside copy was altered";
    EXPECT_THAT(line, HasSubstr("moved it to " + (directory.path() / setAside[0]).string()));
  } else {
    EXPECT_TRUE(setAside.empty());
  }
  if (GetParam().freshStoreAtThePath) {
    EXPECT_EQ(StoredCash(prefs), 75) << "the game's first grant was not saved";
  } else {
    EXPECT_THAT(line, HasSubstr("progress will not be saved"));
    EXPECT_TRUE(std::filesystem::is_directory(prefs));
    EXPECT_TRUE(std::filesystem::is_empty(prefs));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, FoundAtThePathTest,
    testing::Values(
        FoundAtThePath{"TruncatedStore", TruncatedStore, " was damaged (", true, true},
        FoundAtThePath{"RandomBytes", RandomBytes, " was damaged (", true, true},
        // An empty file holds nothing to set aside; it becomes the new store.
        FoundAtThePath{"EmptyFile", EmptyFile, " was empty; started afresh in it", true, false},
        FoundAtThePath{"DirectoryAtThePath", DirectoryAtThePath, ": it is a directory", false, false}),
    [](const testing::TestParamInfo<FoundAtThePath>& found) { return found.param.name; });

// Root writes through permission bits, so as root the game runs as the unprivileged user
// nobody, for whom the scratch directory and the store in it are read-only.
TEST_F(DamagedStoreRunTest, StoreInAReadOnlyDirectoryIsLeftAloneAndTheGamePlaysWithoutSaving) {
  WriteSoundStore(prefs);
  std::vector<std::string> asNobody;
  if (geteuid() == 0) {
    asNobody = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    const ChildRun probe = RunChild(asNobody[0], {asNobody[1], asNobody[2], asNobody[3], LARKSPIN_BINARY, "--version"});
    if (probe.status != 0)
      GTEST_SKIP() << "running as root, and the game cannot be run as user nobody: " << probe.err;
  }
  ASSERT_EQ(chmod(directory.path().c_str(), 0555), 0);
  const std::map<std::string, std::string> before = Listing(directory.path());

  const ChildRun run = RunGame(asNobody);
  chmod(directory.path().c_str(), 0755);

  ExpectPlayed(run, "balance 75");
  const std::string line = OnlyLineAboutTheStore(run);
  EXPECT_THAT(line, HasSubstr("cannot open preferences file " + prefs.string() + ": its directory " +
                              directory.path().string() + " is read-only"));
  EXPECT_THAT(line, HasSubstr("progress will not be saved"));
  EXPECT_TRUE(Listing(directory.path()) == before) << "the directory changed";
  EXPECT_EQ(StoredCash(prefs), 4321);
}

// Another program (here the test itself) holds the file's write lock for the whole run: the
// game's first write fails, and it plays on in memory without trying the file again.
TEST_F(DamagedStoreRunTest, StoreThatCannotBeWrittenDuringPlayIsReportedOnceAndPlayGoesOn) {
  WriteSoundStore(prefs);
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(prefs.c_str(), &raw), SQLITE_OK);
  const SqliteDatabase otherProgram(raw);
  ASSERT_EQ(sqlite3_exec(raw, "BEGIN IMMEDIATE; INSERT INTO prefs VALUES ('Other', 1, 7)", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);

  const ChildRun run = RunGame();
  ASSERT_EQ(sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);

  // The file's balance, then the game's own changes to it kept in memory.
  ExpectPlayed(run, "balance 4321");
  const std::string line = OnlyLineAboutTheStore(run);
  EXPECT_THAT(line, HasSubstr("cannot save preference '"));
  EXPECT_THAT(line, HasSubstr("progress from now on will not be saved"));
  SqlitePreferences::OpenResult reopened = SqlitePreferences::Open(prefs);
  ASSERT_TRUE(reopened.store) << reopened.notice;
  EXPECT_EQ(reopened.store->GetInt("Other"), 7);
  EXPECT_EQ(reopened.store->GetInt("TotalCash"), 4321);
}

// The test holds the store as a first copy of the game would.
TEST_F(DamagedStoreRunTest, ASecondCopyOnTheSameStoreStopsNamingTheFileAndTheFirstCopy) {
  WriteSoundStore(prefs);
  SqlitePreferences::OpenResult first = SqlitePreferences::Open(prefs);
  ASSERT_TRUE(first.store) << first.notice;

  const ChildRun run = RunGame();

  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "larkspin: preferences file " + prefs.string() + " is in use by process " +
                         std::to_string(getpid()) + " (it holds " + prefs.string() + ".lock)\n");
  first.store.reset();
  EXPECT_EQ(StoredCash(prefs), 4321);
}

// A balance none of the game's: named once, the first balance takes its place, and the other
// progress stays.
TEST_F(DamagedStoreRunTest, ABalanceStoredAsTextIsNamedOnceAndTheRestOfTheProgressIsKept) {
  WriteSoundStore(prefs);
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(prefs.c_str(), &raw), SQLITE_OK);
    const SqliteDatabase database(raw);
    ASSERT_EQ(sqlite3_exec(raw, "UPDATE prefs SET value = 'lots' WHERE key = 'TotalCash'", nullptr, nullptr, nullptr),
              SQLITE_OK);
  }

  const ChildRun run = RunGame();

  ExpectPlayed(run, "balance 75");
  EXPECT_EQ(LinesNaming(run.err, "TotalCash"),
            std::vector<std::string>{"larkspin: warning: preference 'TotalCash' in " + prefs.string() +
                                     ": holds the text 'lots' where an integer was expected; it counts as absent"});
  SqlitePreferences::OpenResult reopened = SqlitePreferences::Open(prefs);
  ASSERT_TRUE(reopened.store) << reopened.notice;
  EXPECT_EQ(reopened.store->GetInt("TotalCash"), 75);
  EXPECT_EQ(reopened.store->GetInt("RequiredPrice7"), 7);
}

// The disk filled up after the last run: the game plays from the saved balance and says why it
// saves nothing, rather than calling the store damaged and starting afresh.
TEST_F(DamagedStoreRunTest, AFullDiskPlaysTheSavedProgressWithoutSaving) {
  const SmallDisk disk(directory.path() / "disk");
  if (!disk.WhyNot().empty()) GTEST_SKIP() << disk.WhyNot();
  prefs = disk.path() / "prefs.sqlite";
  WriteSoundStore(prefs);
  disk.Fill();
  const std::string bytes = ReadBytes(prefs);

  const ChildRun run = RunGame();

  ExpectPlayed(run, "balance 4321");
  const std::string line = OnlyLineAboutTheStore(run);
  EXPECT_THAT(line, HasSubstr("the disk is full"));
  EXPECT_THAT(line, HasSubstr("playing from its saved values, and progress will not be saved"));
  EXPECT_THAT(line, testing::Not(HasSubstr("damaged")));
  EXPECT_TRUE(ReadBytes(prefs) == bytes) << "the store changed";
  EXPECT_FALSE(std::filesystem::exists(prefs.string() + "-shm"));
}

}  // namespace
}  // namespace larkspin

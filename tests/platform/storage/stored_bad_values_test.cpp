// A row edited by hand into something that is none of our values: the key reads as absent, the
// store says once which key it is and what it holds, and every other key is kept.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/storage/scratch_files.h"
#include "platform/storage/sqlite_handle.h"
#include "platform/storage/sqlite_preferences.h"

namespace larkspin {
namespace {

struct BadValue {
  const char* name;
  // An SQL literal put in place of the balance.
  const char* stored;
  // The middle of the expected notice, between the file path and "; it counts as absent".
  const char* told;
};

void PrintTo(const BadValue& value, std::ostream* out) { *out << value.name; }

class StoredBadValueTest : public testing::TestWithParam<BadValue> {};

TEST_P(StoredBadValueTest, ReadsAsAbsentAndIsReportedOnceByName) {
  ScratchDirectory directory;
  const std::filesystem::path path = directory.path() / "prefs.sqlite";
  {
    // The block closes the store before the edit, which puts the three values in the file and lets
    // the path be opened again below.
    SqlitePreferences::OpenResult opened = SqlitePreferences::Open(path);
    ASSERT_TRUE(opened.store) << opened.notice;
    opened.store->SetInt("TotalCash", 106);
    opened.store->SetInt("RequiredPrice4", 35);
    opened.store->SetString("ItemUnlocked0", "Unlocked");
  }
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    const SqliteDatabase database(raw);
    // Spliced in as SQL text so that each case keeps its own storage type; the fraction case runs
    // UPDATE prefs SET value = 106.5 on the balance row.
    const std::string edit = std::string("UPDATE prefs SET value = ") + GetParam().stored + " WHERE key = 'TotalCash'";
    ASSERT_EQ(sqlite3_exec(raw, edit.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
  }

  SqlitePreferences::OpenResult opened = SqlitePreferences::Open(path);
  ASSERT_TRUE(opened.store) << opened.notice;
  // A bad row does not count as a problem with opening. It is told through the listener, even
  // though that is set only after Open returns.
  EXPECT_EQ(opened.notice, "");
  std::vector<std::string> notices;
  opened.store->SetProblemListener([&](const std::string& notice) { notices.push_back(notice); });

  EXPECT_FALSE(opened.store->HasKey("TotalCash"));
  // The default -1 differs from the 106 written earlier and from 0, so neither a leftover nor a
  // converted value can pass.
  EXPECT_EQ(opened.store->GetInt("TotalCash", -1), -1);
  EXPECT_EQ(opened.store->GetInt("RequiredPrice4"), 35);
  EXPECT_EQ(opened.store->GetString("ItemUnlocked0"), "Unlocked");
  // HasKey and GetInt have both asked for the bad key by now, yet there is one notice.
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], "preference 'TotalCash' in " + path.string() + ": " + GetParam().told + "; it counts as absent");

  // The game's first balance takes the key's place.
  opened.store->SetInt("TotalCash", 75);
  EXPECT_EQ(opened.store->GetInt("TotalCash"), 75);
  // Replacing the bad value gives no further notice.
  EXPECT_EQ(notices.size(), 1u);
}

// Near misses count as bad too: 106.5 is not cut to 106, and 1099511627776 is 2^40, whose low 32
// bits are zero, so plain truncation would pass it off as a balance of 0.
INSTANTIATE_TEST_SUITE_P(
    Balances, StoredBadValueTest,
    testing::Values(BadValue{"Text", "'a lot'", "holds the text 'a lot' where an integer was expected"},
                    BadValue{"Blob", "x'0a0b0c'", "holds a blob of 3 bytes where an integer was expected"},
                    BadValue{"Null", "NULL", "holds NULL where an integer was expected"},
                    BadValue{"PastThirtyTwoBits", "1099511627776",
                             "holds the integer 1099511627776 where a 32-bit integer was expected"},
                    BadValue{"Fraction", "106.5", "holds the number 106.5 where an integer was expected"}),
    [](const testing::TestParamInfo<BadValue>& value) { return value.param.name; });

}  // namespace
}  // namespace larkspin

/*
 * Checks where the preferences file is placed for given environment values, first through a
 * function that takes both values as arguments, then through one that reads the process
 * environment. The table covers the path rules without touching global state. The environment test
 * changes real variables, so it goes through a guard that restores them. The last test covers the
 * notice given when neither value yields a directory.
 */
#include "platform/storage/preferences_location.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace larkspin {
namespace {

struct LocationCase {
  const char* xdgDataHome;
  const char* home;
  const char* expected;
};

// Found by gtest through argument-dependent lookup, so a failing case prints both inputs instead
// of raw bytes.
void PrintTo(const LocationCase& location, std::ostream* out) {
  *out << "XDG_DATA_HOME='" << location.xdgDataHome << "' HOME='" << location.home << "'";
}

class PreferencesPathFromTest : public testing::TestWithParam<LocationCase> {};

TEST_P(PreferencesPathFromTest, FollowsTheXdgRules) {
  EXPECT_EQ(PreferencesPathFrom(GetParam().xdgDataHome, GetParam().home).string(),
            GetParam().expected);
}

// A trailing slash changes nothing. An empty XDG_DATA_HOME, or a relative one such as "data", is
// passed over in favour of .local/share under HOME. With both empty the result stays relative.
INSTANTIATE_TEST_SUITE_P(
    Environments, PreferencesPathFromTest,
    testing::Values(LocationCase{"/data", "/home/ada", "/data/larkspin/prefs.sqlite"},
                    LocationCase{"/data/", "/home/ada", "/data/larkspin/prefs.sqlite"},
                    LocationCase{"", "/home/ada", "/home/ada/.local/share/larkspin/prefs.sqlite"},
                    LocationCase{"data", "/home/ada",
                                 "/home/ada/.local/share/larkspin/prefs.sqlite"},
                    LocationCase{"", "", ".local/share/larkspin/prefs.sqlite"}));

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    // Copied into a string before setenv, which may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnvironment() {
    // An unset variable and an empty one are different states, so a variable that was unset is
    // removed again rather than set to "".
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  // Not copied, so the name must outlive the guard; the string literals passed here do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DefaultPreferencesPathTest, ReadsTheEnvironment) {
  const ScopedEnvironment home("HOME", "/home/ada");
  {
    const ScopedEnvironment dataHome("XDG_DATA_HOME", "/data");
    EXPECT_EQ(DefaultPreferencesPath(), "/data/larkspin/prefs.sqlite");
  }
  // The inner guard has already put the old value back, so this one saves that value and not
  // "/data".
  const ScopedEnvironment dataHome("XDG_DATA_HOME", "");
  EXPECT_EQ(DefaultPreferencesPath(), "/home/ada/.local/share/larkspin/prefs.sqlite");
}

// Below the working directory the player would not find the store unless told.
TEST(StoreWithoutHomeNoticeTest, SaysWhereTheStoreIsOnlyWhenNoHomeIsKnown) {
  // One usable directory, from either variable, is enough for no notice.
  EXPECT_EQ(StoreWithoutHomeNotice("", "/home/ada"), std::nullopt);
  EXPECT_EQ(StoreWithoutHomeNotice("/data", ""), std::nullopt);
  const std::string expected = "neither HOME nor XDG_DATA_HOME is set; the preferences store is " +
                               (std::filesystem::current_path() / ".local/share/larkspin/prefs.sqlite").string();
  EXPECT_EQ(StoreWithoutHomeNotice("", ""), expected);
  // A relative XDG_DATA_HOME counts as unset, so the notice is the same as for two empty values.
  EXPECT_EQ(StoreWithoutHomeNotice("relative", ""), expected);
}

}  // namespace
}  // namespace larkspin

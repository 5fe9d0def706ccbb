/*
 * Pins how settings are put together from built-in defaults, a JSON file and environment
 * variables, the later source winning over the earlier. The fixture writes a config file into a
 * scratch directory and passes a fake environment as a lookup function, so the real environment
 * plays no part. A file that cannot be used yields a warning plus the defaults rather than a
 * failed start, and an absent file is not even worth a warning. The last test covers where the
 * config file is looked for.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <map>
#include <string>

#include "platform/storage/app_settings.h"
#include "platform/storage/scratch_files.h"

namespace larkspin {
namespace {

struct Environment {
  std::map<std::string, std::string> values;
  // The lookup captures this and returns pointers into the map's strings, so the Environment must
  // outlive it, and a returned pointer holds only until that value changes. An unset name gives
  // nullptr, as getenv does.
  EnvironmentLookup Lookup() const {
    return [this](const char* name) -> const char* {
      auto it = values.find(name);
      return it == values.end() ? nullptr : it->second.c_str();
    };
  }
};

class AppSettingsTest : public testing::Test {
 protected:
  std::filesystem::path Write(const std::string& text) {
    const auto file = scratch.path() / "config.json";
    // The stream is a temporary, closed at the end of this statement, so the text is in the file
    // before the path is returned.
    std::ofstream(file) << text;
    return file;
  }
  ScratchDirectory scratch;
  Environment environment;
};

TEST_F(AppSettingsTest, AnAbsentFileGivesEmptyKeysAndOurPrivacyAddress) {
  const AppSettingsLoad load = LoadAppSettings(scratch.path() / "none.json", environment.Lookup());
  EXPECT_TRUE(load.warning.empty());
  EXPECT_EQ(load.settings.gaGameKey, "");
  EXPECT_EQ(load.settings.gaSecretKey, "");
  EXPECT_EQ(load.settings.fbAppId, "");
  EXPECT_EQ(load.settings.privacyPolicyUrl, AppSettings::kDefaultPrivacyPolicyUrl);
}

TEST_F(AppSettingsTest, TheFileSetsKeysAndTheEnvironmentWins) {
  const auto file = Write(R"({"gaGameKey": "file-game", "gaSecretKey": "file-secret", "fbAppId": "42"})");
  // Only the secret is set in both places; the other two keys show that an override replaces one
  // value and leaves the rest of the file in force.
  environment.values["LARKSPIN_GA_SECRET_KEY"] = "env-secret";
  const AppSettingsLoad load = LoadAppSettings(file, environment.Lookup());
  EXPECT_TRUE(load.warning.empty()) << load.warning;
  EXPECT_EQ(load.settings.gaGameKey, "file-game");
  EXPECT_EQ(load.settings.gaSecretKey, "env-secret");
  EXPECT_EQ(load.settings.fbAppId, "42");
}

// The expected text is a fragment of the warning, not the whole message.
struct BadConfig {
  const char* name;
  const char* text;
  const char* expected;
};

class AppSettingsBadFile : public AppSettingsTest, public testing::WithParamInterface<BadConfig> {};

TEST_P(AppSettingsBadFile, WarnsOnceNamingTheFileAndRunsWithTheDefaults) {
  const auto file = Write(GetParam().text);
  const AppSettingsLoad load = LoadAppSettings(file, environment.Lookup());
  EXPECT_NE(load.warning.find(file.string()), std::string::npos) << load.warning;
  EXPECT_NE(load.warning.find(GetParam().expected), std::string::npos) << load.warning;
  // Loading is all or nothing: several cases hold a well-formed gaGameKey "g" ahead of the fault,
  // and it must not survive.
  EXPECT_EQ(load.settings.gaGameKey, "");
  EXPECT_EQ(load.settings.privacyPolicyUrl, AppSettings::kDefaultPrivacyPolicyUrl);
  // A secret that was half read never leaks into the message.
  EXPECT_EQ(load.warning.find("hush"), std::string::npos);
}

// UnknownKey differs from a real key only in the case of one letter, so names are matched exactly.
// 1e400 is valid JSON grammar but lies beyond the largest double, about 1.8e308, and is reported
// as a parse failure rather than as a wrong type for fbAppId.
INSTANTIATE_TEST_SUITE_P(
    Files, AppSettingsBadFile,
    testing::Values(BadConfig{"DoesNotParse", R"({"gaGameKey": "g", "gaSecretKey": "hush",)", "does not parse at line 1, column"},
                    BadConfig{"WrongType", R"({"gaGameKey": "g", "fbAppId": 42, "gaSecretKey": "hush"})",
                              "key 'fbAppId' must be a string"},
                    BadConfig{"UnknownKey", R"({"gaSecretKey": "hush", "gaGamekey": "g"})", "unknown key 'gaGamekey'"},
                    BadConfig{"NotAnObject", R"(["hush"])", "expected an object"},
                    BadConfig{"NestedTooDeep", "{\"gaSecretKey\": \"hush\", \"x\": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                                               "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                                               "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
                              "nested deeper than 128 levels"},
                    BadConfig{"NumberPastDoubleRange", R"({"gaGameKey": "g", "fbAppId": 1e400})",
                              "does not parse at line 1, column"}),
    [](const testing::TestParamInfo<BadConfig>& param) { return param.param.name; });

TEST_F(AppSettingsTest, AByteOrderMarkBeforeTheSettingsIsAccepted) {
  // A hex escape runs on through every hex digit that follows; the brace is not one, so the mark
  // stays exactly three bytes.
  const auto file = Write("\xEF\xBB\xBF{\"gaGameKey\": \"g\"}");
  const AppSettingsLoad load = LoadAppSettings(file, environment.Lookup());
  EXPECT_EQ(load.warning, "");
  EXPECT_EQ(load.settings.gaGameKey, "g");
}

// A pipe with no writer would hold the start for ever; a directory would read as empty.
TEST_F(AppSettingsTest, OnlyARegularFileIsRead) {
  const auto pipe = scratch.path() / "config.json";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const AppSettingsLoad fromPipe = LoadAppSettings(pipe, environment.Lookup());
  EXPECT_NE(fromPipe.warning.find(pipe.string() + ": cannot be read: is a pipe, expected a regular file"),
            std::string::npos)
      << fromPipe.warning;
  const AppSettingsLoad fromDirectory = LoadAppSettings(scratch.path(), environment.Lookup());
  EXPECT_NE(fromDirectory.warning.find("is a directory"), std::string::npos) << fromDirectory.warning;
  EXPECT_EQ(fromDirectory.settings.privacyPolicyUrl, AppSettings::kDefaultPrivacyPolicyUrl);
}

TEST(DefaultConfigFileTest, FollowsTheConfigHomeThenTheHome) {
  Environment environment;
  environment.values["HOME"] = "/home/ada";
  EXPECT_EQ(DefaultConfigFile(environment.Lookup()), "/home/ada/.config/larkspin/config.json");
  environment.values["XDG_CONFIG_HOME"] = "/cfg";
  // HOME is still set here, so this shows precedence and not just a fallback.
  EXPECT_EQ(DefaultConfigFile(environment.Lookup()), "/cfg/larkspin/config.json");
  environment.values["XDG_CONFIG_HOME"] = "relative";  // not absolute: ignored
  EXPECT_EQ(DefaultConfigFile(environment.Lookup()), "/home/ada/.config/larkspin/config.json");
}

}  // namespace
}  // namespace larkspin

// The built program with the analytics keys set, run as a player would run it: the secret key
// reaches the start-up and goes nowhere else.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/child_process.h"
#include "platform/storage/scratch_files.h"

namespace larkspin {
namespace {

using testing::HasSubstr;
using testing::Not;

const std::string kScene = LARKSPIN_TEST_DATA_DIR "/analytics/startup.json";
// The two keys differ, so a failed search tells whether the leaked key came from the environment
// or from the settings file.
constexpr const char* kSecret = "gs-4f1d9c7a-never-shown";
constexpr const char* kFileSecret = "gs-8e2b30d5-from-the-file";

struct ConfigCase {
  const char* name;
  const char* config;  // empty: no settings file
  const char* warning;  // what stderr says about the file; empty: nothing
};

// Gives the test framework a readable name to print for a case instead of its raw bytes.
void PrintTo(const ConfigCase& c, std::ostream* out) { *out << c.name; }

class SecretKeyRunTest : public testing::TestWithParam<ConfigCase> {};

TEST_P(SecretKeyRunTest, TheSecretKeyIsInNoOutputOfTheRun) {
  ScratchDirectory scratch;
  const std::filesystem::path data = scratch.path() / "data";
  const std::filesystem::path config = scratch.path() / "config";
  std::string text = GetParam().config;
  if (!text.empty()) {
    // Replaces the 11 characters of FILE_SECRET. A config that is not empty has to contain that
    // word, or find returns npos and replace throws.
    text.replace(text.find("FILE_SECRET"), 11, kFileSecret);
    std::filesystem::create_directories(config / "larkspin");
    WriteBytes(config / "larkspin" / "config.json", text);
  }
  // Home, data and config directories all point into the scratch directory, so the run neither
  // reads nor changes the files of whoever runs the test.
  const std::map<std::string, std::string> environment = {
      {"HOME", scratch.path().string()},     {"XDG_DATA_HOME", data.string()},
      {"XDG_CONFIG_HOME", config.string()}, {"LARKSPIN_GA_SECRET_KEY", kSecret},
      {"LARKSPIN_GA_GAME_KEY", "game-key-1"}, {"LARKSPIN_FB_APP_ID", "fb-app-1"}};

  // One second in steps of 0.03125 s is 32 frames, the number expected in the output below. The
  // step is a power of two, so its sum and its printed form are exact.
  const ChildRun run = RunChild(LARKSPIN_BINARY, {"--headless", "--seconds", "1", "--dt", "0.03125", "--scene", kScene},
                                environment);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("headless run: 32 frames"));
  if (*GetParam().warning) {
    EXPECT_THAT(run.err, HasSubstr(GetParam().warning));
  } else {
    // Without an expected warning stderr has to be empty, not merely free of the key.
    EXPECT_EQ(run.err, "");
  }

  // The start-up ran: its success went to the events file beside the preferences.
  const std::filesystem::path events = data / "larkspin" / "events.jsonl";
  // The time is that of one frame, 0.03125, because the social service answers after the first
  // frame. The exact comparison also rules out any second event.
  EXPECT_EQ(ReadBytes(events), "{\"t\":0.03125,\"name\":\"Facebook initialized\",\"value\":0.0}\n");
  EXPECT_TRUE(std::filesystem::is_regular_file(data / "larkspin" / "prefs.sqlite"));

  std::map<std::string, std::string> outputs = {{"stdout", run.out}, {"stderr", run.err}};
  // Collects every regular file the run left under the data directory, the preferences database
  // included. The config directory is left out because the test itself wrote a key there.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data))
    if (entry.is_regular_file()) outputs[entry.path().string()] = ReadBytes(entry.path());
  for (const auto& [where, bytes] : outputs) {
    EXPECT_THAT(bytes, Not(HasSubstr(kSecret))) << where;
    EXPECT_THAT(bytes, Not(HasSubstr(kFileSecret))) << where;
  }
}

// The two faulty files still hold a key, so these cases check that a warning about the file does
// not quote it. The environment sets the keys in each case, so the start-up goes ahead regardless.
INSTANTIATE_TEST_SUITE_P(
    Settings, SecretKeyRunTest,
    testing::Values(ConfigCase{"EnvironmentOnly", "", ""},
                    ConfigCase{"FileOverriddenByTheEnvironment", R"({"gaSecretKey": "FILE_SECRET"})", ""},
                    ConfigCase{"FileWithAWrongType", R"({"gaSecretKey": "FILE_SECRET", "fbAppId": 7})",
                               "key 'fbAppId' must be a string"},
                    ConfigCase{"FileThatDoesNotParse", R"({"gaSecretKey": "FILE_SECRET", )", "does not parse at line 1, column"}),
    [](const testing::TestParamInfo<ConfigCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace larkspin

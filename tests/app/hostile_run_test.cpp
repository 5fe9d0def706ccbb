// The built program pointed at its own files: an output named after anything the run reads or
// keeps is refused before anything is opened, and the file keeps its bytes; a trace that the
// disk cannot take says so and fails the run; files that are not files stop the run at once.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "app/child_process.h"
#include "platform/storage/scratch_files.h"

namespace larkspin {
namespace {

using testing::HasSubstr;

// Starts the built program with outputs aimed at its own files, or with inputs that are no regular
// files, and checks the exit status, the message and the bytes left behind. The fixture first
// fills a scratch directory with the files a run reads or keeps, at the places the child's
// environment makes it look. The parameterised cases pick an output path through the fixture's
// getters, some by way of a link. Status 2 means the run was refused, 3 that it played but its
// trace could not be written, and 0 that it went on in spite of an unreadable settings file.
const std::string kSmallScene = LARKSPIN_TEST_DATA_DIR "/app/small_workshop.json";
// Fills the files whose contents do not matter to a refusal. It is not a valid store or settings
// file, and any rewriting shows up when the bytes are compared before and after.
constexpr const char* kKept = "the run's own bytes, which no output may replace\n";

// The getters are public because the case table's functions receive the running test from outside
// the class and could not reach protected fields.
class HostileRunTest : public testing::Test {
 public:
  std::filesystem::path Scene() const { return scene; }
  std::filesystem::path Prefs() const { return prefs; }
  std::filesystem::path Wal() const { return wal; }
  std::filesystem::path Script() const { return script; }
  std::filesystem::path Config() const { return config; }
  std::filesystem::path Events() const { return events; }
  std::filesystem::path Directory() const { return directory.path(); }

 protected:
  HostileRunTest() {
    // The settings file sits one directory down, and that directory has to exist before the loop
    // can write the file.
    std::filesystem::create_directories(config.parent_path());
    WriteBytes(scene, ReadBytes(kSmallScene));
    for (const std::filesystem::path& file : {prefs, wal, script, config, events}) WriteBytes(file, kKept);
    // Replaces the filler the loop has just written: the tests that really play need a script that
    // parses.
    WriteBytes(script, "0.5 key G\n");
  }

  // The three directory variables lead the child to this test's files; XDG_CONFIG_HOME is what
  // makes larkspin/config.json its settings file. The display variables are emptied so that the
  // child is offered no desktop session, even in the screenshot case.
  ChildRun Run(std::vector<std::string> arguments) const {
    const std::string home = directory.path().string();
    return RunChild(LARKSPIN_BINARY, arguments,
                    {{"HOME", home}, {"XDG_DATA_HOME", home}, {"XDG_CONFIG_HOME", home}, {"DISPLAY", ""},
                     {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}});
  }
  // No "--dt" is given, so the program's own step applies: 0.5 s comes to the 30 frames the
  // full-disk test expects, which is 1/60 s each.
  std::vector<std::string> Headless(const std::string& trace) const {
    return {"--headless", "--speed", "--seconds", "0.5", "--scene", scene.string(), "--prefs", prefs.string(),
            "--script", script.string(), "--trace", trace};
  }

  ScratchDirectory directory;
  std::filesystem::path scene = directory.path() / "shop.json";
  std::filesystem::path prefs = directory.path() / "prefs.sqlite";
  // SQLite keeps its write-ahead log beside the database, under the same name with "-wal" added.
  std::filesystem::path wal = directory.path() / "prefs.sqlite-wal";
  std::filesystem::path script = directory.path() / "play.txt";
  std::filesystem::path config = directory.path() / "larkspin" / "config.json";
  std::filesystem::path events = directory.path() / "events.jsonl";
};

// One output path that must be refused. The path comes from a function and not a value, because
// the scratch directory exists only once the test is running.
struct Clash {
  const char* name;
  // The output's path, given the test's files; it may make a link first.
  std::function<std::filesystem::path(const HostileRunTest&)> output;
  // The words expected after "is the same file as" in the message.
  const char* kept;
  // True asks for a screenshot in place of a headless run with a trace; rows that leave it out get
  // the trace.
  bool windowed = false;
};

class OutputOverKeptFileTest : public HostileRunTest, public testing::WithParamInterface<Clash> {};

void PrintTo(const Clash& clash, std::ostream* out) { *out << clash.name; }

TEST_P(OutputOverKeptFileTest, IsRefusedNamingBothAndTheFileKeepsItsBytes) {
  const std::filesystem::path output = GetParam().output(*this);
  // Follows a symbolic link to the file behind it, so the bytes compared are those of the kept
  // file. It needs an existing path, so it comes after the function that may make the link.
  const std::filesystem::path target = std::filesystem::canonical(output);
  const std::string before = ReadBytes(target);
  const ChildRun run = GetParam().windowed
                           ? Run({"--screenshot", output.string(), "--at", "1", "--prefs", prefs.string(),
                                  "--scene", scene.string()})
                           : Run(Headless(output.string()));
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // The message must name the output as it was given on the command line, so for a link it shows
  // the link's path and not its target.
  EXPECT_THAT(run.err, HasSubstr(std::string(GetParam().windowed ? "--screenshot " : "--trace ") +
                                 output.string() + " is the same file as " + GetParam().kept));
  EXPECT_EQ(ReadBytes(target), before);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, OutputOverKeptFileTest,
    testing::Values(
        Clash{"TraceOverTheStore", [](const auto& files) { return files.Prefs(); }, "the preferences store"},
        Clash{"TraceOverTheStoresLog", [](const auto& files) { return files.Wal(); }, "the preferences store's -wal file"},
        Clash{"TraceOverTheScene", [](const auto& files) { return files.Scene(); }, "the scene"},
        Clash{"TraceOverTheScript", [](const auto& files) { return files.Script(); }, "the input script"},
        Clash{"TraceOverTheSettings", [](const auto& files) { return files.Config(); }, "the settings file"},
        Clash{"TraceOverTheEventFile", [](const auto& files) { return files.Events(); }, "the design-event file"},
        Clash{"TraceThroughASymbolicLink",
              [](const auto& files) {
                const std::filesystem::path link = files.Directory() / "trace.jsonl";
                // The two paths differ as text, so comparing names alone would let this trace
                // through.
                std::filesystem::create_symlink(files.Prefs(), link);
                return link;
              },
              "the preferences store"},
        Clash{"TraceThroughAHardLink",
              [](const auto& files) {
                const std::filesystem::path link = files.Directory() / "trace.jsonl";
                // A hard link has no target to resolve: both names are equally the file. Only the
                // file's identity on disk shows the clash.
                std::filesystem::create_hard_link(files.Scene(), link);
                return link;
              },
              "the scene"},
        Clash{"ScreenshotOverTheStore", [](const auto& files) { return files.Prefs(); }, "the preferences store", true}),
    [](const testing::TestParamInfo<Clash>& clash) { return clash.param.name; });

// A store named by a path that does not exist yet is still the trace's own file.
TEST_F(HostileRunTest, ATraceNamedLikeAStoreYetToBeMadeIsRefused) {
  // With the store gone there is no file on disk whose identity could be compared, so the clash
  // has to be found from the paths. Afterwards neither the trace nor the store may have been
  // created.
  std::filesystem::remove(prefs);
  const ChildRun run = Run(Headless(prefs.string()));
  EXPECT_EQ(run.status, 2);
  EXPECT_THAT(run.err, HasSubstr("is the same file as the preferences store"));
  EXPECT_FALSE(std::filesystem::exists(prefs));
}

TEST_F(HostileRunTest, ATraceTheDiskCannotTakeIsSaidOnceAndFailsTheRun) {
  // This Linux device can be opened, but each write to it fails for lack of space. The trouble
  // therefore appears only while playing: the run still finishes its 30 frames and reports the
  // failure with status 3 instead of 2.
  const ChildRun run = Run(Headless("/dev/full"));
  EXPECT_EQ(run.status, 3);
  EXPECT_THAT(run.out, HasSubstr("headless run: 30 frames"));
  EXPECT_THAT(run.err, HasSubstr("larkspin: /dev/full: cannot write the trace: No space left on device"));
  const auto said = [&run](const std::string& text) {
    std::size_t count = 0;
    // Goes on searching one character past each hit, so each place where the text starts is
    // counted.
    for (std::size_t at = run.err.find(text); at != std::string::npos; at = run.err.find(text, at + 1)) ++count;
    return count;
  };
  EXPECT_EQ(said("cannot write the trace"), 1u) << run.err;
}

// A device never ends and a pipe without a writer never starts: each stops the run at once.
TEST_F(HostileRunTest, AFileThatIsNotAFileStopsTheRunAtOnce) {
  const ChildRun zero = Run({"--headless", "--speed", "--seconds", "1", "--scene", "/dev/zero"});
  EXPECT_EQ(zero.status, 2);
  EXPECT_THAT(zero.err, HasSubstr("/dev/zero: cannot read the scene file: is a device, expected a regular file"));
  const ChildRun directoryScript = Run({"--headless", "--speed", "--seconds", "1", "--scene", scene.string(),
                                        "--script", directory.path().string()});
  EXPECT_EQ(directoryScript.status, 2);
  EXPECT_THAT(directoryScript.err, HasSubstr("cannot read the input script: is a directory"));
  // The settings and the design-event file are not needed to play: the run says so and goes on.
  std::filesystem::remove(config);
  // mkfifo fails when the path is already taken, so the files written by the constructor have to
  // go first.
  std::filesystem::remove(events);
  ASSERT_EQ(mkfifo(config.c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(events.c_str(), 0600), 0);
  // This run has to succeed, so it gets a fresh store, "prefs.sqlite2"; the usual path holds
  // filler text that is no database. Ending with status 0 also shows that neither pipe held the
  // run up.
  const ChildRun settings =
      Run({"--headless", "--speed", "--seconds", "0.5", "--scene", scene.string(), "--prefs", prefs.string() + "2"});
  EXPECT_EQ(settings.status, 0) << settings.err;
  EXPECT_THAT(settings.err, HasSubstr(config.string() + ": cannot be read: is a pipe"));
}

}  // namespace
}  // namespace larkspin

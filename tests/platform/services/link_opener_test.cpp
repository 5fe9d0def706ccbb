/*
 * Checks which link addresses are opened and what is handed to the operating system for them. The
 * system opener is given a spawner that records argument vectors, so its tests see the exact
 * command without starting a program. The recording opener applies the same kind of refusal and
 * keeps a list, while the POSIX spawner is tried with real processes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/app_info.h"
#include "platform/core/captured_log.h"
#include "platform/services/link_address.h"
#include "platform/services/posix_spawner.h"
#include "platform/services/recording_link_opener.h"
#include "platform/services/system_link_opener.h"

namespace larkspin {
namespace {

using Argv = std::vector<std::string>;

// Lists the argument vectors it was asked to start, and starts nothing.
class RecordingSpawner : public ProcessSpawner {
 public:
  // Reports success each time, so a false result from Open can come only from the opener's own
  // refusal.
  bool Spawn(const Argv& argv) override {
    started.push_back(argv);
    return true;
  }
  std::vector<Argv> started;
};

// The scheme is matched in either case, and an accepted web address is passed on with its spelling
// unchanged. Only the store's details form is rewritten, keeping whatever follows the id.
TEST(SystemLinkOpenerTest, StartsXdgOpenWithTheAddressAsItsOneArgument) {
  struct Case {
    std::string address;
    std::string argument;
  };
  const std::vector<Case> cases = {
      {"https://larkspin.io/privacy", "https://larkspin.io/privacy"},
      {"HTTPS://larkspin.io/Privacy", "HTTPS://larkspin.io/Privacy"},
      // Nothing on a desktop answers "appstore:": the rate button opens the store's web page.
      {StoreDetailsLink(AppInfo::kIdentifier),
       "https://play.google.com/store/apps/details?id=io.larkspin.game"},
      {"APPSTORE://details?id=io.larkspin.game", "https://play.google.com/store/apps/details?id=io.larkspin.game"},
      // A store address of another form goes as it is.
      {"appstore://search?q=larkspin", "appstore://search?q=larkspin"},
      // Shell syntax stays inside the one argument: there is no shell to read it.
      {"https://larkspin.io/a?b=1;rm$(id)&c=`x`|'y'\"z\"", "https://larkspin.io/a?b=1;rm$(id)&c=`x`|'y'\"z\""},
      {"appstore://details?id=a;rm$(id)", "https://play.google.com/store/apps/details?id=a;rm$(id)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    RecordingSpawner spawner;
    SystemLinkOpener opener(&spawner);
    EXPECT_TRUE(opener.Open(c.address));
    // Compares the whole list: exactly one process, with the program name and a single argument.
    EXPECT_EQ(spawner.started, (std::vector<Argv>{{"xdg-open", c.argument}}));
  }
}

// Besides foreign schemes, the list covers a bare scheme with nothing after it, a space or line
// break inside the address, and a space or dash in front of it. An accepted scheme at the start is
// therefore not enough.
TEST(SystemLinkOpenerTest, RefusesEveryOtherAddressWithAWarningAndStartsNothing) {
  const std::vector<std::string> addresses = {
      "http://larkspin.io/privacy", "file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.c",
      "market://details?id=io.larkspin.game", "larkspin.io/privacy", "", "https:", "appstore:",
      " https://larkspin.io", "https://larkspin.io/a b", "https://larkspin.io/\n--help",
      "-https://larkspin.io",
  };
  for (const std::string& address : addresses) {
    SCOPED_TRACE(address);
    // A fresh log and spawner per address keep one refusal's warning from satisfying the check for
    // the next.
    test::CapturedLog log;
    RecordingSpawner spawner;
    SystemLinkOpener opener(&spawner);
    EXPECT_FALSE(opener.Open(address));
    EXPECT_TRUE(spawner.started.empty());
    // The warning quotes the address exactly as given, even when it is empty or holds a line
    // break.
    EXPECT_NE(log.Text().find("warning: link '" + address + "' not opened: expected an address "
                              "starting with 'https:' or 'appstore:'"),
              std::string::npos)
        << log.Text();
  }
}

TEST(LinkAddressTest, TheStoreLinkNamesTheApplication) {
  EXPECT_EQ(StoreDetailsLink("io.larkspin.game"), "appstore://details?id=io.larkspin.game");
  EXPECT_EQ(AppInfo().identifier, "io.larkspin.game");
  EXPECT_EQ(AppInfo().version, LARKSPIN_VERSION);
}

TEST(RecordingLinkOpenerTest, ListsTheLinksItAcceptedOnly) {
  test::CapturedLog log;
  RecordingLinkOpener opener;
  EXPECT_TRUE(opener.Open("https://larkspin.io/privacy"));
  EXPECT_FALSE(opener.Open("ftp://larkspin.io"));
  EXPECT_EQ(opener.opened, (std::vector<std::string>{"https://larkspin.io/privacy"}));
}

// Starts a real process, so the machine needs a program named true on its search path. A missing
// program must give false and a log line that names it; an empty argument vector has no program to
// name and gives false as well.
TEST(PosixSpawnerTest, TellsWhetherTheProgramStarted) {
  test::CapturedLog log;
  PosixSpawner spawner;
  EXPECT_TRUE(spawner.Spawn({"true"}));
  EXPECT_FALSE(spawner.Spawn({"larkspin-no-such-program"}));
  EXPECT_NE(log.Text().find("cannot start 'larkspin-no-such-program'"), std::string::npos) << log.Text();
  EXPECT_FALSE(spawner.Spawn({}));
}

}  // namespace
}  // namespace larkspin

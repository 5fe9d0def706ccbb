// Larkspin's entry point: read the command line, then run the game.

#include <iostream>
#include <filesystem>
#include <locale>
#include <optional>
#include <string>
#include <stdexcept>
#include <span>
#include <variant>

#include "app/command_line.h"
#include "app/desktop/desktop_runner.h"
#include "app/exit_status.h"
#include "app/headless_runner.h"
#include "app/program_log.h"
#ifdef __EMSCRIPTEN__
#include "app/web/page_runner.h"
#endif
#include "platform/core/log.h"
#include "platform/storage/preferences_location.h"

namespace {

void SayWhereAHomelessStoreIs(const std::filesystem::path& prefs) {
  if (prefs != larkspin::DefaultPreferencesPath()) return;
  if (std::optional<std::string> notice = larkspin::DefaultStoreWithoutHomeNotice()) spdlog::warn("{}", *notice);
}

}  // namespace

int main(int argc, char** argv) {
  larkspin::SendLogToStderr();
  const larkspin::CommandLine commandLine = larkspin::ParseCommandLine(
      std::span<const char* const>(argv, static_cast<std::size_t>(argc)));
  if (const auto* exit = std::get_if<larkspin::CommandLineExit>(&commandLine)) {
    (exit->status == larkspin::kExitSuccess ? std::cout : std::cerr) << exit->message;
    return exit->status;
  }
  if (const auto* desktop = std::get_if<larkspin::DesktopOptions>(&commandLine)) {
    if (desktop->quiet) spdlog::set_level(spdlog::level::err);
    SayWhereAHomelessStoreIs(desktop->prefs);
#ifdef __EMSCRIPTEN__
    // A web page: the browser runs the frames and says how numbers are written.
    return larkspin::RunPage(*desktop, std::cerr);
#endif
    // The cash counter groups its digits the player's way. Headless runs keep the classic
    // locale, so that their traces read the same on every machine.
    try {
      std::locale::global(std::locale(""));
    } catch (const std::runtime_error&) {
      spdlog::warn("the locale named by the environment is not installed; numbers show as in English");
    }
    return larkspin::RunDesktop(*desktop, std::cout, std::cerr);
  }
  const auto& options = std::get<larkspin::HeadlessOptions>(commandLine);
  if (options.quiet) spdlog::set_level(spdlog::level::err);
  SayWhereAHomelessStoreIs(options.prefs);
  return larkspin::RunHeadless(options, std::cout, std::cerr);
}

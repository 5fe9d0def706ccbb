#pragma once
// Reading the program's command line into the options of a run.

#include <span>
#include <string>
#include <variant>

#include "app/desktop_options.h"
#include "app/headless_options.h"

namespace larkspin {

// The command line ends the program at once: --help or --version, or a mistake in it.
struct CommandLineExit {
  int status = 0;
  // For stdout when `status` is kExitSuccess, else for stderr. Ends with a newline.
  std::string message;

  bool operator==(const CommandLineExit&) const = default;
};

using CommandLine = std::variant<HeadlessOptions, DesktopOptions, CommandLineExit>;

// `arguments` is argv: the program's name first. Defaults are filled in, so the options name
// the scene and preferences files actually used.
CommandLine ParseCommandLine(std::span<const char* const> arguments);

}  // namespace larkspin

// Feeds arbitrary text to the input script parser. A parse either yields commands that keep the
// script's promises (times from 0 that never go back, the stick within its range, a path for
// every tap and walk) or fails with "file:line: ..." naming a line of the text.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "app/input_script.h"

namespace {

constexpr const char* kScriptName = "fuzz.script";

[[noreturn]] void Fault(const std::string& what) {
  std::fprintf(stderr, "input script fault: %s\n", what.c_str());
  std::abort();
}

void CheckCommands(const larkspin::InputScript& script, int lineCount) {
  double previousTime = 0.0;
  int previousLine = 0;
  for (const larkspin::ScriptCommand& command : script.commands) {
    if (!std::isfinite(command.time) || command.time < previousTime) Fault("time goes back");
    if (command.line <= previousLine || command.line > lineCount) Fault("line out of order");
    if (std::abs(command.x) > 1.0f || std::abs(command.y) > 1.0f) Fault("stick out of range");
    const bool needsPath = command.action == larkspin::ScriptAction::Tap ||
                           command.action == larkspin::ScriptAction::Walk;
    if (needsPath == command.path.empty()) Fault("path present where none belongs, or missing");
    if (command.path.find_first_of("\n#") != std::string::npos) Fault("path holds a line end or comment");
    previousTime = command.time;
    previousLine = command.line;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // A last line without its line end still counts.
  const int lineCount = static_cast<int>(std::count(text.begin(), text.end(), '\n')) +
                        (!text.empty() && text.back() != '\n' ? 1 : 0);
  const auto parsed = larkspin::ParseInputScript(text, kScriptName);
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    if (!error->starts_with(std::string(kScriptName) + ":")) Fault("error names no file: " + *error);
    const int line = std::atoi(error->c_str() + std::string_view(kScriptName).size() + 1);
    if (line < 1 || line > lineCount) Fault("error names no line of the text: " + *error);
    return 0;
  }
  const auto& script = std::get<larkspin::InputScript>(parsed);
  if (script.file != kScriptName) Fault("the script forgot its file name");
  CheckCommands(script, lineCount);
  return 0;
}

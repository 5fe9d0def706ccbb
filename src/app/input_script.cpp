/*
 * Turns the text of an input script into a list of timed commands, stopping at the first bad line.
 * Loading reads the file, drops a byte order mark and hands the text to the parser. The parser
 * cuts it into lines, strips comments and blanks, and checks that times never go back, while a
 * helper checks the arguments each command takes. Helpers return only the problem; the parser puts
 * the file and line number in front of it.
 */
#include "app/input_script.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "app/decimal_number.h"
#include "platform/core/message_text.h"
#include "platform/scene_files/regular_file.h"

namespace larkspin {

namespace {

// The carriage return is here so that lines ending in CR LF parse like those ending in LF.
constexpr std::string_view kSpaces = " \t\r";

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kSpaces);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

// Splits off the first word; `rest` keeps what follows, trimmed.
std::string_view NextWord(std::string_view& rest) {
  // Expects no leading spaces, or the word comes back empty. With "stick 0 1" the word is "stick"
  // and `rest` becomes "0 1"; after the last word `rest` is empty.
  const std::size_t end = rest.find_first_of(kSpaces);
  const std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : Trim(rest.substr(end));
  return word;
}

constexpr std::array<std::pair<std::string_view, Key>, 5> kKeys{
    {{"G", Key::G}, {"U", Key::U}, {"P", Key::P}, {"O", Key::O}, {"R", Key::R}}};

// Fills the command from the words after its name, or says what was expected.
std::optional<std::string> ReadArguments(std::string_view name, std::string_view rest,
                                         ScriptCommand& command) {
  if (name == "stick") {
    command.action = ScriptAction::Stick;
    // Kept whole for the message, because NextWord eats `rest` as the numbers are read.
    const std::string_view all = rest;
    const std::optional<double> x = ParseDecimal(NextWord(rest));
    const std::optional<double> y = ParseDecimal(NextWord(rest));
    // Anything left in `rest` is a third argument, so "0 1 1" is refused as well as "0 2".
    if (!x || !y || !rest.empty() || std::abs(*x) > 1.0 || std::abs(*y) > 1.0) {
      return fmt::format("stick: expected two numbers x y from -1 to 1, got '{}'", QuoteForMessage(all));
    }
    command.x = static_cast<float>(*x);
    command.y = static_cast<float>(*y);
    return std::nullopt;
  }
  if (name == "key") {
    command.action = ScriptAction::Key;
    // The whole remainder must match, so "g" and "G U" are both errors.
    for (const auto& [keyName, key] : kKeys) {
      if (rest == keyName) {
        command.key = key;
        return std::nullopt;
      }
    }
    return fmt::format("key: expected one of G, U, P, O, R, got '{}'", QuoteForMessage(rest));
  }
  if (name == "tap" || name == "walk") {
    command.action = name == "tap" ? ScriptAction::Tap : ScriptAction::Walk;
    if (rest.empty()) return fmt::format("{}: expected an object path", name);
    // Takes everything to the end of the line, so a path may have spaces inside it.
    command.path = rest;
    return std::nullopt;
  }
  if (name == "release" || name == "wait") {
    command.action = name == "release" ? ScriptAction::Release : ScriptAction::Wait;
    if (!rest.empty()) return fmt::format("{}: expected nothing after it, got '{}'", name, QuoteForMessage(rest));
    return std::nullopt;
  }
  return fmt::format("expected a command (stick, release, key, tap, walk, wait), got '{}'",
                     QuoteForMessage(name));
}

}  // namespace

std::variant<InputScript, std::string> ParseInputScript(std::string_view text,
                                                        const std::string& file) {
  InputScript script{file, {}};
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a line break is still read; a final line break adds no extra line.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted before blank and comment lines are skipped, so that errors name the line as an
    // editor shows it.
    ++lineNumber;
    // The comment goes before anything else is read, so an object path cannot contain '#'. Without
    // one, find gives npos and the whole line stays.
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;

    const auto fail = [&](std::string_view problem) {
      return fmt::format("{}:{}: {}", file, lineNumber, problem);
    };
    ScriptCommand command;
    command.line = lineNumber;
    const std::string_view timeText = NextWord(line);
    const std::optional<double> time = ParseDecimal(timeText);
    if (!time || *time < 0.0) {
      return fail(fmt::format("expected a game time in seconds (0 or more), got '{}'", QuoteForMessage(timeText)));
    }
    // Equal times pass, so several commands can share one moment: 2 after 2 is fine, 1.5 after 2
    // is not.
    if (!script.commands.empty() && *time < script.commands.back().time) {
      return fail(fmt::format("expected a time of at least {} (the line before's), got '{}'",
                              script.commands.back().time, QuoteForMessage(timeText)));
    }
    command.time = *time;
    if (std::optional<std::string> problem = ReadArguments(NextWord(line), line, command)) {
      return fail(*problem);
    }
    script.commands.push_back(std::move(command));
  }
  return script;
}

std::variant<InputScript, std::string> LoadInputScript(const std::filesystem::path& file) {
  std::variant<std::string, std::string> text = ReadRegularFile(file);
  // Picked by index, since both alternatives are strings and the type alone could not tell text
  // from error.
  if (const auto* error = std::get_if<1>(&text)) {
    return fmt::format("{}: cannot read the input script: {}", file.string(), *error);
  }
  std::string_view script = std::get<0>(text);
  // Left in, the mark would become part of the first word of the first line.
  SkipByteOrderMark(script);
  return ParseInputScript(script, file.string());
}

}  // namespace larkspin

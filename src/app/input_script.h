#pragma once
// Input scripts: what a player does, line by line, at set game times, so that a headless run
// can be played without a person. One command per line, after its game time in seconds:
//   0.5 stick 0 1      push the on-screen stick (x and y from -1 to 1)
//   2   release        let go of the stick
//   2.5 key G          a shortcut key goes down (G, U, P, O or R)
//   3   tap HUD/Play   click the Button on the object at that path
//   4   walk Shop/Pile steer the player to that object
//   9   wait           nothing happens: marks where the script ends
// Times never go back. '#' starts a comment; blank lines are skipped.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/services/key_input.h"

namespace larkspin {

enum class ScriptAction : std::uint8_t { Stick, Release, Key, Tap, Walk, Wait };

struct ScriptCommand {
  double time = 0.0;
  ScriptAction action = ScriptAction::Wait;
  float x = 0.0f;
  float y = 0.0f;
  Key key = Key::G;
  // The object's path for tap and walk.
  std::string path{};
  int line = 0;

  bool operator==(const ScriptCommand&) const = default;
};

struct InputScript {
  // Named in the errors of its commands.
  std::string file;
  std::vector<ScriptCommand> commands;
};

// The script, or "file:line: what was expected" for the first bad line.
std::variant<InputScript, std::string> ParseInputScript(std::string_view text,
                                                        const std::string& file);
// The same for a file on disk; an unreadable file is an error naming it.
std::variant<InputScript, std::string> LoadInputScript(const std::filesystem::path& file);

}  // namespace larkspin

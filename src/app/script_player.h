#pragma once
// Plays an input script into the scene that is current, through what a player could touch:
// the scene's on-screen stick, the shortcut keys of its services, the buttons at object paths.

#include <cstddef>
#include <optional>
#include <string>

#include "app/input_script.h"

namespace larkspin {

class Scene;

class ScriptPlayer {
 public:
  explicit ScriptPlayer(InputScript script) : script_(std::move(script)) {}

  // "file:line: ..." for the first command that no program can play yet; none if all can be.
  std::optional<std::string> Unplayable() const;
  // Before the frame that starts at `time`: plays every command due by then. A command whose
  // target the scene lacks ends the run with "file:line: ...".
  std::optional<std::string> PlayUntil(double time, Scene& scene);

 private:
  std::optional<std::string> Play(const ScriptCommand& command, Scene& scene) const;

  InputScript script_;
  std::size_t next_ = 0;
};

}  // namespace larkspin

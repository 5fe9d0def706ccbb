#pragma once
// Plays an input script into the scene that is current, through what a player could touch:
// the scene's on-screen stick, the shortcut keys of its services, the buttons at object paths.
//
// A walk steers the player to its object through the stick and holds up the commands after it
// until the player has arrived: a later command runs at its own time or when the walk ends,
// whichever is later.

#include <cstddef>
#include <optional>
#include <string>

#include "app/autoplay/walk_steerer.h"
#include "app/input_script.h"

namespace larkspin {

class Scene;

class ScriptPlayer {
 public:
  explicit ScriptPlayer(InputScript script) : script_(std::move(script)) {}

  // Before the frame that starts at `time`: steers a walk under way, then plays every command
  // due by then. A command whose target the scene lacks, or a walk that finds no way, ends the
  // run with "file:line: ...".
  std::optional<std::string> PlayUntil(double time, Scene& scene);

 private:
  std::optional<std::string> Play(const ScriptCommand& command, Scene& scene);
  // The walk of the current command for one frame; none while it goes on or once it arrived.
  std::optional<std::string> SteerWalk(const ScriptCommand& command, Scene& scene);

  InputScript script_;
  std::size_t next_ = 0;
  WalkSteerer steerer_;
  // The scene the walk under way started in.
  const Scene* walkScene_ = nullptr;
};

}  // namespace larkspin

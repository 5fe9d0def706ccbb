#pragma once

namespace larkspin {

// Registers the engine's and the game's components and records under their scene-file names.
// Idempotent; call once at start-up, before any scene is loaded.
void RegisterGameComponents();

}  // namespace larkspin

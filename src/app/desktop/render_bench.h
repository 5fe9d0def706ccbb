#pragma once
// The rendering benchmark: the game played for a number of game seconds at a fixed frame time,
// as fast as the machine draws, with the game's own step timed apart from the drawing. The
// table goes to `out` at the end.

#include <ostream>

namespace larkspin {

class DesktopGame;

int RunRenderBench(DesktopGame& game, double gameSeconds, std::ostream& out, std::ostream& err);

}  // namespace larkspin

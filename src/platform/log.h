#pragma once
// The game's log. Everything goes through spdlog's default logger; SetLoggingEnabled(false)
// silences it entirely (the game switches logging off when its scene is created).

#include <spdlog/spdlog.h>

namespace larkspin {

void SetLoggingEnabled(bool enabled);
bool IsLoggingEnabled();

}  // namespace larkspin

#pragma once
// The game's log. Everything goes through spdlog's default logger; SetLoggingEnabled(false)
// silences it entirely (the game switches logging off when its scene is created).

#include <spdlog/spdlog.h>

#include <string>

namespace larkspin {

void SetLoggingEnabled(bool enabled);
bool IsLoggingEnabled();

// A fault that loses what the player or the run meant to keep (a file that can no longer be
// written): an error on the log while the log is on, else straight on stderr, so that it is
// never lost with the log the game switched off.
void ReportLoss(const std::string& message);

}  // namespace larkspin

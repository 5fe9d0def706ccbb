#pragma once
// Where the program's log goes.

namespace larkspin {

// Sends the log to stderr, so that stdout carries only the program's own answers (the version,
// the help, a run's summary) and scripts can read them.
void SendLogToStderr();

}  // namespace larkspin

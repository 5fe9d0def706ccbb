#pragma once
// Preference writes in the trace, each as "pref_written"; once the preferences file has stopped
// saving (a full disk: the store knows when the failed commit comes back, within 0.1 s of game
// time), a write lives in memory only and is "pref_unsaved". The game reports every change of the
// balance itself ("cash", with its cause) just before it writes it; a write of the balance that
// no such report announced (a tool, a script, a cause nobody named) is reported as a "cash" of
// cause "unknown", so that the trace still accounts for every change.

#include "app/run_tally.h"
#include "platform/storage/preferences.h"

namespace larkspin {

// Replaces the store's write listener; `tally` must outlive the store's writes.
void TracePreferenceWrites(Preferences& preferences, RunTally& tally);

}  // namespace larkspin

#pragma once
// Preference writes in the trace: each as "pref_written", and the balance's as "cash" too,
// since every change of the balance is a write of "TotalCash".

#include "platform/preferences.h"
#include "platform/services.h"

namespace larkspin {

// Replaces the store's write listener; `events` must outlive the store's writes.
void TracePreferenceWrites(Preferences& preferences, EventReporter& events);

}  // namespace larkspin

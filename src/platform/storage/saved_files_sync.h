#pragma once
// Keeps the saved files of a web page in the browser's storage. There the game's files live in
// memory and IDBFS copies whole changed files to IndexedDB, which takes 7 to 20 ms a time: the
// page copies them a moment after the last change and when it is hidden or closed, never once
// per write. Before each copy the tracked databases fold their write-ahead logs into the main
// file (which else grows to megabytes, all copied each time). Native builds write straight to
// disk, and these calls do nothing there.

struct sqlite3;

namespace larkspin::saved_files {

void Track(sqlite3* database);
void Untrack(sqlite3* database);
// A tracked database has committed a change.
void Changed();

}  // namespace larkspin::saved_files

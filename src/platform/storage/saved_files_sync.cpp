#include "platform/storage/saved_files_sync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#include <sqlite3.h>

#include <algorithm>
#include <vector>
#endif

namespace larkspin::saved_files {

#ifdef __EMSCRIPTEN__
namespace {

std::vector<sqlite3*>& Tracked() {
  static std::vector<sqlite3*> databases;
  return databases;
}

// The page's script (web/page.js) waits for changes to settle, then calls
// larkspin_fold_saved_logs and copies the files; without it (node) files are real already.
EM_JS(void, AskPageToCopy, (), {
  if (Module.savedFilesChanged) Module.savedFilesChanged();
});

}  // namespace

void Track(sqlite3* database) { Tracked().push_back(database); }

void Untrack(sqlite3* database) { std::erase(Tracked(), database); }

void Changed() { AskPageToCopy(); }

extern "C" EMSCRIPTEN_KEEPALIVE void larkspin_fold_saved_logs() {
  for (sqlite3* database : Tracked()) {
    sqlite3_wal_checkpoint_v2(database, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  }
}
#else
void Track(sqlite3*) {}
void Untrack(sqlite3*) {}
void Changed() {}
#endif

}  // namespace larkspin::saved_files

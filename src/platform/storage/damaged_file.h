#pragma once
// Moving a damaged store out of the way without losing it, so a player's progress can still be
// recovered by hand.

#include <chrono>
#include <filesystem>
#include <system_error>

namespace larkspin {

// Renames `file` to `<file>.damaged-<UTC time as YYYYMMDDTHHMMSSZ>`, with `-2`, `-3`, ... added
// when that name is taken, and moves its SQLite companions (`-wal`, `-shm`, `-journal`) along
// under the same new name. Returns the new name, also when `error` reports a failed move, so the
// caller can say where the files were headed. Nothing is ever deleted.
std::filesystem::path SetAsideDamagedFile(const std::filesystem::path& file,
                                          std::chrono::system_clock::time_point now,
                                          std::error_code& error);

}  // namespace larkspin

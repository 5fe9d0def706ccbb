/*
 * Moves a database file and its side files to one unused name stamped with the UTC time. The new
 * name is settled before anything moves, then the main file is renamed and its companions follow
 * with their suffixes kept. The first rename that fails ends the work and leaves its cause in
 * `error`.
 */
#include "platform/storage/damaged_file.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <array>
#include <string>
#include <string_view>

namespace larkspin {

namespace {

// A leftover journal or log would otherwise be replayed into the fresh store that replaces the
// damaged one.
constexpr std::array<std::string_view, 3> kCompanionSuffixes{"-wal", "-shm", "-journal"};

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path result = path;
  result += suffix;
  return result;
}

bool Exists(const std::filesystem::path& path) {
  std::error_code ignored;
  // Looks at the link itself rather than its target, so a dangling symlink still counts as a taken
  // name.
  return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

bool IsFreeWithCompanions(const std::filesystem::path& path) {
  if (Exists(path)) return false;
  for (const std::string_view suffix : kCompanionSuffixes) {
    if (Exists(WithSuffix(path, suffix))) return false;
  }
  return true;
}

std::filesystem::path FreeDamagedName(const std::filesystem::path& file,
                                      std::chrono::system_clock::time_point now) {
  const std::tm utc = fmt::gmtime(std::chrono::system_clock::to_time_t(now));
  const std::filesystem::path stamped =
      WithSuffix(file, fmt::format(".damaged-{:%Y%m%dT%H%M%SZ}", utc));
  std::filesystem::path candidate = stamped;
  // The bare stamp is the first try, so counting starts at 2. Each number is added to `stamped`,
  // not to the last candidate, giving `-2` then `-3` and not `-2-3`.
  for (int counter = 2; !IsFreeWithCompanions(candidate); ++counter) {
    candidate = WithSuffix(stamped, fmt::format("-{}", counter));
  }
  return candidate;
}

}  // namespace

std::filesystem::path SetAsideDamagedFile(const std::filesystem::path& file,
                                          std::chrono::system_clock::time_point now,
                                          std::error_code& error) {
  const std::filesystem::path target = FreeDamagedName(file, now);
  std::filesystem::rename(file, target, error);
  // Stopping here keeps the companions beside a main file that could not be moved.
  if (error) return target;
  for (const std::string_view suffix : kCompanionSuffixes) {
    const std::filesystem::path companion = WithSuffix(file, suffix);
    if (!Exists(companion)) continue;
    std::filesystem::rename(companion, WithSuffix(target, suffix), error);
    if (error) return target;
  }
  return target;
}

}  // namespace larkspin

/*
 * Lists the files a run depends on, each with its role, and finds the first output that would land
 * on one of them. FilesKept builds the list for either kind of options through the same helpers,
 * and OutputOverKeptFile compares it with the outputs. The check has to come before any output is
 * opened, because opening a file for writing may already empty it.
 */
#include "app/run_files.h"

#include <fmt/format.h>

#include <sys/stat.h>

#include "analytics/events_file_publisher.h"
#include "app/desktop_options.h"
#include "app/headless_options.h"

namespace larkspin {

namespace {

// SQLite keeps these beside the store while it is open, and reads them back at the next open.
constexpr const char* kStoreSideFiles[] = {"-wal", "-shm", "-journal"};

void AddStoreFiles(const std::filesystem::path& prefs, std::vector<RunFile>& files) {
  files.push_back({"the preferences store", prefs});
  for (const char* suffix : kStoreSideFiles) {
    // The suffix goes after the whole file name, extension included: "shop.db" gives
    // "shop.db-wal".
    files.push_back({fmt::format("the preferences store's {} file", suffix), prefs.string() + suffix});
  }
  files.push_back({"the design-event file", prefs.parent_path() / EventsFilePublisher::kFileName});
}

void AddCommonFiles(const std::vector<std::filesystem::path>& scenes, const std::filesystem::path& prefs,
                    const EnvironmentLookup& environment, std::vector<RunFile>& files) {
  for (const std::filesystem::path& scene : scenes) files.push_back({"the scene", scene});
  AddStoreFiles(prefs, files);
  files.push_back({"the settings file", DefaultConfigFile(environment)});
}

// stat follows symbolic links, and device and inode together identify a file, so links of either
// kind to one file are found whatever their names.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  struct stat first {};
  struct stat second {};
  const bool firstExists = ::stat(a.c_str(), &first) == 0;
  const bool secondExists = ::stat(b.c_str(), &second) == 0;
  if (firstExists && secondExists) return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  // One of them is yet to be made: two names for one place would make it twice.
  std::error_code ignored;
  return std::filesystem::weakly_canonical(a, ignored) == std::filesystem::weakly_canonical(b, ignored);
}

}  // namespace

std::vector<RunFile> FilesKept(const HeadlessOptions& options, const EnvironmentLookup& environment) {
  std::vector<RunFile> files;
  AddCommonFiles(options.scenes, options.prefs, environment, files);
  // The script is optional, and an empty path stands for none.
  if (!options.script.empty()) files.push_back({"the input script", options.script});
  return files;
}

std::vector<RunFile> FilesKept(const DesktopOptions& options, const EnvironmentLookup& environment) {
  std::vector<RunFile> files;
  AddCommonFiles(options.scenes, options.prefs, environment, files);
  return files;
}

// Outputs are tried in the order given, each against the whole kept list, and the first clash ends
// the search; none means no output falls on a kept file.
std::optional<std::string> OutputOverKeptFile(std::span<const RunFile> outputs, std::span<const RunFile> kept) {
  for (const RunFile& output : outputs) {
    for (const RunFile& file : kept) {
      if (!SameFile(output.path, file.path)) continue;
      return fmt::format("{} {} is the same file as {} {}; writing it would destroy it", output.role,
                         output.path.string(), file.role, file.path.string());
    }
  }
  return std::nullopt;
}

}  // namespace larkspin

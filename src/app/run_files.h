#pragma once
// The files a run reads or keeps and the files it writes, so that no output is ever opened over
// an input: a trace written over the preferences store would empty the player's progress, and
// a screenshot over the scene would leave nothing to load.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/storage/app_settings.h"

namespace larkspin {

struct HeadlessOptions;
struct DesktopOptions;

// A file and what the run uses it for ("the preferences store", "--trace").
struct RunFile {
  std::string role;
  std::filesystem::path path;
};

// Everything the run reads or keeps: the scenes, the preferences store with its SQLite side
// files, the settings file, the design-event file beside the store, and the script.
std::vector<RunFile> FilesKept(const HeadlessOptions& options, const EnvironmentLookup& environment);
std::vector<RunFile> FilesKept(const DesktopOptions& options, const EnvironmentLookup& environment);

// "--trace P is the same file as the preferences store P" for the first output that is the
// same file as a kept one: the same device and inode (through any link) when both exist, the
// same absolute path when either does not exist yet.
std::optional<std::string> OutputOverKeptFile(std::span<const RunFile> outputs, std::span<const RunFile> kept);

}  // namespace larkspin

/*
 * Builds and hands out the entries of a hook log, stamping each with the scene's frame count at
 * the moment it is added.
 */
#include "platform/core/hook_log.h"

#include <string>

namespace larkspin::test {

void HookLog::Add(std::string_view label, std::string_view what) {
  entries_.push_back(std::string(label) + "." + std::string(what) + "@" +
                     std::to_string(scene_.FrameCount()));
}

std::vector<std::string> HookLog::Take() {
  std::vector<std::string> taken;
  // Swapping hands over the entries without copying their strings.
  taken.swap(entries_);
  return taken;
}

std::vector<std::string> HookLog::Starting(std::string_view prefix) const {
  std::vector<std::string> found;
  for (const std::string& entry : entries_)
    if (entry.starts_with(prefix)) found.push_back(entry);
  return found;
}

}  // namespace larkspin::test

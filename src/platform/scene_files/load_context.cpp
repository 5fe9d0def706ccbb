/*
 * Tracks the position in the file as a stack of keys and indices, from which errors and deferred
 * references take their JSON path.
 */
#include "platform/scene_files/load_context.h"

#include <fmt/format.h>

namespace larkspin {

void LoadContext::Push(std::string_view key) { path_.emplace_back(key); }

void LoadContext::Push(std::size_t index) { path_.push_back(std::to_string(index)); }

void LoadContext::Pop() { path_.pop_back(); }

std::string LoadContext::JsonPath() const {
  if (path_.empty()) return "/";
  std::string joined;
  for (const std::string& part : path_) joined += "/" + part;
  return joined;
}

// The path is read at the moment of the call, so the guards for the failing value must still be
// alive.
void LoadContext::Fail(std::string_view what) {
  if (!error_.empty()) return;
  error_ = fmt::format("{}: {}: {}", file_, JsonPath(), what);
}

void LoadContext::DeferReference(std::string path, Assign assign) {
  // Path, base and slot are stored now because reading will have moved on by the time the
  // reference is resolved.
  references_.push_back({JsonPath(), std::move(path), base_, slot_, std::move(assign)});
}

void LoadContext::DropReferences(FieldSlot slot) {
  std::erase_if(references_, [&](const Reference& reference) { return reference.slot == slot; });
}

}  // namespace larkspin

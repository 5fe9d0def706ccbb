/*
 * Keeps a list of copies per template and lends them out by name. OnCreate builds the entries with
 * their inactive copies, OnStart tells those copies they are pooled, and Get and the counts work
 * on the entries afterwards. No loans are recorded: a copy's own active flag is the whole state,
 * which is why Return only switches the object off and hangs it back.
 */
#include "platform/core/named_pool.h"

#include <algorithm>

#include "platform/scene_files/component_registry.h"
#include "platform/core/instantiate.h"
#include "platform/scene_files/load_budget.h"
#include "platform/core/log.h"
#include "platform/core/scene_node.h"
#include "platform/core/scene_object.h"

namespace larkspin {

NamedPool* NamedPool::instance_ = nullptr;

void PoolTemplate::Describe(FieldTable<PoolTemplate>& table) {
  table.Field("name", &PoolTemplate::name)
      .Field("prefab", &PoolTemplate::prefab)
      .Field("copies", &PoolTemplate::copies, IntRange{0, kMaxPoolCopies})
      .Field("canGrow", &PoolTemplate::canGrow);
}

void NamedPool::Describe(FieldTable<NamedPool>& table) { table.Field("templates", &NamedPool::templates); }

NamedPool::~NamedPool() {
  // A newer pool may have taken the slot already; only the current holder clears it.
  if (instance_ == this) instance_ = nullptr;
}

void NamedPool::OnCreate() {
  instance_ = this;
  entries_.clear();
  for (const PoolTemplate& pooled : templates) {
    if (!pooled.prefab) {
      spdlog::warn("pool '{}': template '{}' has no prefab", Object().Path(), pooled.name);
      continue;
    }
    Entry entry;
    entry.name = pooled.name.empty() ? pooled.prefab->Name() : pooled.name;
    entry.prefab = pooled.prefab;
    entry.canGrow = pooled.canGrow;
    entries_.push_back(std::move(entry));
    // The reference holds while MakeCopy runs, since that grows this entry's copies and not
    // entries_.
    Entry& added = entries_.back();
    added.copies.reserve(static_cast<std::size_t>(std::max(pooled.copies, 0)));
    for (int i = 0; i < pooled.copies; ++i) MakeCopy(added);
  }
}

void NamedPool::OnStart() {
  for (Entry& entry : entries_)
    for (SceneObject* copy : entry.copies)
      if (!copy->ActiveSelf()) TellPooled(*copy);
}

SceneObject& NamedPool::MakeCopy(Entry& entry) {
  SceneObject& copy = InstantiateInactive(*entry.prefab, &Object());
  copy.SetName(entry.name);
  entry.copies.push_back(&copy);
  // Copies made in OnCreate wait for OnStart; one that Get adds during play has missed it and is
  // told here.
  if (IsStarted()) TellPooled(copy);
  return copy;
}

void NamedPool::TellPooled(SceneObject& copy) {
  for (const auto& component : copy.Components()) component->OnPooled();
  for (SceneNode* child : copy.Node().Children()) TellPooled(child->Object());
}

const NamedPool::Entry* NamedPool::FindEntry(std::string_view name) const {
  // With two templates of one name the first wins, and the second is never handed out.
  for (const Entry& entry : entries_)
    if (entry.name == name) return &entry;
  return nullptr;
}

SceneObject* NamedPool::Get(std::string_view name) {
  auto* entry = const_cast<Entry*>(FindEntry(name));
  if (!entry) return nullptr;
  // Nothing marks the copy as taken, so a second Get before the caller activates it returns the
  // same one.
  for (SceneObject* copy : entry->copies)
    if (!copy->ActiveSelf()) return copy;
  if (!entry->canGrow) return nullptr;
  return &MakeCopy(*entry);
}

void NamedPool::Return(SceneObject& object) {
  object.SetActive(false);
  object.SetParent(&Object(), true);
}

int NamedPool::CopyCount(std::string_view name) const {
  const Entry* entry = FindEntry(name);
  return entry ? static_cast<int>(entry->copies.size()) : 0;
}

int NamedPool::InUseCount(std::string_view name) const {
  const Entry* entry = FindEntry(name);
  if (!entry) return 0;
  return static_cast<int>(std::count_if(entry->copies.begin(), entry->copies.end(),
                                        [](const SceneObject* copy) { return copy->ActiveSelf(); }));
}

}  // namespace larkspin

#pragma once
// The shared pool of ready-made objects: items, customers and effects are fetched by the name of
// their template and sent back after use instead of being created and destroyed during play.
//
// Copies are made when the pool is created, switched off, under the pool's node. A copy is free
// while its own active flag is off, wherever it hangs: an object switched off by anyone is free
// again. Get answers the first free copy in pool order, still inactive and where it is; the
// caller places, parents and activates it. When none is free, a growing template makes one more
// copy; otherwise, and for a name no template has, Get answers none.
//
// Before the scene's first frame, once every manager is in place, each copy's components are told
// they are pooled (Component::OnPooled) and make the storage their first activation would.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;

struct PoolTemplate {
  std::string name;  // empty: the prefab's own name
  SceneObject* prefab = nullptr;
  std::int32_t copies = 1;
  bool canGrow = false;

  static void Describe(FieldTable<PoolTemplate>& table);
};

class NamedPool : public Component {
 public:
  // Set by the scene file.
  std::vector<PoolTemplate> templates;

  ~NamedPool() override;
  static void Describe(FieldTable<NamedPool>& table);
  // The pool of the running scene, or none.
  static NamedPool* Instance() { return instance_; }

  void OnCreate() override;
  void OnStart() override;

  SceneObject* Get(std::string_view name);
  // Switches the object off and hangs it under the pool, keeping its world position; its own
  // disable handling runs, and it leaves whatever stack it was in.
  void Return(SceneObject& object);

  // Tells the copy's components, and its children's, that they are pooled: they make the
  // storage their first activation would. For copies kept switched off for later use.
  static void TellPooled(SceneObject& copy);

  int CopyCount(std::string_view name) const;
  int InUseCount(std::string_view name) const;
  // Every copy of every template, in pool order, wherever it is now.
  template <class Visit>
  void ForEachCopy(Visit visit) const {
    for (const Entry& entry : entries_)
      for (const SceneObject* copy : entry.copies) visit(*copy);
  }

 private:
  struct Entry {
    std::string name;
    const SceneObject* prefab = nullptr;
    bool canGrow = false;
    std::vector<SceneObject*> copies;
  };
  SceneObject& MakeCopy(Entry& entry);
  const Entry* FindEntry(std::string_view name) const;

  static NamedPool* instance_;
  std::vector<Entry> entries_;
};

}  // namespace larkspin

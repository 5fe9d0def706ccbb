/*
 * Answers lookups over the registered descriptions. Components are owned by the map keyed on
 * scene-file name, a second index leads from C++ type to the same entries, and records are keyed
 * by type alone. Each description sits behind a unique_ptr, so pointers handed out stay valid as
 * more types are added. A lookup that misses returns null and leaves the reaction to the caller.
 */
#include "platform/scene_files/component_registry.h"

#include <algorithm>

#include "platform/triggers/trigger_volume.h"

namespace larkspin {

const FieldInfo* RecordType::Find(std::string_view fieldName) const {
  // Searches in the order Describe listed the fields, so the first of two equal names is found.
  for (const FieldInfo& field : fields)
    if (field.name == fieldName) return &field;
  return nullptr;
}

const OperationInfo* RecordType::FindOperation(std::string_view operationName) const {
  for (const OperationInfo& operation : operations)
    if (operation.name == operationName) return &operation;
  return nullptr;
}

std::string RecordType::OperationNames() const {
  std::string names;
  // The separator precedes each name but the first: Open and Close give "Open, Close".
  for (const OperationInfo& operation : operations) names += (names.empty() ? "" : ", ") + operation.name;
  return names.empty() ? "none" : names;
}

std::string RecordType::FieldNames() const {
  std::string names;
  for (const FieldInfo& field : fields) names += (names.empty() ? "" : ", ") + field.name;
  return names.empty() ? "none" : names;
}

ComponentRegistry& ComponentRegistry::Global() {
  // Built on the first call, so registration does not depend on the order of static initialization
  // across source files.
  static ComponentRegistry registry;
  return registry;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto it = components_.find(std::string(name));
  return it == components_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::FindByType(const std::type_info& type) const {
  // Matches the exact class: asking for a base of a registered type finds nothing.
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const RecordType* ComponentRegistry::FindRecord(const std::type_info& type) const {
  auto it = records_.find(type);
  return it == records_.end() ? nullptr : it->second.get();
}

std::string ComponentRegistry::ComponentNames() const {
  std::vector<std::string> names;
  for (const auto& [name, type] : components_) names.push_back(name);
  // The map's order is unspecified, so sorting keeps the text the same between runs and platforms.
  std::sort(names.begin(), names.end());
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
  // Unlike FieldNames, an empty registry gives an empty string here, not "none".
  return joined;
}

std::vector<const ComponentType*> ComponentRegistry::Components() const {
  std::vector<const ComponentType*> types;
  for (const auto& [name, type] : components_) types.push_back(type.get());
  std::sort(types.begin(), types.end(), [](auto* a, auto* b) { return a->name < b->name; });
  return types;
}

std::vector<const RecordType*> ComponentRegistry::Records() const {
  std::vector<const RecordType*> types;
  for (const auto& [id, type] : records_) types.push_back(type.get());
  std::sort(types.begin(), types.end(), [](auto* a, auto* b) { return a->name < b->name; });
  return types;
}

}  // namespace larkspin

#pragma once
// An item kind as the game's events report it: by its name, or by its number when the value is
// none of the four kinds, so that a damaged value still shows what it was.

#include <string_view>

#include "items/item_type.h"
#include "items/tags.h"
#include "platform/core/scene_object.h"
#include "platform/services/services.h"

namespace larkspin {

// Empty for a value outside the four kinds.
inline std::string_view ItemTypeName(ItemType kind) {
  for (const auto& entry : EnumNames<ItemType>::Entries())
    if (entry.value == kind) return entry.name;
  return {};
}

inline EventField KindField(std::string_view name, ItemType kind) {
  const std::string_view known = ItemTypeName(kind);
  if (known.empty()) return {name, static_cast<std::int32_t>(kind)};
  return {name, known};
}

// An item as the game's events report it: a note (tagged "Cash") is money whatever kind its
// prefab leaves at the default; any other item goes by its kind.
inline EventField ItemKindField(std::string_view name, const SceneObject& item, ItemType kind) {
  if (item.CompareTag(tags::Cash)) return {name, "Money"};
  return KindField(name, kind);
}

}  // namespace larkspin

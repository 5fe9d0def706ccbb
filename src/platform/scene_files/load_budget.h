#pragma once
// How much one scene file may make the game build. A file of a few kilobytes can otherwise ask
// for billions of objects (prefabs that each hold two copies of the one before) or a pile of
// two billion items; such a file fails its load, naming the field and the figure, instead of
// running the machine out of memory or time. The shop is a few thousand objects.

#include <cstdint>

namespace larkspin {

// Objects one scene file builds, prefab copies counted before they are made.
inline constexpr std::int64_t kMaxLoadedObjects = 50'000;
// Copies a pool makes of one template when the scene starts.
inline constexpr std::int32_t kMaxPoolCopies = 1'000;
// Items a refilled pile holds.
inline constexpr std::int32_t kMaxStackItems = 1'000;

}  // namespace larkspin

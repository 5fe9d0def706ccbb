// The engine's components as designers see them in scene files.

#include "platform/audio_service.h"
#include "platform/component_registry.h"
#include "platform/named_pool.h"
#include "platform/trigger_volume.h"

namespace larkspin {

template <>
struct EnumNames<TriggerShape> {
  static constexpr std::string_view kTypeName = "TriggerShape";
  static std::span<const EnumEntry<TriggerShape>> Entries() {
    static constexpr EnumEntry<TriggerShape> entries[] = {{"Box", TriggerShape::Box},
                                                          {"Sphere", TriggerShape::Sphere}};
    return entries;
  }
};

namespace {

void DescribeTriggerVolume(FieldTable<TriggerVolume>& table) {
  table.Field("shape", &TriggerVolume::shape)
      .Field("center", &TriggerVolume::center)
      .Field("size", &TriggerVolume::size)
      .Field("radius", &TriggerVolume::radius);
}

}  // namespace

void RegisterEngineComponents() {
  ComponentRegistry& registry = ComponentRegistry::Global();
  registry.Add<TriggerVolume>("TriggerVolume", &DescribeTriggerVolume);
  registry.AddRecord<AudioClip>("AudioClip");
  registry.AddRecord<PoolTemplate>("PoolTemplate");
  registry.Add<NamedPool>("NamedPool");
}

}  // namespace larkspin

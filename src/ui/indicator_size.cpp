/*
 * Binds the three floats of an indicator's size to the keys a scene file sets them by.
 */
#include "ui/indicator_size.h"

#include "platform/scene_files/component_registry.h"

namespace larkspin {

void IndicatorSize::Describe(FieldTable<IndicatorSize>& table) {
  table.Field("offScreenOffsetX", &IndicatorSize::offScreenOffsetX)
      .Field("width", &IndicatorSize::width)
      .Field("height", &IndicatorSize::height);
}

}  // namespace larkspin

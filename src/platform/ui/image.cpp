/*
 * Names the fields a scene file may set; the bar's table repeats the inherited `sprite` and
 * `color` beside its own `fillAmount`.
 */
#include "platform/ui/image.h"

#include "platform/scene_files/component_registry.h"

namespace larkspin {

void Image::Describe(FieldTable<Image>& table) {
  table.Field("sprite", &Image::sprite).Field("color", &Image::color);
}

void BarImage::Describe(FieldTable<BarImage>& table) {
  table.Field("sprite", &BarImage::sprite).Field("color", &BarImage::color).Field("fillAmount", &BarImage::fillAmount_);
}

}  // namespace larkspin

/*
 * Gives scene files the label's fields and the three alignment names.
 */
#include "platform/ui/text_label.h"

#include "platform/scene_files/component_registry.h"

namespace larkspin {

// Stands before Describe because a specialisation must be declared before any use that would
// instantiate the template.
template <>
struct EnumNames<TextAlignment> {
  static constexpr std::string_view kTypeName = "TextAlignment";
  static std::span<const EnumEntry<TextAlignment>> Entries() {
    // Static storage keeps the entries alive behind the returned span.
    static constexpr EnumEntry<TextAlignment> entries[] = {
        {"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}};
    return entries;
  }
};

void TextLabel::Describe(FieldTable<TextLabel>& table) {
  table.Field("text", &TextLabel::text)
      .Field("fontSize", &TextLabel::fontSize)
      .Field("color", &TextLabel::color)
      .Field("alignment", &TextLabel::alignment);
}

}  // namespace larkspin

#pragma once
// What a prop's move acts on: its node's local position, or the anchored position of the UI
// element on the same object.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/core/enum_names.h"

namespace larkspin {

enum class LeanTransform : std::int32_t { ObjTransform = 0, ObjRactTransform = 1 };

template <>
struct EnumNames<LeanTransform> {
  static constexpr std::string_view kTypeName = "LeanTransform";
  static std::span<const EnumEntry<LeanTransform>> Entries() {
    static constexpr EnumEntry<LeanTransform> entries[] = {
        {"ObjTransform", LeanTransform::ObjTransform},
        {"ObjRactTransform", LeanTransform::ObjRactTransform}};
    return entries;
  }
};

}  // namespace larkspin

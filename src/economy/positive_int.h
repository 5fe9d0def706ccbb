#pragma once
// A designer number that has to be above zero, such as the career cash that fills the career
// bar: a scene file that gives 0 or less is refused when it loads, with the file and the field.

#include <cstdint>
#include <string>

#include "platform/scene_files/field_codec.h"

namespace larkspin {

struct PositiveInt {
  std::int32_t value = 1;
};

template <>
struct FieldCodec<PositiveInt> {
  static std::string TypeName() { return "positive int"; }
  static void Read(const Json& j, PositiveInt& out, LoadContext& context) {
    std::int32_t read = 0;
    FieldCodec<std::int32_t>::Read(j, read, context);
    if (context.Failed()) return;
    if (read <= 0) return context.Fail("expected an integer above 0, got " + j.dump());
    out.value = read;
  }
  static void Copy(PositiveInt& dst, const PositiveInt& src, const CloneMap&) { dst = src; }
  static Json Write(const PositiveInt& v) { return v.value; }
};

}  // namespace larkspin

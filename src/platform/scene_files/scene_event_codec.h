#pragma once
// Reading a SceneEvent field from a scene file (see scene_event.h for the format).

#include "platform/scene_files/field_codec.h"
#include "platform/core/scene_event.h"

namespace larkspin {

template <>
struct FieldCodec<SceneEvent> {
  static std::string TypeName() { return "event"; }
  static void Read(const Json& j, SceneEvent& out, LoadContext& context);
  static void Copy(SceneEvent& dst, const SceneEvent& src, const CloneMap& map);
  static Json Write(const SceneEvent& v);
};

}  // namespace larkspin

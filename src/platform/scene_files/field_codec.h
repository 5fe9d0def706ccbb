#pragma once
// Reading a designer field from JSON and copying it to a new instance, one codec per field type.
//
//   bool, int32, float, string     JSON true/false, integer, number, string
//   Vec3 / Vec2                    [x, y, z] / [x, y]
//   Color (Vec4)                   [r, g, b] or [r, g, b, a]
//   Quat                           Euler angles in degrees, [x, y, z]
//   enumerations                   a value's name ("Diamond") or its number
//   ValueCurve                     [[time, value], ...] or [[time, value, inTangent, outTangent], ...]
//   std::vector<T>                 an array of T
//   SceneObject*                   a path ("Shop/Press"), "@Name" for a prefab template, or null
//   T* (T a component)             a path to an object holding a T, or "path:Type" for a subtype
//   records                        an object of the record's registered fields
//
// References are resolved after the whole file is read, so they may point forward.

#include <cstdint>
#include <functional>
#include <limits>
#include <typeinfo>
#include <string>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/clone_map.h"
#include "platform/core/component.h"
#include "platform/core/enum_names.h"
#include "platform/scene_files/load_context.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/sequences/value_curve.h"

namespace larkspin {

using Json = nlohmann::json;

std::string DescribeJson(const Json& value);
// A float as the shortest decimal that reads back as the same float (0.3, not 0.30000001).
Json FloatJson(float value);
struct RecordType;
const RecordType* FindRecordType(LoadContext& context, const std::type_info& type);
void ReadRecord(const RecordType& record, void* self, const Json& value, LoadContext& context);
void CopyRecord(const RecordType& record, void* dst, const void* src, const CloneMap& map);
Json WriteRecord(const RecordType& record, const void* self);
const RecordType& RequireRecordType(const std::type_info& type);

template <class V, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static std::string TypeName() { return "bool"; }
  static void Read(const Json& j, bool& out, LoadContext& context) {
    if (!j.is_boolean()) return context.Fail("expected true or false, got " + DescribeJson(j));
    out = j.get<bool>();
  }
  static void Copy(bool& dst, const bool& src, const CloneMap&) { dst = src; }
  static Json Write(const bool& v) { return v; }
};

template <>
struct FieldCodec<std::int32_t> {
  static std::string TypeName() { return "int"; }
  static void Read(const Json& j, std::int32_t& out, LoadContext& context) {
    if (!j.is_number_integer()) return context.Fail("expected an integer, got " + DescribeJson(j));
    using Limits = std::numeric_limits<std::int32_t>;
    // Numbers past the signed 64-bit range are kept unsigned; read signed they would wrap.
    const bool fits = j.is_number_unsigned()
                          ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max())
                          : j.get<std::int64_t>() >= Limits::min() && j.get<std::int64_t>() <= Limits::max();
    if (!fits) return context.Fail("expected a 32-bit integer, got " + j.dump());
    out = j.get<std::int32_t>();
  }
  static void Copy(std::int32_t& dst, const std::int32_t& src, const CloneMap&) { dst = src; }
  static Json Write(const std::int32_t& v) { return v; }
};

// The whole numbers a count field accepts.
struct IntRange {
  std::int32_t low = 0;
  std::int32_t high = 0;
};

// A count read only when it lies within `range`.
void ReadCount(const Json& j, std::int32_t& out, IntRange range, LoadContext& context);

// A number a float can hold: converting a larger one is undefined.
bool IsFloatNumber(const Json& j);

template <>
struct FieldCodec<float> {
  static std::string TypeName() { return "float"; }
  static void Read(const Json& j, float& out, LoadContext& context) {
    if (!IsFloatNumber(j)) return context.Fail("expected a number within float range, got " + DescribeJson(j));
    out = j.get<float>();
  }
  static void Copy(float& dst, const float& src, const CloneMap&) { dst = src; }
  static Json Write(const float& v) { return FloatJson(v); }
};

template <>
struct FieldCodec<std::string> {
  static std::string TypeName() { return "string"; }
  static void Read(const Json& j, std::string& out, LoadContext& context) {
    if (!j.is_string()) return context.Fail("expected a string, got " + DescribeJson(j));
    out = j.get<std::string>();
  }
  static void Copy(std::string& dst, const std::string& src, const CloneMap&) { dst = src; }
  static Json Write(const std::string& v) { return v; }
};

bool ReadFloats(const Json& j, float* out, int count, LoadContext& context);

template <>
struct FieldCodec<Vec3> {
  static std::string TypeName() { return "vector3"; }
  static void Read(const Json& j, Vec3& out, LoadContext& context) {
    float v[3];
    if (ReadFloats(j, v, 3, context)) out = {v[0], v[1], v[2]};
  }
  static void Copy(Vec3& dst, const Vec3& src, const CloneMap&) { dst = src; }
  static Json Write(const Vec3& v) { return {FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)}; }
};

template <>
struct FieldCodec<Vec2> {
  static std::string TypeName() { return "vector2"; }
  static void Read(const Json& j, Vec2& out, LoadContext& context) {
    float v[2];
    if (ReadFloats(j, v, 2, context)) out = {v[0], v[1]};
  }
  static void Copy(Vec2& dst, const Vec2& src, const CloneMap&) { dst = src; }
  static Json Write(const Vec2& v) { return {FloatJson(v.x), FloatJson(v.y)}; }
};

// A colour: [r, g, b] (opaque) or [r, g, b, a].
template <>
struct FieldCodec<Vec4> {
  static std::string TypeName() { return "colour"; }
  static void Read(const Json& j, Vec4& out, LoadContext& context) {
    float v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const int count = j.is_array() && j.size() == 3 ? 3 : 4;
    if (ReadFloats(j, v, count, context)) out = {v[0], v[1], v[2], v[3]};
  }
  static void Copy(Vec4& dst, const Vec4& src, const CloneMap&) { dst = src; }
  static Json Write(const Vec4& v) { return {FloatJson(v.x), FloatJson(v.y), FloatJson(v.z), FloatJson(v.w)}; }
};

template <>
struct FieldCodec<Quat> {
  static std::string TypeName() { return "rotation (Euler degrees)"; }
  static void Read(const Json& j, Quat& out, LoadContext& context) {
    float v[3];
    if (ReadFloats(j, v, 3, context)) out = EulerToQuat({v[0], v[1], v[2]});
  }
  static void Copy(Quat& dst, const Quat& src, const CloneMap&) { dst = src; }
  static Json Write(const Quat& v);
};

template <>
struct FieldCodec<ValueCurve> {
  static std::string TypeName() { return "curve"; }
  static void Read(const Json& j, ValueCurve& out, LoadContext& context);
  static void Copy(ValueCurve& dst, const ValueCurve& src, const CloneMap&) { dst = src; }
  static Json Write(const ValueCurve& v);
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string TypeName() { return std::string(EnumNames<E>::kTypeName); }
  static void Read(const Json& j, E& out, LoadContext& context) {
    const auto entries = EnumNames<E>::Entries();
    if (j.is_string()) {
      const auto text = j.get<std::string>();
      for (const auto& entry : entries)
        if (entry.name == text) {
          out = entry.value;
          return;
        }
    } else if (j.is_number_integer()) {
      const auto number = j.get<std::int64_t>();
      for (const auto& entry : entries)
        if (static_cast<std::int64_t>(entry.value) == number) {
          out = entry.value;
          return;
        }
    }
    std::string names;
    for (const auto& entry : entries) names += (names.empty() ? "" : ", ") + std::string(entry.name);
    context.Fail(fmt::format("expected one of {} ({}), got {}", TypeName(), names, DescribeJson(j)));
  }
  static void Copy(E& dst, const E& src, const CloneMap&) { dst = src; }
  static Json Write(const E& v) {
    for (const auto& entry : EnumNames<E>::Entries())
      if (entry.value == v) return std::string(entry.name);
    return static_cast<std::int64_t>(v);
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string TypeName() { return "array of " + FieldCodec<T>::TypeName(); }
  static void Read(const Json& j, std::vector<T>& out, LoadContext& context) {
    if (!j.is_array()) return context.Fail("expected an array, got " + DescribeJson(j));
    out.clear();
    // Sized first: deferred references keep the addresses of the elements.
    out.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      JsonPathGuard at(context, i);
      FieldCodec<T>::Read(j[i], out[i], context);
    }
  }
  static void Copy(std::vector<T>& dst, const std::vector<T>& src, const CloneMap& map) {
    dst.resize(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) FieldCodec<T>::Copy(dst[i], src[i], map);
  }
  static Json Write(const std::vector<T>& v) {
    Json out = Json::array();
    for (const T& element : v) out.push_back(FieldCodec<T>::Write(element));
    return out;
  }
};

// Resolving "path" or "path:Type" to a component of type T on the target object.
std::string AssignComponent(SceneObject& target, std::string_view typeSuffix, const std::type_info& wanted,
                            const std::function<bool(Component&)>& tryAssign);

template <>
struct FieldCodec<SceneObject*> {
  static std::string TypeName() { return "object reference"; }
  static void Read(const Json& j, SceneObject*& out, LoadContext& context) {
    out = nullptr;
    if (j.is_null()) return;
    if (!j.is_string()) return context.Fail("expected an object path or null, got " + DescribeJson(j));
    SceneObject** slot = &out;
    context.DeferReference(j.get<std::string>(), [slot](SceneObject& target) {
      *slot = &target;
      return std::string();
    });
  }
  static void Copy(SceneObject*& dst, SceneObject* const& src, const CloneMap& map) { dst = map.Map(src); }
  // As a path from the top of the scene, which reads back to the same object from anywhere.
  static Json Write(SceneObject* const& v) { return v ? Json("/" + v->Path()) : Json(nullptr); }
};

template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static std::string TypeName() { return "component reference"; }
  static void Read(const Json& j, T*& out, LoadContext& context) {
    out = nullptr;
    if (j.is_null()) return;
    if (!j.is_string()) return context.Fail("expected a component path or null, got " + DescribeJson(j));
    std::string text = j.get<std::string>();
    const std::size_t colon = text.rfind(':');
    std::string suffix = colon == std::string::npos ? std::string() : text.substr(colon + 1);
    if (colon != std::string::npos) text.resize(colon);
    T** slot = &out;
    context.DeferReference(std::move(text), [slot, suffix](SceneObject& target) {
      return AssignComponent(target, suffix, typeid(T), [slot](Component& c) {
        auto* typed = dynamic_cast<T*>(&c);
        if (typed) *slot = typed;
        return typed != nullptr;
      });
    });
  }
  static void Copy(T*& dst, T* const& src, const CloneMap& map) { dst = map.MapComponent(src); }
  static Json Write(T* const& v) { return v ? Json("/" + v->Object().Path()) : Json(nullptr); }
};

// Plain records (such as a stack's grid row) registered with ComponentRegistry::AddRecord.
template <class R>
struct FieldCodec<R, std::enable_if_t<std::is_class_v<R> && std::is_aggregate_v<R>>> {
  static std::string TypeName() { return "record"; }
  static void Read(const Json& j, R& out, LoadContext& context) {
    if (const RecordType* record = FindRecordType(context, typeid(R))) ReadRecord(*record, &out, j, context);
  }
  static void Copy(R& dst, const R& src, const CloneMap& map) {
    CopyRecord(RequireRecordType(typeid(R)), &dst, &src, map);
  }
  static Json Write(const R& v) { return WriteRecord(RequireRecordType(typeid(R)), &v); }
};

}  // namespace larkspin

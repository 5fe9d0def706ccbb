/*
 * Converts field values to and from JSON for the codecs declared in the header, and matches
 * component references to their targets. Readers check the shape of the JSON first and report a
 * mismatch through the LoadContext, which adds the position kept by the path guards. Records go
 * through a RecordType, whose fields each carry their own read, copy and write functions over
 * untyped pointers. AssignComponent runs later, from the callbacks that component codecs defer,
 * and so reports by returned text instead of through the context.
 */
#include "platform/scene_files/field_codec.h"

#include <algorithm>
#include <cmath>

#include "platform/scene_files/component_registry.h"
#include "platform/core/message_text.h"

namespace larkspin {

namespace {

// Writes `value` as compact JSON into `out`, stopping soon after `out` holds more than `limit`
// characters: a value nested thousands deep or holding megabytes is never written out whole
// (each level writes a character, so the walk goes at most `limit` levels down).
void WriteBrief(const Json& value, std::string& out, std::size_t limit) {
  if (out.size() > limit) return;
  if (value.is_string()) {
    out += '"' + QuoteForMessage(value.get_ref<const std::string&>(), limit) + '"';
  } else if (value.is_object() || value.is_array()) {
    const bool object = value.is_object();
    out += object ? '{' : '[';
    bool first = true;
    for (const auto& [key, item] : value.items()) {
      // Checked again for each item, so that a flat array of a million numbers stops as early as a
      // deep one.
      if (out.size() > limit) return;
      if (!first) out += ',';
      first = false;
      if (object) out += '"' + QuoteForMessage(key, limit) + "\":";
      WriteBrief(item, out, limit);
    }
    out += object ? '}' : ']';
  } else {
    out += value.dump();
  }
}

}  // namespace

std::string DescribeJson(const Json& value) {
  constexpr std::size_t kShown = 40;
  std::string text;
  WriteBrief(value, text, kShown);
  // The dots count towards the limit: 41 characters or more become the first 37 plus "...", 40 in
  // all.
  if (text.size() > kShown) text = text.substr(0, kShown - 3) + "...";
  return fmt::format("{} {}", value.type_name(), text);
}

void ReadCount(const Json& j, std::int32_t& out, IntRange range, LoadContext& context) {
  // Read into a local, so that `out` keeps its old value when the number is malformed or out of
  // range. Both ends of the range are accepted.
  std::int32_t read = 0;
  FieldCodec<std::int32_t>::Read(j, read, context);
  if (context.Failed()) return;
  if (read < range.low || read > range.high) {
    return context.Fail(fmt::format("expected a whole number from {} to {}, got {}", range.low, range.high, read));
  }
  out = read;
}

Json FloatJson(float value) {
  // JSON has no notation for infinity or NaN.
  if (!std::isfinite(value)) return nullptr;
  // Widening the float directly would expose its binary error: 0.3f would be written as
  // 0.30000001192092896. Its shortest text, "0.3", parsed as a double is written as 0.3.
  return std::stod(fmt::format("{}", value));
}

bool IsFloatNumber(const Json& j) {
  return j.is_number() && std::abs(j.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Checks every element before storing the first, so `out` is either filled or untouched. It must
// have room for `count` floats.
bool ReadFloats(const Json& j, float* out, int count, LoadContext& context) {
  const bool shaped = j.is_array() && j.size() == static_cast<std::size_t>(count) &&
                      std::all_of(j.begin(), j.end(), IsFloatNumber);
  if (!shaped) {
    context.Fail(fmt::format("expected an array of {} numbers, got {}", count, DescribeJson(j)));
    return false;
  }
  for (int i = 0; i < count; ++i) out[i] = j[static_cast<std::size_t>(i)].get<float>();
  return true;
}

void FieldCodec<ValueCurve>::Read(const Json& j, ValueCurve& out, LoadContext& context) {
  if (!j.is_array()) return context.Fail("expected an array of keys [time, value(, in, out)], got " + DescribeJson(j));
  // Filled aside and moved into `out` at the end, so a bad key halfway through leaves the old
  // curve whole.
  ValueCurve curve;
  for (std::size_t i = 0; i < j.size(); ++i) {
    JsonPathGuard at(context, i);
    const Json& key = j[i];
    const bool shaped = key.is_array() && (key.size() == 2 || key.size() == 4) &&
                        std::all_of(key.begin(), key.end(), IsFloatNumber);
    if (!shaped) return context.Fail("expected a key [time, value] or [time, value, in, out], got " + DescribeJson(key));
    Keyframe frame;
    frame.time = key[0].get<float>();
    frame.value = key[1].get<float>();
    if (key.size() == 4) {
      frame.inTangent = key[2].get<float>();
      frame.outTangent = key[3].get<float>();
    }
    curve.AddKey(frame);
  }
  // Has to come before the move, while `curve` still holds its keys.
  ValueCurve::NoteLoaded(curve);
  out = std::move(curve);
}

Json FieldCodec<Quat>::Write(const Quat& v) {
  // Written to a hundredth of a degree, so that a default of "no turn" reads [0, 0, 0].
  const Vec3 degrees = QuatToEuler(v);
  // Adding 0.0f turns a negative zero into a plain one: -0.004 rounds to -0, which would otherwise
  // be written as -0.0.
  auto rounded = [](float d) { return FloatJson(std::round(d * 100.0f) / 100.0f + 0.0f); };
  return {rounded(degrees.x), rounded(degrees.y), rounded(degrees.z)};
}

Json FieldCodec<ValueCurve>::Write(const ValueCurve& v) {
  Json keys = Json::array();
  for (const Keyframe& key : v.Keys()) {
    Json written = {FloatJson(key.time), FloatJson(key.value)};
    // Tangents are left out only when both are zero, since a key has two or four numbers, never
    // three. Reading the short form leaves Keyframe's default tangents in place, so those have to
    // stay zero for a curve to survive the round trip.
    if (key.inTangent != 0.0f || key.outTangent != 0.0f) {
      written.push_back(FloatJson(key.inTangent));
      written.push_back(FloatJson(key.outTangent));
    }
    keys.push_back(std::move(written));
  }
  return keys;
}

const RecordType* FindRecordType(LoadContext& context, const std::type_info& type) {
  const RecordType* record = context.Registry().FindRecord(type);
  if (!record) context.Fail(fmt::format("record type {} is not registered", type.name()));
  return record;
}

// Copying and writing have no LoadContext to report to, so a missing registration ends the program
// here, where FindRecordType fails the load instead. This one also looks in the global registry,
// not the context's.
const RecordType& RequireRecordType(const std::type_info& type) {
  const RecordType* record = ComponentRegistry::Global().FindRecord(type);
  if (!record) {
    fmt::print(stderr, "larkspin: record type {} copied but never registered\n", type.name());
    std::abort();
  }
  return *record;
}

// `self` must point to an object of the type `record` describes. Fields the JSON leaves out keep
// their values, and fields read before a failure keep their new ones.
void ReadRecord(const RecordType& record, void* self, const Json& value, LoadContext& context) {
  if (!value.is_object())
    return context.Fail(fmt::format("expected an object of {} fields, got {}", record.name, DescribeJson(value)));
  for (const auto& [key, fieldValue] : value.items()) {
    JsonPathGuard at(context, key);
    const FieldInfo* field = record.Find(key);
    if (!field)
      return context.Fail(fmt::format("unknown field '{}' of {} (fields: {})", key, record.name, record.FieldNames()));
    field->read(self, fieldValue, context);
    if (context.Failed()) return;
  }
}

// The map goes to every field, so that references can be pointed at the cloned objects instead of
// the originals.
void CopyRecord(const RecordType& record, void* dst, const void* src, const CloneMap& map) {
  for (const FieldInfo& field : record.fields) field.copy(dst, src, map);
}

Json WriteRecord(const RecordType& record, const void* self) {
  Json out = Json::object();
  for (const FieldInfo& field : record.fields) out[field.name] = field.write(self);
  return out;
}

// Offers the target's components in order to `tryAssign` and stops at the first it accepts; an
// empty result means success. With "Shop/Press:Lever" the suffix "Lever" must equal the
// component's registered name, and the cast inside `tryAssign` must still succeed.
std::string AssignComponent(SceneObject& target, std::string_view typeSuffix, const std::type_info& wanted,
                            const std::function<bool(Component&)>& tryAssign) {
  const ComponentRegistry& registry = ComponentRegistry::Global();
  for (const auto& component : target.Components()) {
    if (!typeSuffix.empty()) {
      const ComponentType* type = registry.FindByType(typeid(*component));
      if (!type || type->name != typeSuffix) continue;
    }
    if (tryAssign(*component)) return {};
  }
  const ComponentType* wantedType = registry.FindByType(wanted);
  const std::string wantedName = !typeSuffix.empty() ? std::string(typeSuffix)
                                 : wantedType        ? wantedType->name
                                                     : std::string(wanted.name());
  return fmt::format("object '{}' has no {} component", target.Path(), wantedName);
}

}  // namespace larkspin

/*
 * Reads, copies and writes the bindings of a scene event. Reading checks the shape of each entry
 * at once but defers its target, since the object it names may be built later in the load; the
 * deferred callback then picks the component and operation and checks the argument's kind. Until
 * that callback has run, a binding holds its argument but no target from the file. Copying passes
 * the targets through a clone map, and writing gives JSON for a dump.
 */
#include "platform/scene_files/scene_event_codec.h"

#include "platform/scene_files/component_registry.h"

namespace larkspin {

namespace {

bool ReadArgument(const Json& j, SceneEventArgument& argument, LoadContext& context) {
  if (j.is_boolean()) {
    argument.kind = SceneEventArgument::Kind::Bool;
    argument.boolValue = j.get<bool>();
  } else if (j.is_number_integer()) {
    // Tested before is_number(), which is true for integers too. 3 is stored as intValue 3 and
    // floatValue 3.0, so an operation that takes a float can use it, while 3.0 becomes a Float and
    // does not fit an integer operation.
    argument.kind = SceneEventArgument::Kind::Int;
    FieldCodec<std::int32_t>::Read(j, argument.intValue, context);
    argument.floatValue = static_cast<float>(argument.intValue);
  } else if (j.is_number()) {
    argument.kind = SceneEventArgument::Kind::Float;
    argument.floatValue = j.get<float>();
  } else if (j.is_string()) {
    argument.kind = SceneEventArgument::Kind::String;
    argument.stringValue = j.get<std::string>();
  } else {
    context.Fail("expected a bool, number or string argument, got " + DescribeJson(j));
  }
  return !context.Failed();
}

const char* KindName(SceneEventArgument::Kind kind) {
  switch (kind) {
    case SceneEventArgument::Kind::None: return "no argument";
    case SceneEventArgument::Kind::Bool: return "a bool";
    case SceneEventArgument::Kind::Int: return "an integer";
    case SceneEventArgument::Kind::Float: return "a number";
    case SceneEventArgument::Kind::String: return "a string";
  }
  return "?";
}

// An integer written for a float operation is accepted as that number.
bool Fits(SceneEventArgument::Kind wanted, SceneEventArgument::Kind given) {
  // The widening goes one way: Fits(Float, Int) holds, Fits(Int, Float) does not. An operation
  // without an argument takes only a binding without one.
  return wanted == given || (wanted == SceneEventArgument::Kind::Float && given == SceneEventArgument::Kind::Int);
}

}  // namespace

void FieldCodec<SceneEvent>::Read(const Json& j, SceneEvent& out, LoadContext& context) {
  if (!j.is_array())
    return context.Fail("expected an array of {\"target\": path, \"call\": operation}, got " + DescribeJson(j));
  out.Bindings().clear();
  // Sized once, before the loop, because each deferred callback keeps a pointer to its binding,
  // and growing the list later could move the bindings.
  out.Bindings().resize(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    JsonPathGuard at(context, i);
    const Json& entry = j[i];
    if (!entry.is_object() || !entry.contains("target") || !entry["target"].is_string() ||
        !entry.contains("call") || !entry["call"].is_string())
      return context.Fail("expected {\"target\": path, \"call\": operation(, \"arg\": value)}, got " + DescribeJson(entry));
    for (const auto& [key, value] : entry.items())
      if (key != "target" && key != "call" && key != "arg")
        return context.Fail(fmt::format("unknown key '{}' (expected target, call, arg)", key));
    SceneEventArgument argument;
    if (entry.contains("arg") && !ReadArgument(entry["arg"], argument, context)) return;

    std::string target = entry["target"].get<std::string>();
    // The part after the last colon names a component type: "/Press/Sign:TextLabel" gives the
    // target "/Press/Sign" and the type "TextLabel". Without a colon the type stays empty and does
    // not narrow the search.
    const std::size_t colon = target.rfind(':');
    std::string typeName = colon == std::string::npos ? std::string() : target.substr(colon + 1);
    if (colon != std::string::npos) target.resize(colon);
    const std::string call = entry["call"].get<std::string>();
    SceneEvent::Binding* slot = &out.Bindings()[i];
    slot->argument = std::move(argument);
    // The names are captured by value, as the locals are gone when the callback runs. An empty
    // result means the binding is complete; any other text is the error the loader reports.
    context.DeferReference(std::move(target), [slot, typeName, call](SceneObject& object) -> std::string {
      const ComponentRegistry& registry = ComponentRegistry::Global();
      for (const auto& component : object.Components()) {
        const ComponentType* type = registry.FindByType(typeid(*component));
        if (!type || (!typeName.empty() && type->name != typeName)) continue;
        const OperationInfo* operation = type->FindOperation(call);
        if (!operation) {
          // With no type named, the search goes on to the next component; a named type that lacks
          // the operation is an error at once.
          if (typeName.empty()) continue;
          return fmt::format("{} has no operation '{}' (operations: {})", type->name, call, type->OperationNames());
        }
        if (!Fits(operation->argument, slot->argument.kind))
          return fmt::format("{}.{} takes {}, the binding gives {}", type->name, call, KindName(operation->argument),
                             KindName(slot->argument.kind));
        slot->target = component.get();
        slot->operation = operation;
        return {};
      }
      return fmt::format("object '{}' has no component with an operation '{}'", object.Path(), call);
    });
  }
}

void FieldCodec<SceneEvent>::Copy(SceneEvent& dst, const SceneEvent& src, const CloneMap& map) {
  dst.Bindings() = src.Bindings();
  // Operation and argument stay as copied; only the target depends on which object holds the
  // event.
  for (SceneEvent::Binding& binding : dst.Bindings()) binding.target = map.MapComponent(binding.target);
}

Json FieldCodec<SceneEvent>::Write(const SceneEvent& v) {
  Json bindings = Json::array();
  for (const SceneEvent::Binding& binding : v.Bindings()) {
    Json entry = {{"target", binding.target ? binding.target->Object().Name() : std::string()},
                  {"call", binding.operation ? binding.operation->name : std::string()}};
    const SceneEventArgument& a = binding.argument;
    switch (a.kind) {
      // No "arg" key at all, the form Read accepts for a binding without an argument.
      case SceneEventArgument::Kind::None: break;
      case SceneEventArgument::Kind::Bool: entry["arg"] = a.boolValue; break;
      case SceneEventArgument::Kind::Int: entry["arg"] = a.intValue; break;
      case SceneEventArgument::Kind::Float: entry["arg"] = FloatJson(a.floatValue); break;
      case SceneEventArgument::Kind::String: entry["arg"] = a.stringValue; break;
    }
    bindings.push_back(std::move(entry));
  }
  return bindings;
}

}  // namespace larkspin

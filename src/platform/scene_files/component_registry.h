#pragma once
// The designer-facing description of every component type and plain record: its name in scene
// files, how to make one, and its fields (name, type, and the default that a new instance
// carries). Each class describes its fields once, beside the class:
//
//   void ItemStackHolder::Describe(FieldTable<ItemStackHolder>& t) {
//     t.Field("lerpOffset", &ItemStackHolder::lerpOffset);
//     t.Field("maxStackSize", &ItemStackHolder::maxStackSize);
//   }
//
// and is registered by name at start-up (RegisterEngineComponents and the game's catalogue).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene_files/field_codec.h"
#include "platform/core/scene_event.h"
#include "platform/scene_files/scene_event_codec.h"

namespace larkspin {

struct FieldInfo {
  std::string name;
  std::string typeName;
  std::function<void(void* self, const Json& value, LoadContext& context)> read;
  std::function<void(void* dst, const void* src, const CloneMap& map)> copy;
  // The field's value in scene-file form, as a fresh instance carries it.
  std::function<Json()> writeDefault;
  std::function<Json(const void* self)> write;
};

// An operation that scene events (buttons, animation events) may call by name.
struct OperationInfo {
  std::string name;
  SceneEventArgument::Kind argument = SceneEventArgument::Kind::None;
  std::function<void(Component& self, const SceneEventArgument& argument)> invoke;
};

struct RecordType {
  std::string name;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;  // components only
  const FieldInfo* Find(std::string_view fieldName) const;
  const OperationInfo* FindOperation(std::string_view operationName) const;
  std::string FieldNames() const;
  std::string OperationNames() const;
};

struct ComponentType : RecordType {
  std::type_index type = typeid(void);
  ComponentHooks hooks;
  std::function<std::unique_ptr<Component>()> create;
  // The address of the concrete class inside a Component, where the fields live.
  void* (*self)(Component&) = nullptr;
  const void* (*constSelf)(const Component&) = nullptr;
};

template <class T>
class FieldTable {
 public:
  explicit FieldTable(RecordType& type) : type_(type) {}

  // `Owner` is T or a base of T, so that a class lists the fields it inherits.
  template <class V, class Owner>
  FieldTable& Field(std::string_view name, V Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>);
    FieldInfo info;
    info.name = std::string(name);
    info.typeName = FieldCodec<V>::TypeName();
    info.read = [member](void* self, const Json& value, LoadContext& context) {
      FieldCodec<V>::Read(value, static_cast<T*>(self)->*member, context);
    };
    info.copy = [member](void* dst, const void* src, const CloneMap& map) {
      FieldCodec<V>::Copy(static_cast<T*>(dst)->*member, static_cast<const T*>(src)->*member, map);
    };
    info.writeDefault = [member] {
      const T fresh{};
      return FieldCodec<V>::Write(fresh.*member);
    };
    info.write = [member](const void* self) { return FieldCodec<V>::Write(static_cast<const T*>(self)->*member); };
    type_.fields.push_back(std::move(info));
    return *this;
  }

  // A count the game builds or walks that many things for: a value outside `range` fails the load.
  template <class Owner>
  FieldTable& Field(std::string_view name, std::int32_t Owner::*member, IntRange range) {
    Field(name, member);
    type_.fields.back().read = [member, range](void* self, const Json& value, LoadContext& context) {
      ReadCount(value, static_cast<T*>(self)->*member, range, context);
    };
    return *this;
  }

  // Operations callable from scene events: no argument, or one bool, int, float or string.
  FieldTable& Operation(std::string_view name, void (T::*method)()) {
    return AddOperation(name, SceneEventArgument::Kind::None,
                        [method](Component& self, const SceneEventArgument&) { (static_cast<T&>(self).*method)(); });
  }
  FieldTable& Operation(std::string_view name, void (T::*method)(bool)) {
    return AddOperation(name, SceneEventArgument::Kind::Bool, [method](Component& self, const SceneEventArgument& a) {
      (static_cast<T&>(self).*method)(a.boolValue);
    });
  }
  FieldTable& Operation(std::string_view name, void (T::*method)(std::int32_t)) {
    return AddOperation(name, SceneEventArgument::Kind::Int, [method](Component& self, const SceneEventArgument& a) {
      (static_cast<T&>(self).*method)(a.intValue);
    });
  }
  FieldTable& Operation(std::string_view name, void (T::*method)(float)) {
    return AddOperation(name, SceneEventArgument::Kind::Float, [method](Component& self, const SceneEventArgument& a) {
      (static_cast<T&>(self).*method)(a.floatValue);
    });
  }
  FieldTable& Operation(std::string_view name, void (T::*method)(const std::string&)) {
    return AddOperation(name, SceneEventArgument::Kind::String, [method](Component& self, const SceneEventArgument& a) {
      (static_cast<T&>(self).*method)(a.stringValue);
    });
  }

 private:
  template <class Invoke>
  FieldTable& AddOperation(std::string_view name, SceneEventArgument::Kind kind, Invoke invoke) {
    type_.operations.push_back({std::string(name), kind, std::move(invoke)});
    return *this;
  }

  RecordType& type_;
};

class ComponentRegistry {
 public:
  // The one registry of the program; types are added at start-up, before any scene loads.
  static ComponentRegistry& Global();

  // T provides `static void Describe(FieldTable<T>&)`. Adding a name twice keeps the first.
  template <class T>
  void Add(std::string_view name) {
    Add<T>(name, &T::Describe);
  }
  template <class T>
  void Add(std::string_view name, void (*describe)(FieldTable<T>&)) {
    if (components_.count(std::string(name))) return;
    auto type = std::make_unique<ComponentType>();
    type->name = std::string(name);
    type->type = typeid(T);
    type->hooks = ComponentHooks::Of<T>();
    type->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    type->self = [](Component& c) -> void* { return static_cast<T*>(&c); };
    type->constSelf = [](const Component& c) -> const void* { return static_cast<const T*>(&c); };
    FieldTable<T> table(*type);
    describe(table);
    byType_[type->type] = type.get();
    components_[type->name] = std::move(type);
  }

  // R is a plain record providing `static void Describe(FieldTable<R>&)`.
  template <class R>
  void AddRecord(std::string_view name) {
    if (records_.count(typeid(R))) return;
    auto type = std::make_unique<RecordType>();
    type->name = std::string(name);
    FieldTable<R> table(*type);
    R::Describe(table);
    records_[typeid(R)] = std::move(type);
  }

  const ComponentType* Find(std::string_view name) const;
  const ComponentType* FindByType(const std::type_info& type) const;
  const RecordType* FindRecord(const std::type_info& type) const;
  std::string ComponentNames() const;
  // In name order, for the component reference.
  std::vector<const ComponentType*> Components() const;
  std::vector<const RecordType*> Records() const;

 private:
  std::unordered_map<std::string, std::unique_ptr<ComponentType>> components_;
  std::unordered_map<std::type_index, const ComponentType*> byType_;
  std::unordered_map<std::type_index, std::unique_ptr<RecordType>> records_;
};

// The engine's own components (trigger volumes, the pool, ...).
void RegisterEngineComponents();

}  // namespace larkspin

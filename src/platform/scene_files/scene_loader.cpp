/*
 * Loads scene JSON in two passes: the first parses the text and builds objects, the second turns
 * the paths written in fields into objects once they all exist. Templates are built first, under
 * an inactive store object, and each copy is built again from its template's parsed text. One
 * Loader serves one load and owns the parsed documents and the contexts, which the template
 * records point into. The first error stops the load and is the one returned, and the build scope
 * is then abandoned.
 */
#include "platform/scene_files/scene_loader.h"

#include <deque>
#include <map>
#include <memory>
#include <variant>
#include <vector>

#include "platform/scene_files/component_registry.h"
#include "platform/scene_files/json_document.h"
#include "platform/scene_files/load_budget.h"
#include "platform/scene_files/prefab_paths.h"
#include "platform/scene_files/regular_file.h"
#include "platform/core/scene.h"

namespace larkspin {

namespace {

// Looked up by name, so a second load into the same scene finds and reuses the store made by the
// first.
constexpr std::string_view kPrefabStore = "[prefabs]";

bool IsOneOf(std::string_view key, std::initializer_list<std::string_view> keys) {
  for (std::string_view k : keys)
    if (k == key) return true;
  return false;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::variant<std::string, std::string> text = ReadRegularFile(file);
  // Both alternatives are strings, so only the index tells contents (0) from an error (1). The
  // error text is dropped, as a PrefabFileReader can only answer with text or nothing.
  if (text.index() != 0) return std::nullopt;
  return std::move(std::get<0>(text));
}

// Borrows the scene, the registry and the prefab reader by reference, so all three must outlive
// it. The building functions give false or null only after recording an error, and their callers
// return at once.
class Loader {
 public:
  Loader(Scene& scene, const PrefabFileReader& readPrefab)
      : scene_(scene), registry_(ComponentRegistry::Global()), readPrefab_(readPrefab) {}

  SceneLoadResult LoadText(std::string_view text, const std::string& fileName,
                           const std::filesystem::path& directory) {
    // Opened before the first object is created, so that it covers everything the load builds,
    // templates included.
    Scene::BuildScope building(scene_);
    SceneLoadResult result;
    // The order matters: a reference may name an object that stands later in the file, so nothing
    // is resolved until the whole document is built.
    if (LoadSceneDocument(text, fileName, directory) && ResolveReferences()) {
      result.ok = true;
    } else {
      building.Abandon();
      result.error = firstError_;
    }
    return result;
  }

 private:
  // Keeps the first error and ignores later ones. Returns false so that a caller can report and
  // leave in one statement. Inside a copy's overrides the note is added, as in "...; in 'Stone
  // (3)', a copy of prefab 'Stone'".
  bool Fail(const std::string& error) {
    if (firstError_.empty()) firstError_ = error + overrideNote_;
    return false;
  }
  // Moves a context's failure into the loader's result; true when there is none. A context.Fail
  // without a Check after it would stop the load with no message in the result.
  bool Check(LoadContext& context) { return context.Failed() ? Fail(context.Error()) : true; }

  // Documents live as long as the loader: copies of a prefab are built from its template's text.
  const Json* Parse(std::string_view text, const std::string& fileName) {
    std::variant<Json, JsonDocumentError> parsed = ParseJsonDocument(text);
    if (const auto* error = std::get_if<JsonDocumentError>(&parsed)) {
      Fail(fileName + ": " + error->message);
      return nullptr;
    }
    // A deque does not move its elements when it grows at the end, so pointers handed out earlier,
    // such as Prefab::desc, stay valid as more documents are parsed.
    return &documents_.emplace_back(std::move(std::get<Json>(parsed)));
  }

  // Handles "prefabs" before "objects" whatever their order in the text, because a copy can only
  // name a template that is already registered. Both keys are optional: an empty object loads as a
  // scene with nothing added.
  bool LoadSceneDocument(std::string_view text, const std::string& fileName,
                         const std::filesystem::path& directory) {
    const Json* document = Parse(text, fileName);
    if (!document) return false;
    LoadContext& context = NewContext(fileName);
    if (!document->is_object())
      return Fail(fileName + ": /: expected an object with \"prefabs\" and \"objects\", got " +
                  DescribeJson(*document));
    // Checked before anything is built, so a misspelled section is reported and not passed over as
    // an absent one.
    for (const auto& [key, value] : document->items()) {
      if (!IsOneOf(key, {"prefabs", "objects"}))
        return Fail(fmt::format("{}: /{}: unknown key (expected \"prefabs\" or \"objects\")", fileName, key));
    }
    if (document->contains("prefabs")) {
      JsonPathGuard at(context, "prefabs");
      const Json& prefabs = document->at("prefabs");
      if (!prefabs.is_array()) return Fail(context.File() + ": /prefabs: expected an array of prefab files or objects");
      for (std::size_t i = 0; i < prefabs.size(); ++i) {
        JsonPathGuard item(context, i);
        if (!LoadPrefab(prefabs[i], i, context, directory)) return false;
      }
    }
    if (document->contains("objects")) {
      JsonPathGuard at(context, "objects");
      const Json& objects = document->at("objects");
      if (!objects.is_array()) {
        context.Fail("expected an array of objects, got " + DescribeJson(objects));
        return Check(context);
      }
      for (std::size_t i = 0; i < objects.size(); ++i) {
        JsonPathGuard item(context, i);
        if (!BuildObject(objects[i], nullptr, context)) return false;
      }
    }
    return true;
  }

  // Each context is allocated on its own, so the reference returned here survives the vector's
  // growth; Prefab::context relies on that. Contexts are kept until the end because
  // ResolveReferences collects the deferred references from them.
  LoadContext& NewContext(const std::string& fileName) {
    contexts_.push_back(std::make_unique<LoadContext>(fileName, registry_));
    return *contexts_.back();
  }

  SceneObject& PrefabStore() {
    if (SceneObject* store = scene_.Find(kPrefabStore)) return *store;
    SceneObject& store = scene_.CreateObject(std::string(kPrefabStore));
    store.SetActive(false);
    return store;
  }

  // Takes either an object written in place or the path of a file holding one. Errors about the
  // entry itself go to the scene's context; errors inside a prefab file go to a context named
  // after that file.
  bool LoadPrefab(const Json& entry, std::size_t index, LoadContext& from,
                  const std::filesystem::path& directory) {
    if (entry.is_object()) {
      // A context of its own, positioned at the entry, as a prefab file has.
      LoadContext& own = NewContext(from.File());
      own.Push("prefabs");
      own.Push(index);
      return AddPrefab(entry, own);
    }
    if (!entry.is_string()) {
      from.Fail("expected a prefab file path or an object, got " + DescribeJson(entry));
      return Check(from);
    }
    const std::filesystem::path file = directory / entry.get<std::string>();
    const std::optional<std::string> text = readPrefab_(file);
    if (!text) {
      from.Fail(fmt::format("cannot read prefab file '{}'", file.string()));
      return Check(from);
    }
    const Json* document = Parse(*text, file.string());
    if (!document) return false;
    return AddPrefab(*document, NewContext(file.string()));
  }

  // Builds the template as a real object under the store and then registers it by its final name,
  // which its own "name" key or the template it copies may have given.
  bool AddPrefab(const Json& desc, LoadContext& context) {
    // The difference in the running count is the size of the template. With 10 objects built
    // before and a root with two children, the count reaches 13 and the template records 3.
    const std::int64_t before = objectsBuilt_;
    SceneObject* root = BuildObject(desc, &PrefabStore(), context, /*prefabRoot=*/true);
    if (!root) return false;
    if (prefabs_.count(root->Name())) {
      context.Fail(fmt::format("a prefab named '{}' exists already", root->Name()));
      return Check(context);
    }
    prefabs_[root->Name()] = {root, &desc, &context, objectsBuilt_ - before};
    return true;
  }

  // Builds one object and everything below it, either new or as a copy of a template, and returns
  // null once an error is recorded. The steps run from general to specific: template, own keys,
  // components, children, overrides. prefabRoot makes the object the base for relative references
  // read through this context.
  SceneObject* BuildObject(const Json& desc, SceneObject* parent, LoadContext& context,
                           bool prefabRoot = false) {
    if (!desc.is_object()) {
      context.Fail("expected an object, got " + DescribeJson(desc));
      Check(context);
      return nullptr;
    }
    for (const auto& [key, value] : desc.items()) {
      if (!IsOneOf(key, {"name", "tag", "active", "position", "rotation", "scale", "components",
                         "children", "prefab", "overrides"})) {
        JsonPathGuard at(context, key);
        context.Fail("unknown key (expected name, tag, active, position, rotation, scale, "
                     "components, children, prefab or overrides)");
        Check(context);
        return nullptr;
      }
    }
    if (desc.contains("overrides") && !desc.contains("prefab")) {
      JsonPathGuard at(context, "overrides");
      context.Fail("overrides belong to a copy of a prefab (expected \"prefab\" beside them)");
      Check(context);
      return nullptr;
    }

    SceneObject* object = nullptr;
    bool fromPrefab = false;
    // The copy's objects by their paths as its prefab names them, for its overrides.
    PrefabPaths prefabPaths;
    if (desc.contains("prefab")) {
      JsonPathGuard at(context, "prefab");
      const Json& name = desc["prefab"];
      // A template is registered only after it is built, so it cannot name itself or one listed
      // later, and the recursion below always ends. A value that is not a string takes the same
      // error path as an unknown name.
      auto it = name.is_string() ? prefabs_.find(name.get<std::string>()) : prefabs_.end();
      if (it == prefabs_.end()) {
        context.Fail("expected the name of a prefab listed before, got " + DescribeJson(name));
        Check(context);
        return nullptr;
      }
      // Built again from the template's text rather than copied: the template's references are
      // not resolved yet, and read again they resolve into the copy.
      const Prefab& prefab = it->second;
      // The copy is counted as it is built; a copy the budget cannot hold is not begun.
      if (!WithinBudget(prefab.objects, context)) return nullptr;
      // Read with the template's own context, so errors point to the text of the prefab and the
      // caller's reference base is left alone.
      object = BuildObject(*prefab.desc, parent, *prefab.context, /*prefabRoot=*/true);
      if (!object) return nullptr;
      fromPrefab = true;
      // Taken before the copy's own keys and overrides rename anything.
      prefabPaths = PathsUnder(*object);
      // The references of a prefab whose root is a copy of another prefab name the objects as
      // that other prefab did, before the first prefab's overrides renamed them.
      copies_.try_emplace(object, prefabPaths);
    } else {
      if (!desc.contains("name")) {
        context.Fail("an object needs a \"name\"");
        Check(context);
        return nullptr;
      }
      if (!WithinBudget(1, context)) return nullptr;
      // Only objects created here are counted. A copy's objects pass through this line in the
      // recursive call, so the copy itself adds nothing and none is counted twice.
      ++objectsBuilt_;
      // Created without a name; ReadObjectKeys sets it from the "name" key whose presence was
      // checked above.
      object = &scene_.CreateObject(std::string(), parent);
    }
    // Set before any field is read, since references deferred from here on are to be relative to
    // this root. For a root that is itself a copy, the inner call worked on the other template's
    // context.
    if (prefabRoot) context.SetReferenceBase(object);

    // Only the keys present are applied, so a copy keeps the template's value for each key it
    // leaves out.
    if (!ReadObjectKeys(desc, *object, context)) return nullptr;
    if (desc.contains("components")) {
      JsonPathGuard at(context, "components");
      // For a copy of a template with a Gem, an entry { "type": "Gem", "cut": 2 } sets cut on that
      // Gem and leaves its other fields; an entry of a type the copy lacks adds a component.
      if (!ReadComponents(desc["components"], *object,
                          fromPrefab ? ComponentEntries::SetOrAdd : ComponentEntries::Add, context))
        return nullptr;
    }
    if (desc.contains("children")) {
      JsonPathGuard at(context, "children");
      const Json& children = desc["children"];
      if (!children.is_array()) {
        context.Fail("expected an array of objects, got " + DescribeJson(children));
        Check(context);
        return nullptr;
      }
      for (std::size_t i = 0; i < children.size(); ++i) {
        JsonPathGuard item(context, i);
        // In a copy these come in addition to the children built from the template. They are
        // missing from prefabPaths, which was taken earlier, so overrides cannot name them.
        if (!BuildObject(children[i], object, context)) return nullptr;
      }
    }
    // Applied last, but found through the paths taken before any renaming. "prefab" is known to be
    // a string here, because the lookup above succeeded.
    if (desc.contains("overrides") &&
        !ApplyOverrides(desc["overrides"], *object, prefabPaths, desc["prefab"].get<std::string>(), context))
      return nullptr;
    if (prefabRoot) context.SetReferenceBase(nullptr);
    return object;
  }

  // "overrides": { "Press/Sign": { "position": [...], "components": [{ "type": "TextLabel", ... }] } }
  // sets keys and component fields of objects inside a copy, named by their path in the prefab.
  bool ApplyOverrides(const Json& overrides, const SceneObject& copy,
                      const PrefabPaths& paths, const std::string& prefabName,
                      LoadContext& context) {
    JsonPathGuard at(context, "overrides");
    if (!overrides.is_object()) {
      context.Fail("expected an object from paths inside the prefab to their overrides, got " +
                   DescribeJson(overrides));
      return Check(context);
    }
    // Set before the loop because Fail adds it at the moment an error is recorded, and cleared
    // afterwards so that errors elsewhere do not mention this copy.
    overrideNote_ = fmt::format("; in '{}', a copy of prefab '{}'", copy.Name(), prefabName);
    bool ok = true;
    for (const auto& [path, entry] : overrides.items()) {
      JsonPathGuard item(context, path);
      ok = ApplyOverride(paths, path, entry, context);
      if (!ok) break;
    }
    overrideNote_.clear();
    return ok;
  }

  bool ApplyOverride(const PrefabPaths& paths, const std::string& path,
                     const Json& entry, LoadContext& context) {
    // Looks up the path as the prefab spells it, so renaming "Chip" to "Flake" in one override
    // does not change how another names "Chip" or the objects below it.
    auto target = paths.find(path);
    if (target == paths.end()) {
      context.Fail(fmt::format("no object at path '{}' inside the prefab (expected one of: {})", path,
                               NearbyPaths(paths, path)));
      return Check(context);
    }
    if (!entry.is_object()) {
      context.Fail("expected an object of keys to override, got " + DescribeJson(entry));
      return Check(context);
    }
    for (const auto& [key, value] : entry.items()) {
      // The list is shorter than the one for a whole object: an override cannot add children, copy
      // a prefab or hold overrides of its own.
      if (!IsOneOf(key, {"name", "tag", "active", "position", "rotation", "scale", "components"})) {
        JsonPathGuard at(context, key);
        context.Fail("unknown key (expected name, tag, active, position, rotation, scale or components)");
        return Check(context);
      }
    }
    if (!ReadObjectKeys(entry, *target->second, context)) return false;
    if (!entry.contains("components")) return true;
    JsonPathGuard at(context, "components");
    // Set and not SetOrAdd: naming a component the object lacks is an error here, while in a
    // copy's own "components" it adds one.
    return ReadComponents(entry["components"], *target->second, ComponentEntries::Set, context);
  }

  // Whether `objects` more fit in the file's budget.
  bool WithinBudget(std::int64_t objects, LoadContext& context) {
    // Reaching the limit exactly is allowed. With 90 objects built, a copy of 20 is tested as 110
    // before its first object is created.
    if (objectsBuilt_ + objects <= kMaxLoadedObjects) return true;
    context.Fail(fmt::format("the scene would have {} objects or more, and a scene may have at most {}",
                             objectsBuilt_ + objects, kMaxLoadedObjects));
    return Check(context);
  }

  // Applies the keys that are present and leaves the rest of the object as it is, which lets new
  // objects, copies and overrides share it.
  bool ReadObjectKeys(const Json& desc, SceneObject& object, LoadContext& context) {
    std::string text;
    bool flag = true;
    Vec3 vector{0.0f};
    if (desc.contains("name")) {
      JsonPathGuard at(context, "name");
      FieldCodec<std::string>::Read(desc["name"], text, context);
      // Checked at once, unlike the keys below, because the text is examined next and a value of
      // the wrong type should be reported as that, not as a bad name.
      if (context.Failed()) return Check(context);
      // A slash separates names in paths, so an object called "A/B" could not be told from a child
      // B of A.
      if (text.empty() || text.find('/') != std::string::npos) {
        context.Fail("expected a non-empty name without '/'");
        return Check(context);
      }
      object.SetName(text);
    }
    if (desc.contains("tag")) {
      JsonPathGuard at(context, "tag");
      FieldCodec<std::string>::Read(desc["tag"], text, context);
      object.SetTag(text);
    }
    if (desc.contains("active")) {
      JsonPathGuard at(context, "active");
      FieldCodec<bool>::Read(desc["active"], flag, context);
      object.SetActive(flag);
    }
    if (desc.contains("position")) {
      JsonPathGuard at(context, "position");
      FieldCodec<Vec3>::Read(desc["position"], vector, context);
      object.Node().SetLocalPosition(vector);
    }
    if (desc.contains("rotation")) {
      JsonPathGuard at(context, "rotation");
      // The file gives three Euler angles, such as [0, 90, 0], while the node is later read back
      // as a quaternion.
      FieldCodec<Vec3>::Read(desc["rotation"], vector, context);
      object.Node().SetLocalEulerAngles(vector);
    }
    if (desc.contains("scale")) {
      JsonPathGuard at(context, "scale");
      FieldCodec<Vec3>::Read(desc["scale"], vector, context);
      object.Node().SetLocalScale(vector);
    }
    // One check for all keys from "tag" on. A setter may have run after a failed read, but the
    // failure reported here ends the load.
    return Check(context);
  }

  // What a component entry does: adds a component, sets the fields of the object's component of
  // its type (adding one when there is none: a copy's own "components"), or only sets them (an
  // override inside a copy, where a missing component is a mistake).
  enum class ComponentEntries { Add, SetOrAdd, Set };

  bool ReadComponents(const Json& list, SceneObject& object, ComponentEntries entries, LoadContext& context) {
    if (!list.is_array()) {
      context.Fail("expected an array of components, got " + DescribeJson(list));
      return Check(context);
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      JsonPathGuard item(context, i);
      const Json& entry = list[i];
      if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
        context.Fail("expected an object with a \"type\" string");
        return Check(context);
      }
      const std::string typeName = entry["type"].get<std::string>();
      const ComponentType* type = registry_.Find(typeName);
      if (!type) {
        JsonPathGuard at(context, "type");
        context.Fail(fmt::format("unknown component type '{}' (known: {})", typeName, registry_.ComponentNames()));
        return Check(context);
      }
      Component* component = nullptr;
      if (entries != ComponentEntries::Add) {
        // Compares the exact dynamic type, and takes the first match when the object has several
        // components of that type.
        for (const auto& existing : object.Components())
          if (typeid(*existing) == type->type) {
            component = existing.get();
            break;
          }
      }
      if (!component && entries == ComponentEntries::Set) {
        JsonPathGuard at(context, "type");
        context.Fail(fmt::format("'{}' has no {} to override (its components: {})", object.Name(), typeName,
                                 ComponentNames(object)));
        return Check(context);
      }
      // Noted before a component is added below, after which the pointer is non-null in both
      // cases.
      const bool overriding = component != nullptr;
      // Made before its fields are read, so fields the entry leaves out keep the values the new
      // component starts with.
      if (!component) component = &object.AddComponent(type->create(), type->hooks);
      for (const auto& [key, value] : entry.items()) {
        if (key == "type") continue;
        JsonPathGuard at(context, key);
        if (key == "enabled") {
          bool enabled = true;
          FieldCodec<bool>::Read(value, enabled, context);
          component->SetEnabled(enabled);
        } else if (const FieldInfo* field = type->Find(key)) {
          // Identifies one field of one component, so that references deferred while reading it
          // can be found again if a later entry replaces the value.
          const LoadContext::FieldSlot slot{component, field};
          // The earlier value may have deferred references through the template's context, not
          // this one, so each context is asked to drop them. Otherwise the old reference would
          // still be assigned in the second pass, for an event even through a pointer to a binding
          // that the new read has cleared.
          if (overriding)
            for (const auto& other : contexts_) other->DropReferences(slot);
          context.SetFieldSlot(slot);
          field->read(type->self(*component), value, context);
          // Cleared so that references read afterwards are not tied to this field.
          context.SetFieldSlot({});
        } else {
          context.Fail(fmt::format("unknown field '{}' of {} (fields: {})", key, typeName, type->FieldNames()));
        }
        if (context.Failed()) return Check(context);
      }
    }
    return true;
  }

  // Lists the object's components for an error message; one whose type is not registered appears
  // as "?".
  std::string ComponentNames(const SceneObject& object) const {
    std::string names;
    for (const auto& component : object.Components()) {
      const ComponentType* type = registry_.FindByType(typeid(*component));
      names += (names.empty() ? "" : ", ") + (type ? type->name : std::string("?"));
    }
    return names.empty() ? "none" : names;
  }

  // Finds the object a path means, or null, which the caller reports. "@Stone" is the root of a
  // template, "/Press/Sign" starts at the top of the scene whatever the base, and "Chip" is
  // searched under the base if there is one and from the top of the scene if not.
  SceneObject* Resolve(const std::string& path, SceneObject* base) const {
    if (path.empty()) return nullptr;
    if (path[0] == '@') {
      auto it = prefabs_.find(path.substr(1));
      return it == prefabs_.end() ? nullptr : it->second.root;
    }
    // A bare "/" would find the scene's hidden root.
    if (path[0] == '/') return path.size() > 1 ? scene_.Find(std::string_view(path).substr(1)) : nullptr;
    if (!base) return scene_.Find(path);
    if (path == ".") return base;
    // Inside a copy, by the names the prefab gives (an override may have renamed objects since);
    // what the copy added itself, by its own names.
    if (auto copy = copies_.find(base); copy != copies_.end())
      if (auto found = copy->second.find(path); found != copy->second.end()) return found->second;
    return base->FindChild(path);
  }

  // The second pass, run over every context in the order they were made. Each reference carries
  // the base and JSON path from the time it was read, so the error can still point to its place in
  // the text.
  bool ResolveReferences() {
    for (const auto& context : contexts_) {
      for (LoadContext::Reference& reference : context->TakeReferences()) {
        SceneObject* target = Resolve(reference.path, reference.base);
        if (!target)
          return Fail(fmt::format("{}: {}: no object at path '{}'", context->File(), reference.jsonPath, reference.path));
        // The callback stores the target in the field and returns an empty string, or says why
        // this object does not fit.
        const std::string mismatch = reference.assign(*target);
        if (!mismatch.empty())
          return Fail(fmt::format("{}: {}: {}", context->File(), reference.jsonPath, mismatch));
      }
    }
    return true;
  }

  // A template and what it was built from.
  struct Prefab {
    // Belongs to the scene; desc and context below point into documents_ and contexts_.
    SceneObject* root = nullptr;
    const Json* desc = nullptr;
    LoadContext* context = nullptr;
    // Objects a copy builds: the template's own count.
    std::int64_t objects = 0;
  };

  Scene& scene_;
  const ComponentRegistry& registry_;
  // A reference to the caller's function object, which has to live until the load is over.
  const PrefabFileReader& readPrefab_;
  std::deque<Json> documents_;
  std::vector<std::unique_ptr<LoadContext>> contexts_;
  std::map<std::string, Prefab> prefabs_;
  // Each copy's objects by their paths as the prefab that built them names them, for its
  // references.
  std::map<const SceneObject*, PrefabPaths> copies_;
  // Said after an error met while applying a copy's overrides: which copy it was.
  std::string overrideNote_;
  // Empty means that nothing has failed yet.
  std::string firstError_;
  // Templates count as well as the objects of the scene, so a template of 3 copied twice uses 9 of
  // the budget.
  std::int64_t objectsBuilt_ = 0;
};

}  // namespace

SceneLoadResult LoadSceneText(Scene& scene, std::string_view text, const std::string& fileName,
                              const std::filesystem::path& directory) {
  // ReadFile is wrapped in a temporary PrefabFileReader that lives until this call returns, long
  // enough for the Loader that refers to it.
  return LoadSceneText(scene, text, fileName, directory, ReadFile);
}

SceneLoadResult LoadSceneText(Scene& scene, std::string_view text, const std::string& fileName,
                              const std::filesystem::path& directory,
                              const PrefabFileReader& readPrefab) {
  return Loader(scene, readPrefab).LoadText(text, fileName, directory);
}

// Unlike a prefab that cannot be read, a scene file keeps the reason in its message. The file's
// parent directory becomes the base for prefab paths: for "scenes/level.json",
// "prefabs/stone.json" is read from "scenes/prefabs/stone.json".
SceneLoadResult LoadSceneFile(Scene& scene, const std::filesystem::path& file) {
  std::variant<std::string, std::string> text = ReadRegularFile(file);
  if (const auto* error = std::get_if<1>(&text)) return {false, file.string() + ": cannot read the scene file: " + *error};
  return LoadSceneText(scene, std::get<0>(text), file.string(), file.parent_path());
}

}  // namespace larkspin

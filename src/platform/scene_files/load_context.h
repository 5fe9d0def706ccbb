#pragma once
// What reading designer data needs besides the value itself: where in the file it is (for error
// messages that name the file and the JSON path) and the references to objects and components,
// which are collected while reading and resolved once every object of the file exists.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace larkspin {

class ComponentRegistry;
class SceneObject;

class LoadContext {
 public:
  // Assigns the resolved object to the field; answers an empty string, or what was expected when
  // the object does not fit (for instance lacks the component the field refers to).
  using Assign = std::function<std::string(SceneObject& target)>;

  // A designer field of one component, named by the component and the field's description.
  struct FieldSlot {
    const void* component = nullptr;
    const void* field = nullptr;
    bool operator==(const FieldSlot&) const = default;
  };

  struct Reference {
    std::string jsonPath;
    std::string path;         // as written in the file
    SceneObject* base = nullptr;  // prefab root for relative paths inside a prefab; none in a scene
    FieldSlot slot;           // the field the reference was read into
    Assign assign;
  };

  LoadContext(std::string file, const ComponentRegistry& registry)
      : file_(std::move(file)), registry_(registry) {}

  const std::string& File() const { return file_; }
  const ComponentRegistry& Registry() const { return registry_; }

  void Push(std::string_view key);
  void Push(std::size_t index);
  void Pop();
  std::string JsonPath() const;

  // Records the first error with the current position; later errors are dropped, since they
  // usually follow from the first.
  void Fail(std::string_view what);
  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }

  void SetReferenceBase(SceneObject* base) { base_ = base; }
  // The field the references deferred from now on are read into.
  void SetFieldSlot(FieldSlot slot) { slot_ = slot; }
  void DeferReference(std::string path, Assign assign);
  // A field read again (a prefab copy's override) forgets the references read into it before:
  // they would overwrite the new value, or write into storage it has freed.
  void DropReferences(FieldSlot slot);
  std::vector<Reference> TakeReferences() { return std::move(references_); }

 private:
  std::string file_;
  const ComponentRegistry& registry_;
  std::vector<std::string> path_;
  std::string error_;
  SceneObject* base_ = nullptr;
  FieldSlot slot_;
  std::vector<Reference> references_;
};

// Pushes a JSON path element for the lifetime of the guard.
class JsonPathGuard {
 public:
  template <class Key>
  JsonPathGuard(LoadContext& context, Key key) : context_(context) {
    context_.Push(key);
  }
  ~JsonPathGuard() { context_.Pop(); }
  JsonPathGuard(const JsonPathGuard&) = delete;
  JsonPathGuard& operator=(const JsonPathGuard&) = delete;

 private:
  LoadContext& context_;
};

}  // namespace larkspin

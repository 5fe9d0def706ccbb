/*
 * Turns a scene into text by walking its objects depth first, a parent's lines before its
 * children's, so that two dumps can be compared line by line. Each component is looked up in the
 * registry by its dynamic type, and the fields of that type write themselves as JSON. Dumping a
 * file first loads it into a temporary scene, and gives the load error in place of the dump when
 * that fails.
 */
#include "platform/scene_files/scene_dump.h"

#include <fmt/format.h>

#include "platform/core/scene.h"
#include "platform/scene_files/component_registry.h"

namespace larkspin {

namespace {

void DumpObject(std::string& out, const SceneObject& object, const ComponentRegistry& registry) {
  const std::string path = object.Path();
  const SceneNode& node = object.Node();
  out += fmt::format("{} active {}\n", path, object.ActiveSelf());
  // As a JSON string the tag is quoted and escaped, so an empty tag or one with a line break still
  // takes exactly one line.
  out += fmt::format("{} tag {}\n", path, Json(object.Tag()).dump());
  out += fmt::format("{} position {}\n", path, FieldCodec<Vec3>::Write(node.LocalPosition()).dump());
  out += fmt::format("{} rotation {}\n", path, FieldCodec<Quat>::Write(node.LocalRotation()).dump());
  out += fmt::format("{} scale {}\n", path, FieldCodec<Vec3>::Write(node.LocalScale()).dump());
  for (const auto& component : object.Components()) {
    const ComponentType* type = registry.FindByType(typeid(*component));
    if (!type) {
      // Added by code rather than by the file: only its presence can be told.
      out += fmt::format("{} {}\n", path, typeid(*component).name());
      continue;
    }
    out += fmt::format("{} {} enabled {}\n", path, type->name, component->Enabled());
    const void* self = type->constSelf(*component);
    for (const FieldInfo& field : type->fields)
      out += fmt::format("{} {} {} {}\n", path, type->name, field.name, field.write(self).dump());
  }
  for (const SceneNode* child : node.Children()) DumpObject(out, child->Object(), registry);
}

}  // namespace

std::string DumpScene(Scene& scene, const ComponentRegistry& registry) {
  std::string out;
  for (const SceneNode* child : scene.RootNode().Children()) DumpObject(out, child->Object(), registry);
  return out;
}

SceneFileDump DumpSceneFile(const std::filesystem::path& file, const ComponentRegistry& registry) {
  Scene scene;
  Scene::BuildScope building(scene);
  const SceneLoadResult loaded = LoadSceneFile(scene, file);
  SceneFileDump dump{loaded.ok, loaded.ok ? DumpScene(scene, registry) : loaded.error};
  // Abandoned only after the text is built, and after a failed load too. The scene is declared
  // before the scope and so outlives it.
  building.Abandon();
  return dump;
}

}  // namespace larkspin

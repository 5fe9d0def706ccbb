#pragma once
// Everything a scene file set, as text: one line per object key and per component field, each
// starting with the object's path, in the scene's order. Two ways of writing a scene (an object
// spelled out, or a prefab copy with overrides) build the same scene when their dumps are equal;
// `larkspin --dump-scene FILE` prints it.
//
//   Unlock_Press/Press position [1,0,-6]
//   Unlock_Press/Press Converter jewelType "Ring"
//   Unlock_Press/Press Converter target "/Unlock_Press/Press/Target"

#include <filesystem>
#include <string>

#include "platform/scene_files/scene_loader.h"

namespace larkspin {

class ComponentRegistry;
class Scene;

std::string DumpScene(Scene& scene, const ComponentRegistry& registry);

struct SceneFileDump {
  bool ok = false;
  // The dump, or why the file did not load.
  std::string text;
};

// Loads the file into a scene of its own, whose objects never come to life (nothing a component
// does when it starts shows in the dump).
SceneFileDump DumpSceneFile(const std::filesystem::path& file, const ComponentRegistry& registry);

}  // namespace larkspin

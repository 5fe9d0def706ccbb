#pragma once
// Builds the objects of a scene file into a scene.
//
//   {
//     "prefabs": ["prefabs/stone.json", { "name": "Spark", ... }],
//     "objects": [
//       { "name": "Press", "tag": "Machine", "active": true,
//         "position": [0, 0, 4], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//         "components": [ { "type": "TriggerVolume", "size": [2, 1, 2] } ],
//         "children": [ ... ] },
//       { "prefab": "Stone", "name": "Stone (3)", "position": [1, 0, 0],
//         "overrides": { "Chip": { "name": "Flake", "components": [ { "type": "Gem", "cut": 2 } ] } } }
//     ]
//   }
//
// A prefab file holds one object. Prefab paths are relative to the file that names them.
// Templates are kept switched off under "[prefabs]" and are referred to as "@Name"; an object
// with "prefab" is a copy of the template whose keys then override the copy (a component entry of
// a type the copy has sets fields on that component instead of adding one). "overrides" reaches
// the objects inside the copy, by their path under the prefab's root: each sets the keys it names
// and fields of components the object has (a component it lacks, like a path the prefab lacks, is
// a mistake). References are paths of names from the top of the scene; inside a prefab they are
// relative to the prefab's root ("." is the root itself) unless they start with "/", and name the
// objects as the prefab does, so a copy may rename them.
//
// Nothing is guessed: an unknown key, component type or field, a value of the wrong type or a
// reference to nothing stops the load with the file, the JSON path and what was expected, and
// the objects built so far never come to life.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace larkspin {

class Scene;

struct SceneLoadResult {
  bool ok = false;
  // "file: /objects/2/components/0/size: expected an array of 3 numbers, got string \"big\""
  std::string error;
};

// The text of the prefab file at `path` (the scene's directory joined with the path written in
// the scene), or nothing when it cannot be read.
using PrefabFileReader = std::function<std::optional<std::string>(const std::filesystem::path& path)>;

SceneLoadResult LoadSceneFile(Scene& scene, const std::filesystem::path& file);
// `fileName` names the text in messages; prefab paths are relative to `directory`.
SceneLoadResult LoadSceneText(Scene& scene, std::string_view text, const std::string& fileName,
                              const std::filesystem::path& directory);
// The same with prefab files taken from `readPrefab` instead of the disk, for tools that hold
// every file in memory.
SceneLoadResult LoadSceneText(Scene& scene, std::string_view text, const std::string& fileName,
                              const std::filesystem::path& directory,
                              const PrefabFileReader& readPrefab);

}  // namespace larkspin

/*
 * Indexes the objects under a prefab root by path, and uses that index to suggest names when a
 * path is not found.
 */
#include "platform/scene_files/prefab_paths.h"

#include "platform/core/scene_object.h"

namespace larkspin {

namespace {

void Walk(PrefabPaths& paths, SceneObject& object, const std::string& prefix) {
  for (SceneNode* child : object.Node().Children()) {
    const std::string path = prefix + child->Object().Name();
    // A later sibling of the same name is skipped with its whole subtree, so its children never
    // mix with the first one's.
    if (paths.emplace(path, &child->Object()).second) Walk(paths, child->Object(), path + "/");
  }
}

}  // namespace

PrefabPaths PathsUnder(SceneObject& root) {
  PrefabPaths paths;
  Walk(paths, root, "");
  return paths;
}

std::string NearbyPaths(const PrefabPaths& paths, std::string_view path) {
  std::string prefix;
  // Only parts followed by a slash are tested: "Body/Sgn" gives the prefix "Body/", while an
  // unknown first part leaves it empty and lists the top level.
  for (std::size_t slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/', slash + 1)) {
    if (!paths.count(std::string(path.substr(0, slash)))) break;
    prefix = std::string(path.substr(0, slash)) + "/";
  }
  std::string names;
  for (const auto& [candidate, object] : paths)
    if (candidate.starts_with(prefix) && candidate.find('/', prefix.size()) == std::string::npos)
      names += (names.empty() ? "" : ", ") + candidate;
  return names.empty() ? "none" : names;
}

}  // namespace larkspin

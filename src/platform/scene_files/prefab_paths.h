#pragma once
// A prefab copy's objects by their paths under its root, taken as the copy is built and before
// anything renames them: the names the prefab's own references and a copy's overrides use.

#include <map>
#include <string>
#include <string_view>

namespace larkspin {

class SceneObject;

using PrefabPaths = std::map<std::string, SceneObject*>;

// Every object under `root` ("Body", "Body/Sign", ...); of two siblings of one name, the first,
// as FindChild finds it.
PrefabPaths PathsUnder(SceneObject& root);

// The paths `path` could have meant, for an error message: the children of the deepest object on
// it that exists ("Body/Sgn" gives "Body/Counter, Body/Laser, ..."); "none" when there are none.
std::string NearbyPaths(const PrefabPaths& paths, std::string_view path);

}  // namespace larkspin

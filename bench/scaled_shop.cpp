/*
 * Builds the larger scene as JSON. ScaleShop picks out the top-level objects to copy, gathers
 * their paths and the stops among them, raises the customer limits and pool sizes, then adds each
 * copy with its references prefixed by the copy's parent. Slash-joined paths from the top level
 * tie references, couriers and routes together. The couriers and routes lists are parallel: entry
 * k belongs to shop k, the original being 0.
 */
#include "scaled_shop.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <string_view>

#include "platform/scene_files/load_budget.h"

namespace larkspin::bench {

namespace {

using nlohmann::json;

constexpr float kShopSpacing = 30.0f;

// Components of which a scene holds one, or which belong to the customers' side or the unlock
// chain; a top-level object with one of them anywhere below it is not copied.
const std::set<std::string, std::less<>> kSingleComponents = {
    "DemandManager", "TableHandler", "Waypoints", "WaypointPath", "InventoryManager", "ItemUnlocker",
    "PlayerCash", "UIManager", "SoundManager", "VibrationManager", "CashManager",
    "GameTutorialScript", "PlayerMovement", "ObjectPool", "ResourceManager", "GameController",
    "IndicatorRendererScript", "NamedPool", "SceneCamera", "Canvas", "AnalyticsAdsManager",
    "FacebookManager", "FenwoldManager"};
// What the courier works at; the trash bin would throw its load away.
const std::set<std::string, std::less<>> kWorkplaces = {"ContainerTrigger", "MachineActivities",
                                                        "CollectMoneyTrigger"};
// The player's parts a courier does without: the stick, the camera and the character controls.
const std::set<std::string, std::less<>> kPlayerOnly = {"CharacterMover", "CharacterAnimator",
                                                        "PlayerAnimator", "PlayerMovement"};

std::filesystem::path ScenesDirectory() { return std::filesystem::path(LARKSPIN_ASSETS_DIR) / "scenes"; }

// An object without a name of its own goes by its prefab, and with neither by the empty string.
std::string NameOf(const json& object) { return object.value("name", object.value("prefab", "")); }

bool HoldsAny(const json& object, const std::set<std::string, std::less<>>& types) {
  for (const json& component : object.value("components", json::array()))
    if (types.count(component.value("type", ""))) return true;
  for (const json& child : object.value("children", json::array()))
    if (HoldsAny(child, types)) return true;
  return false;
}

// Table with a child Top gives Table and Table/Top. The prefix must be empty or end in a slash;
// siblings of the same name share one entry.
void CollectPaths(const json& object, const std::string& prefix, std::set<std::string>& paths) {
  const std::string path = prefix + NameOf(object);
  paths.insert(path);
  for (const json& child : object.value("children", json::array())) CollectPaths(child, path + "/", paths);
}

// Points every reference to one of `paths` ("A/B", or "A/B:Type" for a component) at `prefix`.
// A component's type may share a name with an object ("TrashBin") and is left alone.
void Repoint(json& value, const std::set<std::string>& paths, const std::string& prefix) {
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    // Without a colon, find gives npos and the whole text is the path. With prefix "Shop 2/",
    // "Table/Top:Seat" is looked up as "Table/Top" and becomes "Shop 2/Table/Top:Seat", if that
    // path is in the set.
    const std::string path = text.substr(0, text.find(':'));
    if (paths.count(path)) value = prefix + text;
  } else if (value.is_object()) {
    for (auto& [field, inner] : value.items())
      if (field != "type") Repoint(inner, paths, prefix);
  } else if (value.is_array()) {
    for (json& inner : value) Repoint(inner, paths, prefix);
  }
}

// Changes component data alone. Object names must stay as they are, because the new parent already
// supplies the prefix.
void RepointComponents(json& object, const std::set<std::string>& paths, const std::string& prefix) {
  if (object.contains("components")) Repoint(object["components"], paths, prefix);
  if (object.contains("children"))
    for (json& child : object["children"]) RepointComponents(child, paths, prefix);
}

void CollectWorkplaces(const json& object, const std::string& prefix, std::vector<std::string>& route) {
  const std::string path = prefix + NameOf(object);
  for (const json& component : object.value("components", json::array()))
    if (kWorkplaces.count(component.value("type", ""))) {
      // One stop per object, however many of its components are workplaces. Parents come before
      // their children, in file order.
      route.push_back(path);
      break;
    }
  for (const json& child : object.value("children", json::array())) CollectWorkplaces(child, path + "/", route);
}

// References to the player and its parts ("Player", "Player/Back") made to name `path` instead.
void Rename(json& value, const std::string& player, const std::string& path) {
  // The slash in the test below keeps longer names apart: for "Shop 1/Courier", "Player/Back"
  // becomes "Shop 1/Courier/Back" while "PlayerCash" is untouched.
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    if (text == player || text.starts_with(player + "/")) value = path + text.substr(player.size());
  } else if (value.is_array() || value.is_object()) {
    for (json& inner : value) Rename(inner, player, path);
  }
}

// The player without what only the player has, and without its stack's marker.
json MakeCourier(const json& player, const std::string& path) {
  json courier = player;
  // "Shop 1/Courier" gives "Courier". Without a slash, rfind's npos plus 1 wraps to 0 and the
  // whole path is the name.
  courier["name"] = path.substr(path.rfind('/') + 1);
  json components = json::array();
  for (const json& component : player.value("components", json::array()))
    if (!kPlayerOnly.count(component.value("type", ""))) components.push_back(component);
  courier["components"] = std::move(components);
  json children = json::array();
  for (json child : player.value("children", json::array())) {
    // A child with the marker anywhere below it goes entirely; the others lose just the field that
    // refers to it.
    if (HoldsAny(child, {"IndicatorUI"})) continue;
    if (child.contains("components"))
      for (json& component : child["components"]) component.erase("indicatorUI");
    children.push_back(std::move(child));
  }
  courier["children"] = std::move(children);
  Rename(courier["components"], NameOf(player), path);
  return courier;
}

// Answers the first match, or null. The pointer leads into the scene, so it holds only while that
// array is unchanged.
const json* FindTopLevel(const json& scene, std::string_view name) {
  for (const json& object : scene["objects"])
    if (NameOf(object) == name) return &object;
  return nullptr;
}

}  // namespace

// A file that cannot be opened gives the parser no input, so parse throws.
json ReadShopScene() {
  std::ifstream file(ScenesDirectory() / "shop.json");
  return json::parse(file);
}

int UnlockSpotCount(const json& shopScene) {
  for (const json& object : shopScene["objects"])
    for (const json& component : object.value("components", json::array()))
      if (component.value("type", "") == "InventoryManager")
        return static_cast<int>(component.value("inventory", json::array()).size());
  return 0;
}

ScaledShop ScaleShop(const json& shopScene, int shops) {
  ScaledShop scaled;
  scaled.scene = shopScene;
  json& scene = scaled.scene;
  json prefabs = json::array();
  // Prefixed with the scenes directory because WriteScene puts the scene elsewhere, where the bare
  // names would not lead to the prefabs.
  for (const json& prefab : shopScene["prefabs"]) prefabs.push_back((ScenesDirectory() / prefab.get<std::string>()).string());
  scene["prefabs"] = std::move(prefabs);

  // These point into shopScene, not scaled.scene, whose objects array grows below and may move its
  // elements.
  std::vector<const json*> floor;
  std::set<std::string> floorPaths;
  for (const json& object : shopScene["objects"])
    if (!HoldsAny(object, kSingleComponents)) {
      floor.push_back(&object);
      CollectPaths(object, "", floorPaths);
    }

  const json* player = FindTopLevel(shopScene, "Player");
  std::vector<std::string> route;
  for (const json* object : floor) CollectWorkplaces(*object, "", route);

  json& objects = scene["objects"];
  // For 10 shops a table limit of 4 becomes 40, and a pool of 20 becomes 200 or kMaxPoolCopies,
  // whichever is less. HoldsAny kept objects with these components off the floor, so the copies do
  // not bring in further managers or pools.
  for (json& object : objects) {
    if (!object.contains("components")) continue;
    for (json& component : object["components"]) {
      if (component.value("type", "") == "DemandManager")
        for (json& demand : component["demandData"])
          demand["MaxOnScreenForTable"] = demand.value("MaxOnScreenForTable", 0.0) * shops;
      if (component.value("type", "") == "NamedPool")
        for (json& entry : component["templates"])
          entry["copies"] = std::min(entry.value("copies", 0) * shops, kMaxPoolCopies);
    }
  }
  if (player) objects.push_back(MakeCourier(*player, "Courier"));
  // Listed even without a player to copy, which keeps couriers and routes the same length.
  scaled.couriers.push_back("Courier");
  scaled.routes.push_back(route);

  for (int k = 1; k < shops; ++k) {
    const std::string shop = "Shop " + std::to_string(k);
    json copy = {{"name", shop}, {"position", {kShopSpacing * static_cast<float>(k), 0.0f, 0.0f}}};
    json children = json::array();
    for (const json* object : floor) {
      json child = *object;
      // References to objects that are not copied, such as the managers, are not in floorPaths and
      // still lead to the single one.
      RepointComponents(child, floorPaths, shop + "/");
      children.push_back(std::move(child));
    }
    if (player) children.push_back(MakeCourier(*player, shop + "/Courier"));
    copy["children"] = std::move(children);
    objects.push_back(std::move(copy));
    scaled.couriers.push_back(shop + "/Courier");
    std::vector<std::string> copyRoute;
    for (const std::string& stop : route) copyRoute.push_back(shop + "/" + stop);
    scaled.routes.push_back(std::move(copyRoute));
  }
  return scaled;
}

std::filesystem::path WriteScene(const json& scene, const std::string& name) {
  const std::filesystem::path directory = std::filesystem::temp_directory_path() / "larkspin-bench";
  std::filesystem::create_directories(directory);
  const std::filesystem::path file = directory / (name + ".json");
  // The temporary stream is flushed and closed at the end of this statement, before the caller
  // gets the path to load. An earlier file of the same name is overwritten.
  std::ofstream(file) << scene.dump(1);
  return file;
}

}  // namespace larkspin::bench

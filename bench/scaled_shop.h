#pragma once
// Bigger shops for measuring how the frame grows: the shop scene with copies of its floor set
// side by side, each worked by a courier.
//
// The managers, the player, the cameras, the HUD, the customers' paths and the unlock chain stay
// single, as the game has them (managers are one per scene); every other top-level object (piles,
// machines, stations, tables, walls, props) is copied under a "Shop k" parent 30 m further along
// x, with the references inside a copy pointed at the copy, and a copy's unlockable parts in
// play from the start. Each shop, the original one too, gets a courier: a stand-in for the player
// (its volume, stack and activities, without the stick and the camera) that the benchmark walks
// from station to station, so that every copy makes, carries and sells. The spawner sends as many
// times the customers, and the pools start as many times larger, up to the most copies a scene
// file may ask of one template (a pool grows past it in play).

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace larkspin::bench {

struct ScaledShop {
  nlohmann::json scene;
  // Per shop, the courier's path and the paths of the places it works at, in turn.
  std::vector<std::string> couriers;
  std::vector<std::vector<std::string>> routes;
};

nlohmann::json ReadShopScene();
// The number of unlock spots in the chain of `shopScene`.
int UnlockSpotCount(const nlohmann::json& shopScene);
// `shops` in all: the original and shops - 1 copies.
ScaledShop ScaleShop(const nlohmann::json& shopScene, int shops);
// Writes `scene` where the scene loader finds its prefabs and answers the file.
std::filesystem::path WriteScene(const nlohmann::json& scene, const std::string& name);

}  // namespace larkspin::bench

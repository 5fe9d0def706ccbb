#pragma once
// The shop as the headless game runs it, for the benchmarks: the loading scene opens a shop scene
// through the scene manager with the headless services, the menu's Play is tapped, and the
// autoplay takes the stick if asked. The preferences live in memory and are set before the load,
// so a session can start with the whole chain of unlocks already bought.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay/auto_player.h"
#include "app/headless_services.h"
#include "app/inline_work.h"
#include "platform/storage/preferences.h"
#include "platform/core/scene_manager.h"

namespace larkspin::bench {

// The game's own store, SQLite on disk, in a fresh file of the benchmarks' directory.
std::unique_ptr<Preferences> FreshStoreOnDisk(const std::string& name);
// Writes the progress a player has at the end of the chain of `spots` unlock spots: everything
// bought, the tutorial over.
void FinishChain(Preferences& preferences, int spots);

class ShopSession {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  ShopSession(const std::filesystem::path& shopScene, std::unique_ptr<Preferences> preferences,
              bool autoplay);
  ShopSession(const ShopSession&) = delete;
  ShopSession& operator=(const ShopSession&) = delete;

  // One frame, as the headless run steps it.
  void Step();
  // Whether the shop is the scene that plays and its Play has been tapped.
  bool Playing() const { return playPressed_; }
  Scene& Current() const { return *manager_.Current(); }

 private:
  HeadlessServices services_;
  InlineWork work_;
  SceneManager manager_;
  std::optional<AutoPlayer> autoPlayer_;
  bool playPressed_ = false;
};

}  // namespace larkspin::bench

/*
 * Builds one shop run over a given preference store and drives it by frames. The store is filled
 * before the session takes ownership of it. The constructor then loads the loading scene, and each
 * Step moves the game on.
 */
#include "shop_session.h"

#include <filesystem>
#include <utility>

#include "app/play_button.h"
#include "catalog/game_components.h"
#include "progress/preference_keys.h"
#include "platform/storage/open_preferences.h"
#include "ui/build_list_order.h"

namespace larkspin::bench {

namespace {

namespace keys = preference_keys;

std::filesystem::path ScenesDirectory() { return std::filesystem::path(LARKSPIN_ASSETS_DIR) / "scenes"; }

// Design events are written beside the preferences; a benchmark keeps them out of the way.
std::filesystem::path DataDirectory() {
  std::filesystem::path directory = std::filesystem::temp_directory_path() / "larkspin-bench";
  std::filesystem::create_directories(directory);
  return directory;
}

}  // namespace

std::unique_ptr<Preferences> FreshStoreOnDisk(const std::string& name) {
  const std::filesystem::path file = DataDirectory() / (name + ".sqlite");
  // SQLite can leave its log and index files beside the database, so all three go; a missing one
  // is no error.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
  return OpenPreferencesOrMemory(file).store;
}

void FinishChain(Preferences& preferences, int spots) {
  keys::Write(preferences, keys::RecentUnlockCount, spots);
  keys::Write(preferences, keys::gameTutorial, spots);
  keys::Write(preferences, keys::FirstTime, 1);
  // With spots 3, indices 0 to 2 become free and unlocked, while both counts above hold 3.
  for (int i = 0; i < spots; ++i) {
    keys::Write(preferences, keys::RequiredPrice(i), 0);
    keys::Write(preferences, keys::ItemUnlocked(i), keys::kUnlocked);
  }
}

// The comma expression registers the components before the services exist; manager_ can borrow
// services_ and work_ because both are declared ahead of it.
ShopSession::ShopSession(const std::filesystem::path& shopScene, std::unique_ptr<Preferences> preferences,
                         bool autoplay)
    : services_((RegisterGameComponents(), std::move(preferences)), AppSettings{}, DataDirectory()),
      manager_({ScenesDirectory() / "loading.json", shopScene}, services_.Get(), 1, &work_) {
  if (autoplay) autoPlayer_.emplace();
  manager_.LoadScene(kLoadingScene);
}

void ShopSession::Step() {
  // Retried each frame until PressPlay succeeds, then latched.
  if (!playPressed_ && manager_.CurrentIndex() == kGameScene) playPressed_ = PressPlay(Current());
  if (autoPlayer_) autoPlayer_->Update(Current());
  manager_.Step(kFrameTime);
  services_.Analytics().Update(kFrameTime);
}

}  // namespace larkspin::bench

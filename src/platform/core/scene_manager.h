#pragma once
// The build's list of scene files and the one scene that plays: index 0 is the loading scene,
// index 1 the shop. Scenes are read in the background while the current one keeps playing and
// take its place when they are ready; objects marked with Scene::SurviveSceneLoads move along.
// Components reach the manager through Scene::Manager().

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/scene_load.h"
#include "platform/scene_files/scene_loader.h"

namespace larkspin {

class BackgroundWork;
class ThreadWork;

class SceneManager {
 public:
  // Every scene is made with `services` and `seed`. `work` reads scenes away from the main loop;
  // without it the manager uses a thread of its own.
  SceneManager(std::vector<std::filesystem::path> buildList, Services& services,
               std::uint64_t seed = 1, BackgroundWork* work = nullptr);
  // The scenes go the way a replaced one does (OnDisable first); a load still reading is
  // waited for and never comes to life.
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  int SceneCount() const { return static_cast<int>(buildList_.size()); }
  // The scene that plays, none before the first load, and its index in the build list (-1).
  Scene* Current() const { return current_.get(); }
  int CurrentIndex() const { return currentIndex_; }

  // Reads scene `buildIndex` and puts it in place of the current one at once: for the start of
  // the program, never from inside a frame. A failure keeps the current scene.
  SceneLoadResult LoadScene(int buildIndex);
  // Starts reading scene `buildIndex` in the background while the current scene keeps playing;
  // the first Step after the reading has ended brings it to life in place of the current one.
  // One load at a time: a request while one runs, or for an index outside the build list, is
  // refused with an error on the log and answers an empty load. A scene file that does not load
  // is reported on the log and in LastError, and the current scene plays on.
  SceneLoad LoadSceneAsync(int buildIndex);
  bool IsLoading() const { return pending_ != nullptr; }
  // What went wrong with the last request; empty after one that succeeded.
  const std::string& LastError() const { return lastError_; }

  // One frame: the current scene steps, then a load that has finished reading takes its place.
  void Step(float frameTime);

 private:
  friend class SceneLoad;

  std::unique_ptr<Scene> MakeScene();
  // Empty when the request may go ahead; otherwise reported and kept as the last error.
  std::string Refusal(int buildIndex);
  void Report(int buildIndex, const std::string& error);
  void FinishLoad();
  void Replace(std::unique_ptr<Scene> next, int buildIndex);
  static void Unload(std::unique_ptr<Scene> scene);

  std::vector<std::filesystem::path> buildList_;
  Services& services_;
  std::uint64_t seed_;

  std::unique_ptr<Scene> current_;
  int currentIndex_ = -1;
  bool stepping_ = false;

  // The load under way: its scene, held in a build scope until the main loop brings it to life,
  // and the result the reading writes.
  std::unique_ptr<Scene> pending_;
  std::unique_ptr<Scene::BuildScope> pendingBuild_;
  int pendingIndex_ = -1;
  SceneLoadResult pendingResult_;
  std::uint64_t loadsStarted_ = 0;
  std::uint64_t loadsEnded_ = 0;
  std::string lastError_;

  std::unique_ptr<ThreadWork> ownWork_;
  BackgroundWork* work_ = nullptr;
};

}  // namespace larkspin

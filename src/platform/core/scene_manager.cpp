// How a scene is loaded in the background.
//
// The new scene is a Scene of its own, which nothing else touches until it is ready. The manager
// opens a build scope on it, then hands the file to the background work, which reads, parses and
// assembles the objects there: it makes objects and components and sets their designer fields,
// and that is all, because no hook runs inside a build scope. (Component constructors only set
// their own fields, which is what makes this safe.) Meanwhile the current scene steps as usual.
// When the work has ended, the next Step closes the scope on the main loop: the new scene's
// components get OnCreate and OnEnable there, like those of any loaded scene, while the static
// slots still point at the managers of the current scene, so a duplicate of a surviving manager
// sees its elder and removes itself. Then the survivors move over, the current scene is switched
// off (every live component gets OnDisable, so that none stays subscribed to a service) and freed,
// and the new scene plays from the next frame with OnStart before its first update.
//
// A load that fails leaves its scope abandoned: its objects never come to life and go with their
// scene; the current scene plays on.

#include "platform/core/scene_manager.h"

#include <fmt/format.h>

#include <utility>

#include "platform/core/log.h"
#include "platform/storage/preferences.h"
#include "platform/core/thread_work.h"

namespace larkspin {

SceneManager::SceneManager(std::vector<std::filesystem::path> buildList, Services& services,
                           std::uint64_t seed, BackgroundWork* work)
    : buildList_(std::move(buildList)),
      services_(services),
      seed_(seed),
      ownWork_(work ? nullptr : std::make_unique<ThreadWork>()),
      work_(work ? work : ownWork_.get()) {}

SceneManager::~SceneManager() {
  if (pending_) {
    work_->Wait();
    pendingBuild_->Abandon();
    pendingBuild_.reset();
    pending_.reset();
  }
  if (current_) Unload(std::move(current_));
}

std::unique_ptr<Scene> SceneManager::MakeScene() {
  auto scene = std::make_unique<Scene>(seed_, &services_);
  scene->SetManager(this);
  return scene;
}

std::string SceneManager::Refusal(int buildIndex) {
  std::string refusal;
  if (buildIndex < 0 || buildIndex >= SceneCount())
    refusal = fmt::format("scene index {} is not in the build list (expected 0 to {})", buildIndex,
                          SceneCount() - 1);
  else if (pending_)
    refusal = fmt::format("scene {} is still loading, one load runs at a time", pendingIndex_);
  if (!refusal.empty()) Report(buildIndex, refusal);
  return refusal;
}

void SceneManager::Report(int buildIndex, const std::string& error) {
  lastError_ = error;
  spdlog::error("scene {} of the build list not loaded: {}", buildIndex, error);
}

SceneLoadResult SceneManager::LoadScene(int buildIndex) {
  if (stepping_) {
    Report(buildIndex, "a scene cannot be replaced at once from inside its own frame; "
                       "load it in the background");
    return {false, lastError_};
  }
  if (std::string refusal = Refusal(buildIndex); !refusal.empty()) return {false, refusal};
  std::unique_ptr<Scene> next = MakeScene();
  SceneLoadResult result = LoadSceneFile(*next, buildList_[static_cast<std::size_t>(buildIndex)]);
  if (!result.ok) {
    Report(buildIndex, result.error);
    return result;
  }
  lastError_.clear();
  Replace(std::move(next), buildIndex);
  return result;
}

SceneLoad SceneManager::LoadSceneAsync(int buildIndex) {
  if (!Refusal(buildIndex).empty()) return {};
  pending_ = MakeScene();
  pendingBuild_ = std::make_unique<Scene::BuildScope>(*pending_);
  pendingIndex_ = buildIndex;
  pendingResult_ = {};
  // The work touches only the new scene and the result, which the main loop leaves alone until
  // the work has ended.
  work_->Start([scene = pending_.get(), result = &pendingResult_,
                file = buildList_[static_cast<std::size_t>(buildIndex)]] {
    *result = LoadSceneFile(*scene, file);
  });
  return SceneLoad(*this, ++loadsStarted_);
}

void SceneManager::Step(float frameTime) {
  if (current_) {
    stepping_ = true;
    current_->Step(frameTime);
    stepping_ = false;
  }
  if (services_.preferences) services_.preferences->FrameEnded(frameTime);
  if (pending_ && work_->IsFinished()) FinishLoad();
}

void SceneManager::FinishLoad() {
  std::unique_ptr<Scene> next = std::move(pending_);
  const SceneLoadResult result = std::move(pendingResult_);
  const int index = pendingIndex_;
  if (!result.ok) pendingBuild_->Abandon();
  pendingBuild_.reset();  // the new scene comes to life here
  ++loadsEnded_;
  if (!result.ok) {
    Report(index, result.error);
    return;
  }
  lastError_.clear();
  Replace(std::move(next), index);
}

void SceneManager::Replace(std::unique_ptr<Scene> next, int buildIndex) {
  if (current_) {
    // A copy: each move takes the mark along.
    const std::vector<SceneObject*> survivors = current_->Survivors();
    for (SceneObject* survivor : survivors)
      if (&survivor->GetScene() == current_.get()) current_->MoveToScene(*survivor, *next);
    Unload(std::move(current_));
  }
  current_ = std::move(next);
  currentIndex_ = buildIndex;
  // What the old scene wrote and the new one wrote at its creation is saved before play goes on.
  if (services_.preferences) services_.preferences->Flush();
}

// Switched off first, then freed as `scene` goes. By index: a component's OnDisable may add
// objects, which are switched off as well.
void SceneManager::Unload(std::unique_ptr<Scene> scene) {
  scene->MarkUnloading();
  SceneNode& root = scene->RootNode();
  for (int i = 0; i < root.ChildCount(); ++i) root.Child(i).Object().SetActive(false);
}

}  // namespace larkspin

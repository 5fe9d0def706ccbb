#include "tutorial/game_tutorial_script.h"

#include <charconv>
#include <limits>

#include "analytics/scene_analytics.h"
#include "progress/preference_keys.h"
#include "platform/scene_files/component_registry.h"
#include "platform/core/scene.h"
#include "tutorial/tutorial_step.h"
#include "ui/camera_lerping.h"

namespace larkspin {

namespace keys = preference_keys;

namespace {

constexpr std::string_view kStepEventPrefix = "Tutorial:Step";

CameraLerping* FindCameraLerping(Scene& scene) {
  for (SceneNode* top : scene.RootNode().Children())
    if (auto* found = top->Object().GetComponentInChildren<CameraLerping>()) return found;
  return nullptr;
}

}  // namespace

GameTutorialScript* GameTutorialScript::Instance = nullptr;

GameTutorialScript::~GameTutorialScript() {
  if (Instance == this) Instance = nullptr;
}

void GameTutorialScript::Describe(FieldTable<GameTutorialScript>& table) {
  table.Field("camLerp", &GameTutorialScript::camLerp)
      .Field("steps", &GameTutorialScript::steps)
      .Field("curTutorialIndex", &GameTutorialScript::curTutorialIndex)
      .Field("isStoneTutorial", &GameTutorialScript::isStoneTutorial);
}

void GameTutorialScript::OnCreate() {
  Instance = this;
  Preferences& store = *GetScene().GetServices().preferences;
  if (!keys::Has(store, keys::gameTutorial)) keys::Write(store, keys::gameTutorial, 0);
  for (TutorialStep* step : steps)
    if (step) step->Object().SetActive(false);
  curTutorialIndex = keys::Read(store, keys::gameTutorial);
  if (!camLerp) camLerp = FindCameraLerping(GetScene());
}

void GameTutorialScript::ShowCameraOnTarget() {
  // A negative saved index is as much past the list as a long one.
  if (curTutorialIndex < 0 || static_cast<std::size_t>(curTutorialIndex) >= steps.size()) return;
  if (curTutorialIndex == kStoneStep) isStoneTutorial = true;
  currentStep = steps[static_cast<std::size_t>(curTutorialIndex)];
  if (!currentStep) return;
  currentStep->Object().SetActive(true);
  if (curTutorialIndex != kStepWithoutGlide) currentStep->ShowCameraToTarget(camLerp);
}

void GameTutorialScript::UpdateTutorailStep() {
  // Unlock spots go on completing "steps" after the tutorial is over; a damaged saved index at
  // the very top stays there rather than overflow.
  if (curTutorialIndex < std::numeric_limits<std::int32_t>::max()) ++curTutorialIndex;
  if (curTutorialIndex >= 1 && curTutorialIndex <= kLastReportedStep) SendStepEvent(curTutorialIndex);
  keys::Write(*GetScene().GetServices().preferences, keys::gameTutorial, curTutorialIndex);
  if (EventReporter* events = GetScene().GetServices().events)
    events->Report("tutorial_step", {{"index", curTutorialIndex}});
  ShowCameraOnTarget();
}

void GameTutorialScript::DisableStepOnUnlock() {
  if (currentStep) currentStep->DisableGameObj();
}

std::int32_t GameTutorialScript::GetTutorialIndex() const {
  return keys::Read(*GetScene().GetServices().preferences, keys::gameTutorial);
}

// The name is composed on the stack: completing a step in the middle of play touches no heap.
void GameTutorialScript::SendStepEvent(std::int32_t step) {
  AnalyticsServices* analytics = AnalyticsOf(GetScene().GetServices());
  if (!analytics) return;
  char name[kStepEventPrefix.size() + 11];  // the longest 32-bit integer, "-2147483648"
  kStepEventPrefix.copy(name, kStepEventPrefix.size());
  const auto end = std::to_chars(name + kStepEventPrefix.size(), name + sizeof name, step);
  analytics->TrackDesignEvent({name, static_cast<std::size_t>(end.ptr - name)}, 0.0f);
}

}  // namespace larkspin

/*
 * Turns the player's entry into a trigger volume into the end of a tutorial step. OnTriggerEnter
 * completes the step directly or starts one of two timed sequences, which lead to the same
 * TutorialStepCompleted. That call hides the step, advances the published GameTutorialScript and
 * switches off the trigger's own object.
 */
#include "tutorial/tutorial_trigger.h"

#include "progress/preference_keys.h"
#include "items/tags.h"
#include "platform/scene_files/component_registry.h"
#include "platform/core/scene.h"
#include "platform/triggers/trigger_volume.h"
#include "player/player_activities.h"
#include "tutorial/game_tutorial_script.h"
#include "tutorial/tutorial_step.h"

namespace larkspin {

namespace keys = preference_keys;

void TutorialTrigger::Describe(FieldTable<TutorialTrigger>& table) {
  table.Field("waitForAction", &TutorialTrigger::waitForAction)
      .Field("holdtype", &TutorialTrigger::holdtype)
      .Field("tutorialStep", &TutorialTrigger::tutorialStep)
      .Field("Arrow", &TutorialTrigger::Arrow);
}

void TutorialTrigger::OnTriggerEnter(TriggerVolume& other) {
  if (!other.Object().CompareTag(tags::Player) || isTrigger) return;
  // Set before any wait begins, so walking out and in again cannot restart the wait.
  isTrigger = true;
  if (!waitForAction) {
    TutorialStepCompleted();
    return;
  }
  playerActivities = other.Object().GetComponent<PlayerActivities>();
  switch (holdtype) {
    case Holdtype::StackEmpty:
      StopAllSequences();
      StartSequence("WaitForStackToEmpty", WaitForStackToEmpty());
      break;
    case Holdtype::StackFilled:
      if (Arrow) Arrow->SetActive(true);
      // A glide that finds this flag raised also turns the camera and restores the usual view;
      // CameraLerping lowers it after its hold.
      if (GameTutorialScript::Instance) GameTutorialScript::Instance->isStoneTutorial = true;
      // The first-run camera is over from here on.
      keys::Write(*GetScene().GetServices().preferences, keys::FirstTime, 1);
      StopAllSequences();
      StartSequence("WaitForStackToFilled", WaitForStackToFilled());
      break;
    case Holdtype::None:
      TutorialStepCompleted();
      break;
  }
}

void TutorialTrigger::TutorialStepCompleted() {
  if (!tutorialStep) return;
  // Hidden before the advance, because UpdateTutorailStep may activate the next step within the
  // call.
  tutorialStep->DisableGameObj();
  if (GameTutorialScript::Instance) GameTutorialScript::Instance->UpdateTutorailStep();
  Object().SetActive(false);
}

Sequence TutorialTrigger::WaitForStackToEmpty() {
  co_await Wait(kStackEmptyWait);
  TutorialStepCompleted();
}

Sequence TutorialTrigger::WaitForStackToFilled() {
  co_await Wait(kStackFilledFirstWait);
  // A count of 1 keeps polling, 2 or more ends the wait. If the player has no PlayerActivities,
  // the loop is skipped and the step completes after the first 0.1 s.
  while (playerActivities && playerActivities->TotalItemsInPlayerStack() < kStackFilledItems) {
    co_await Wait(kStackFilledPoll);
  }
  TutorialStepCompleted();
}

}  // namespace larkspin

#pragma once
// The tutorial: an ordered list of steps that leads a new player through the first loop. The
// current step is shown (and the camera may glide to it) when the game starts playing and after
// each completed step; its index is saved, so a restarted game resumes where it left off. The
// first four completed steps are reported as design events; every new index is told to the
// scene's event listener ("tutorial_step").

#include <cstdint>
#include <vector>

#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;
class CameraLerping;
class TutorialStep;

class GameTutorialScript : public Component {
 public:
  // Step 1 is the stone step; step 2 shows without a camera move.
  static constexpr std::int32_t kStoneStep = 1;
  static constexpr std::int32_t kStepWithoutGlide = 2;
  // Completing a step reports the new index up to this one.
  static constexpr std::int32_t kLastReportedStep = 4;

  static GameTutorialScript* Instance;

  // Set by the scene file.
  // Designer-set, else the first one among the scene's active objects.
  CameraLerping* camLerp = nullptr;
  std::vector<TutorialStep*> steps;
  // Replaced by the saved index at creation; the tutorial is over at `steps` length or more.
  std::int32_t curTutorialIndex = 0;
  // Raised for the stone step; the camera mover reads it to pick its set-up, and clears it.
  bool isStoneTutorial = false;

  ~GameTutorialScript() override;
  static void Describe(FieldTable<GameTutorialScript>& table);

  void OnCreate() override;

  void ShowCameraOnTarget();
  void UpdateTutorailStep();
  void DisableStepOnUnlock();
  // The saved index ("gameTutorial").
  std::int32_t GetTutorialIndex() const;

 private:
  void SendStepEvent(std::int32_t step);

  TutorialStep* currentStep = nullptr;
};

}  // namespace larkspin

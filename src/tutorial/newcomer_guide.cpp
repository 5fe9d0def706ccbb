/*
 * Chooses, frame by frame, which line the hint label shows and which world point is the target.
 * OnUpdate reads the step index from the published GameTutorialScript and turns to
 * FindAffordableSpot only when no step has that index. Both paths fill the same target fields,
 * which OnUpdate invalidates first.
 */
#include "tutorial/newcomer_guide.h"

#include "economy/cash_manager.h"
#include "economy/item_unlocker.h"
#include "platform/scene_files/component_registry.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text_label.h"
#include "tutorial/game_tutorial_script.h"
#include "tutorial/tutorial_step.h"

namespace larkspin {

namespace {

// Lines are told apart by address, so the empty line needs one fixed object to point at.
const std::string kNoLine;

}  // namespace

void NewcomerGuide::Describe(FieldTable<NewcomerGuide>& table) {
  table.Field("lines", &NewcomerGuide::lines)
      .Field("hintText", &NewcomerGuide::hintText)
      .Field("spots", &NewcomerGuide::spots);
}

void NewcomerGuide::OnUpdate() {
  const std::string* line = &kNoLine;
  hasTarget_ = false;
  const GameTutorialScript* tutorial = GameTutorialScript::Instance;
  const std::int32_t index = tutorial ? tutorial->curTutorialIndex : 0;
  // With 5 steps, indices 0 to 4 count as in the tutorial; 5 or a negative index goes on to the
  // spots.
  const bool inTutorial = tutorial && index >= 0 && static_cast<std::size_t>(index) < tutorial->steps.size();
  if (inTutorial) {
    const TutorialStep* step = tutorial->steps[static_cast<std::size_t>(index)];
    if (step && step->Object().ActiveInScene()) {
      if (static_cast<std::size_t>(index) < lines.size()) line = &lines[static_cast<std::size_t>(index)];
      // The step's markers stand on its pad.
      const SceneNode& node = step->Object().Node();
      target_ = node.ChildCount() > 0 ? node.Child(0).Position() : node.Position();
      target_.y = 0.0f;
      hasTarget_ = true;
    }
  } else {
    FindAffordableSpot();
  }
  // shown_ starts null, so the first frame with a label writes even the empty line.
  if (line != shown_ && hintText) {
    shown_ = line;
    hintText->SetText(*line);
  }
}

void NewcomerGuide::FindAffordableSpot() {
  if (!spots || !CashManager::Instance) return;
  const std::int32_t balance = CashManager::Instance->GetTotalCash();
  for (const SceneNode* child : spots->Node().Children()) {
    const SceneObject& spot = child->Object();
    const auto* unlocker = spot.GetComponent<ItemUnlocker>();
    // A price equal to the balance passes: with 50 in cash a spot at 50 is taken and one at 51
    // skipped. Child order decides, not the lowest price.
    if (!spot.ActiveInScene() || !unlocker || unlocker->requiredPrice > balance) continue;
    target_ = child->Position();
    target_.y = 0.0f;
    hasTarget_ = true;
    return;
  }
}

}  // namespace larkspin

/*
 * Polls the tutorial's current index each frame and hands the label the matching line, or the
 * empty one, when the choice changes.
 */
#include "tutorial/tutorial_hint.h"

#include "platform/component_registry.h"
#include "platform/scene_object.h"
#include "platform/text_label.h"
#include "tutorial/game_tutorial_script.h"
#include "tutorial/tutorial_step.h"

namespace larkspin {

namespace {

const std::string kNoLine;

}  // namespace

void TutorialHint::Describe(FieldTable<TutorialHint>& table) {
  table.Field("lines", &TutorialHint::lines).Field("hintText", &TutorialHint::hintText);
}

void TutorialHint::OnUpdate() {
  const std::string* line = &kNoLine;
  if (const GameTutorialScript* tutorial = GameTutorialScript::Instance) {
    const std::int32_t index = tutorial->curTutorialIndex;
    // Both lists bound the index: with 5 steps but 3 lines, steps 3 and 4 show the empty line.
    if (index >= 0 && static_cast<std::size_t>(index) < tutorial->steps.size() &&
        static_cast<std::size_t>(index) < lines.size()) {
      const TutorialStep* step = tutorial->steps[static_cast<std::size_t>(index)];
      if (step && step->Object().ActiveInScene()) line = &lines[static_cast<std::size_t>(index)];
    }
  }
  // Without a label shown_ is left as it was, so a label set later still gets the current line.
  if (line == shown_ || !hintText) return;
  shown_ = line;
  hintText->SetText(*line);
}

}  // namespace larkspin

#pragma once
// Ends a tutorial step when the player walks into its volume: at once, 1 s later, or once the
// player carries two items. It fires once: later entries start nothing, and it goes away with its
// step.

#include <cstdint>
#include <span>

#include "platform/core/component.h"
#include "platform/core/enum_names.h"

namespace larkspin {

template <class T>
class FieldTable;
class PlayerActivities;
class TutorialStep;

class TutorialTrigger : public Component {
 public:
  // What the step waits for once the player is in.
  enum class Holdtype : std::int32_t { None = 0, StackFilled = 1, StackEmpty = 2 };

  static constexpr float kStackEmptyWait = 1.0f;
  static constexpr float kStackFilledFirstWait = 0.1f;
  static constexpr float kStackFilledPoll = 0.01f;
  static constexpr std::int32_t kStackFilledItems = 2;

  // Set by the scene file.
  bool waitForAction = false;
  Holdtype holdtype = Holdtype::None;
  TutorialStep* tutorialStep = nullptr;
  // Shown while the trigger waits for a filled stack; optional.
  SceneObject* Arrow = nullptr;

  static void Describe(FieldTable<TutorialTrigger>& table);
  // The player's visit, and the next visit before the last one's wait is over.
  std::size_t SequencesAtOnce() const override { return 2; }

  void OnTriggerEnter(TriggerVolume& other) override;

  void TutorialStepCompleted();

 private:
  // The player's stack is not looked at.
  Sequence WaitForStackToEmpty();
  Sequence WaitForStackToFilled();

  PlayerActivities* playerActivities = nullptr;
  bool isTrigger = false;
};

template <>
struct EnumNames<TutorialTrigger::Holdtype> {
  static constexpr std::string_view kTypeName = "TutorialTrigger.Holdtype";
  static std::span<const EnumEntry<TutorialTrigger::Holdtype>> Entries() {
    using H = TutorialTrigger::Holdtype;
    static constexpr EnumEntry<H> entries[] = {
        {"None", H::None}, {"StackFilled", H::StackFilled}, {"StackEmpty", H::StackEmpty}};
    return entries;
  }
};

}  // namespace larkspin

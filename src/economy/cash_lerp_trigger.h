#pragma once
// A stack of notes that go up to the HUD all at once. When the player enters, every note the
// stack then holds is sent up, one every `waitInItem` seconds, 1 to the balance each; leaving the
// volume does not stop it. Runs started by later entries share the count of the latest one. A run
// whose stack was emptied by something else ends there.

#include <cstdint>

#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;
class ItemStackHolder;

class CashLerpTrigger : public Component {
 public:
  static constexpr std::int32_t kCashPerNote = 1;

  // Set by the scene file.
  // Every note in it carries a MoveToTop.
  ItemStackHolder* stackHolder = nullptr;
  float waitInItem = 0.5f;

  static void Describe(FieldTable<CashLerpTrigger>& table);
  // The player's visit, and the next visit before the last one's wait is over.
  std::size_t SequencesAtOnce() const override { return 2; }

  void OnTriggerEnter(TriggerVolume& other) override;

 private:
  Sequence MoveMoney();

  std::int32_t count = 0;  // notes still to send
};

}  // namespace larkspin

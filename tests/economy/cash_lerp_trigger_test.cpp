/*
 * Checks the volume that sends a stack's notes upward and pays 1 for each. A shop is built with a
 * stack of flying notes and a trigger at the origin; placing the player there starts a run that
 * goes on by itself, one note every half second. The tests watch the stack's count, the balance
 * and the run's state frame by frame. They cover a player who leaves at once and a stack emptied
 * by something else.
 */
#include "economy/cash_lerp_trigger.h"

#include <gtest/gtest.h>

#include <vector>

#include "economy/move_to_top.h"
#include "money_shop.h"
#include "platform/triggers/trigger_volume.h"

namespace larkspin {
namespace {

using test::MoneyShop;
using test::SavedGame;

const Vec3 kZone{0, 0, 0};

// A stack of notes that fly up on their own, with the volume that sends them.
struct LerpShop : MoneyShop {
  ItemStackHolder* stack = nullptr;
  CashLerpTrigger* trigger = nullptr;
  std::vector<SceneObject*> notes;

  // The notes are made as children of the pile, so the stack counts them, and notes keeps them in
  // order of creation.
  LerpShop(SavedGame& game, int count) : MoneyShop(game) {
    Scene::BuildScope build(scene);
    SceneObject& pile = scene.CreateObject("NoteStack");
    stack = &pile.AddComponent<ItemStackHolder>();
    stack->maxStackSize = 10;
    SceneObject& area = scene.CreateObject("LerpZone");
    area.AddComponent<TriggerVolume>().size = {2, 2, 2};
    trigger = &area.AddComponent<CashLerpTrigger>();
    trigger->stackHolder = stack;
    for (int i = 0; i < count; ++i) {
      SceneObject& note = scene.CreateObject("Note", &pile);
      auto& flight = note.AddComponent<MoveToTop>();
      flight.currentMoveSpeed = 4.0f;
      flight.curve = ValueCurve::Linear(0, 0, 1, 1);
      notes.push_back(&note);
    }
  }
};

TEST(CashLerpTriggerTest, EveryNoteGoesUpHalfASecondApartEvenAfterThePlayerLeft) {
  SavedGame saved;
  LerpShop shop(saved, 4);
  shop.Frames(1);
  const std::int32_t before = saved.Balance();
  shop.PlacePlayer(kZone);
  const float entry = shop.scene.Time();
  // The player is gone before a frame has run, so the other three departures depend on the run
  // alone.
  shop.PlacePlayer(test::kAside);

  // The first note leaves on entry, before the loop can see it, so its time is entered by hand and
  // three are left to watch.
  std::vector<float> departures{0.0f};
  int left = 3;
  for (float t = 0; t < 3.0f; t += test::kFrame) {
    shop.Frames(1);
    // Adds one time for each note gone since the last frame. Two leaving together would get the
    // same time and fail the half-second spacing.
    for (; left > shop.stack->GetTotalCollectedItems(); --left) departures.push_back(shop.scene.Time() - entry);
  }
  ASSERT_EQ(departures.size(), 4u);
  for (std::size_t i = 0; i < departures.size(); ++i)
    EXPECT_NEAR(departures[i], 0.5f * static_cast<float>(i), 0.021f) << "note " << i;
  EXPECT_EQ(saved.Balance(), before + 4);
  EXPECT_EQ(shop.cashText->text, std::to_string(before + 4));
  for (const SceneObject* note : shop.notes) {
    EXPECT_FALSE(note->ActiveSelf());
    EXPECT_EQ(note->Parent(), &shop.pool->Object());
  }
}

// What else empties the stack is not sent, and the run does not wait for notes to come back.
TEST(CashLerpTriggerTest, ARunWhoseStackWasEmptiedElsewhereEnds) {
  SavedGame saved;
  LerpShop shop(saved, 4);
  shop.Frames(1);
  const std::int32_t before = saved.Balance();
  shop.PlacePlayer(kZone);
  // The run takes the last child first, so notes[3] has already gone and these three are what is
  // left. Detaching them empties the stack, and only the first note is paid for.
  for (int i = 0; i < 3; ++i) shop.notes[static_cast<std::size_t>(i)]->SetParent(nullptr);
  shop.StepFor(2.0f);
  EXPECT_FALSE(shop.trigger->IsSequenceRunning("MoveMoney"));
  EXPECT_EQ(saved.Balance(), before + 1);
}

}  // namespace
}  // namespace larkspin

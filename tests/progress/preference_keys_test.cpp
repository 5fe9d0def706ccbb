/*
 * Pins the names under which progress is stored and, through an in-memory store, that typed reads
 * and writes use those same names.
 */
#include "progress/preference_keys.h"

#include <gtest/gtest.h>

#include <limits>

#include "heap_allocations.h"
#include "platform/storage/memory_preferences.h"

namespace larkspin {
namespace {

namespace keys = preference_keys;

TEST(PreferenceKeysTest, ComposedKeysAreThePrefixAndTheIndexWithNoSeparator) {
  EXPECT_EQ(keys::RequiredPrice(3).Name(), "RequiredPrice3");
  EXPECT_EQ(keys::ItemUnlocked(0).Name(), "ItemUnlocked0");
  EXPECT_EQ(keys::RequiredPrice(12).Name(), "RequiredPrice12");
  // The lowest index gives the longest number, 11 characters with its sign, and its magnitude does
  // not fit in an int32.
  EXPECT_EQ(keys::ItemUnlocked(std::numeric_limits<std::int32_t>::min()).Name(), "ItemUnlocked-2147483648");
}

TEST(PreferenceKeysTest, ComposingAKeyTouchesNoHeap) {
  const std::size_t heap = heap::HeapAllocations();
  std::size_t lengths = 0;
  for (std::int32_t spot = 0; spot < 100; ++spot) lengths += keys::RequiredPrice(spot).Name().size();
  // Before `::` only namespaces and types are looked up, so the local `heap` does not hide the
  // namespace.
  EXPECT_EQ(heap::HeapAllocations(), heap);
  EXPECT_GT(lengths, 0u);
}

TEST(PreferenceKeysTest, KeysAreReadAndWrittenWithTheirOwnType) {
  MemoryPreferences preferences;
  EXPECT_FALSE(keys::Has(preferences, keys::TotalCash));
  EXPECT_EQ(keys::Read(preferences, keys::TotalCash), 0);
  // Nothing is stored for spot 4 yet, so the caller's fallback of 120 comes back.
  EXPECT_EQ(keys::Read(preferences, keys::RequiredPrice(4), 120), 120);

  keys::Write(preferences, keys::RequiredPrice(4), 35);
  keys::Write(preferences, keys::ItemUnlocked(2), keys::kUnlocked);
  // Reading by literal name catches a changed prefix, which a round trip through the same key
  // would miss.
  EXPECT_EQ(preferences.GetInt("RequiredPrice4"), 35);
  EXPECT_EQ(preferences.GetString("ItemUnlocked2"), "Unlocked");
  EXPECT_EQ(keys::Read(preferences, keys::ItemUnlocked(3)), "");
  EXPECT_TRUE(keys::Has(preferences, keys::RequiredPrice(4)));
}

}  // namespace
}  // namespace larkspin

/*
 * Exercises a registry that holds at most one pointer per C++ type, with the type itself as the
 * key. Each test builds its own instance, stores addresses of locals and expects the same
 * addresses back. Capacity is four types, and the entries travel along when the struct around the
 * registry is copied.
 */
#include "platform/services/upper_services.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/services/services.h"

namespace larkspin {
namespace {

struct Ledger {
  int entries = 0;
};
struct Radio {
  int channel = 0;
};
// Each N makes a distinct type, a cheap way to fill slots.
template <int N>
struct Other {};

TEST(UpperServices, EachTypeFindsOnlyItsOwnService) {
  UpperServices upper;
  Ledger ledger;
  Radio radio;
  EXPECT_EQ(upper.Get<Ledger>(), nullptr);
  upper.Set(&ledger);
  EXPECT_EQ(upper.Get<Ledger>(), &ledger);
  EXPECT_EQ(upper.Get<Radio>(), nullptr);
  upper.Set(&radio);
  EXPECT_EQ(upper.Get<Ledger>(), &ledger);
  EXPECT_EQ(upper.Get<Radio>(), &radio);
}

TEST(UpperServices, SettingATypeAgainReplacesItAndNoneTakesItOut) {
  UpperServices upper;
  Ledger first;
  Ledger second;
  upper.Set(&first);
  upper.Set(&second);
  EXPECT_EQ(upper.Get<Ledger>(), &second);
  // The type is spelled out because it cannot be deduced from nullptr.
  upper.Set<Ledger>(nullptr);
  EXPECT_EQ(upper.Get<Ledger>(), nullptr);
  // Replacing keeps the slot: three more types still fit.
  Other<1> a;
  Other<2> b;
  Other<3> c;
  upper.Set(&a);
  upper.Set(&b);
  // Fourth type, counting Ledger; a second slot for Ledger would make this the fifth, which
  // throws.
  upper.Set(&c);
  EXPECT_EQ(upper.Get<Other<3>>(), &c);
}

TEST(UpperServices, AFifthTypeIsRefusedNamingIt) {
  UpperServices upper;
  Other<1> a;
  Other<2> b;
  Other<3> c;
  Other<4> d;
  Ledger ledger;
  upper.Set(&a);
  upper.Set(&b);
  upper.Set(&c);
  upper.Set(&d);
  EXPECT_THROW(upper.Set(&ledger), std::length_error);
  // A refused Set leaves the earlier entries as they were.
  EXPECT_EQ(upper.Get<Ledger>(), nullptr);
  EXPECT_EQ(upper.Get<Other<4>>(), &d);
}

// Scenes get copies of the program's set; the game's services travel with each copy.
TEST(UpperServices, CopiesOfTheScenesServicesCarryThem) {
  OwnedServices owned;
  Ledger ledger;
  owned.Get().upper.Set(&ledger);
  const Services copy = owned.Get();
  EXPECT_EQ(copy.upper.Get<Ledger>(), &ledger);
  EXPECT_EQ(OwnedServices().Get().upper.Get<Ledger>(), nullptr);
}

}  // namespace
}  // namespace larkspin

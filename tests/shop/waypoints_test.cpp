// Which named path a customer walks for one kind or an ordered pair of kinds.
#include "shop/waypoints.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/scene.h"
#include "platform/sequences/waypoint_path.h"

namespace larkspin {
namespace {

using enum ItemType;

// Each of the nine paths on an object named after it.
struct NamedPaths {
  Scene scene;
  Waypoints* waypoints = nullptr;

  NamedPaths() {
    // Lives to the end of the constructor, so all ten objects and the nine fields are set up
    // inside it, and the tests call AssignPath after it has closed.
    Scene::BuildScope build(scene);
    waypoints = &scene.CreateObject("Waypoints").AddComponent<Waypoints>();
    // The object's name repeats the field's, so the name NameOf gives back tells which field
    // AssignPath returned.
    const auto path = [&](const char* name) { return &scene.CreateObject(name).AddComponent<WaypointPath>(); };
    waypoints->ToDiamond = path("ToDiamond");
    waypoints->DiamondToRing = path("DiamondToRing");
    waypoints->DiamondToCrown = path("DiamondToCrown");
    waypoints->ToRing = path("ToRing");
    waypoints->RingToDiamond = path("RingToDiamond");
    waypoints->RingToCrown = path("RingToCrown");
    waypoints->ToCrown = path("ToCrown");
    waypoints->CrownToDiamond = path("CrownToDiamond");
    waypoints->CrownToRing = path("CrownToRing");
  }
  // A null path reads as "none", so it fails as a plain mismatch of names instead of a crash.
  static std::string NameOf(const WaypointPath* path) { return path ? path->Object().Name() : "none"; }
};

TEST(WaypointsTest, PublishesItself) {
  NamedPaths paths;
  // The test sets instance nowhere, so the component must have done it by the time NamedPaths is
  // built.
  EXPECT_EQ(Waypoints::instance, paths.waypoints);
}

struct OneKind {
  ItemType kind;
  const char* path;
};

class AssignPathOfOneKindTest : public testing::TestWithParam<OneKind> {};

TEST_P(AssignPathOfOneKindTest, GivesTheKindsOwnPathOrTheDiamondPath) {
  NamedPaths paths;
  EXPECT_EQ(NamedPaths::NameOf(paths.waypoints->AssignPath(GetParam().kind)), GetParam().path);
}

// Stone has no path among the nine and falls back to ToDiamond.
INSTANTIATE_TEST_SUITE_P(Kinds, AssignPathOfOneKindTest,
                         testing::Values(OneKind{Diamond, "ToDiamond"}, OneKind{Ring, "ToRing"},
                                         OneKind{Crown, "ToCrown"}, OneKind{Stone, "ToDiamond"}));

// The order counts: Diamond then Ring is DiamondToRing, the reverse RingToDiamond.
struct TwoKinds {
  ItemType first;
  ItemType second;
  const char* path;
};

class AssignPathOfTwoKindsTest : public testing::TestWithParam<TwoKinds> {};

TEST_P(AssignPathOfTwoKindsTest, GivesThePathPastBothTablesInOrderOrTheDiamondPath) {
  NamedPaths paths;
  EXPECT_EQ(NamedPaths::NameOf(paths.waypoints->AssignPath(GetParam().first, GetParam().second)), GetParam().path);
}

// Diamond, Ring and Crown give 3 x 2 = 6 ordered pairs, each with its own path. The rest have
// none: a kind paired with itself, and Stone on either side. They fall back to ToDiamond whatever
// the first kind, so Ring with Ring doesn't give ToRing.
INSTANTIATE_TEST_SUITE_P(
    Pairs, AssignPathOfTwoKindsTest,
    testing::Values(TwoKinds{Diamond, Crown, "DiamondToCrown"}, TwoKinds{Diamond, Ring, "DiamondToRing"},
                    TwoKinds{Ring, Diamond, "RingToDiamond"}, TwoKinds{Ring, Crown, "RingToCrown"},
                    TwoKinds{Crown, Diamond, "CrownToDiamond"}, TwoKinds{Crown, Ring, "CrownToRing"},
                    TwoKinds{Diamond, Diamond, "ToDiamond"}, TwoKinds{Ring, Ring, "ToDiamond"},
                    TwoKinds{Crown, Crown, "ToDiamond"}, TwoKinds{Stone, Ring, "ToDiamond"},
                    TwoKinds{Ring, Stone, "ToDiamond"}));

}  // namespace
}  // namespace larkspin

/*
 * Checks that an object's tag matches the player tag only when the spelling is exactly the same.
 * Changed capitals, a trailing space, a missing last letter and an empty tag must each fail to
 * match.
 */
#include "items/tags.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"

namespace larkspin {
namespace {

struct TagCase {
  const char* carried;
  bool isPlayer;
};

// The quotes keep a trailing space or an empty tag visible in test output.
void PrintTo(const TagCase& tag, std::ostream* out) { *out << '"' << tag.carried << '"'; }

class ItemTagsTest : public testing::TestWithParam<TagCase> {};

TEST_P(ItemTagsTest, MatchOnlyTheExactSpelling) {
  Scene scene;
  SceneObject& object = scene.CreateObject("Someone");
  object.SetTag(GetParam().carried);
  EXPECT_EQ(object.CompareTag(tags::Player), GetParam().isPlayer);
}

INSTANTIATE_TEST_SUITE_P(ItemTagSpellings, ItemTagsTest,
                         testing::Values(TagCase{"Player", true}, TagCase{"player", false},
                                         TagCase{"PLAYER", false}, TagCase{"Player ", false},
                                         TagCase{"Playe", false}, TagCase{"", false}));

}  // namespace
}  // namespace larkspin

// Scene files built to hurt: nested past any real scene, asking for billions of objects or
// items, numbers past a double, files that are not files. Each fails its load with the file,
// the JSON path and the figure, in well under a second and a few megabytes.
#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>

#include "catalog/game_components.h"
#include "platform/scene_files/field_codec.h"
#include "platform/core/scene.h"
#include "platform/scene_files/scene_loader.h"
#include "platform/storage/scratch_files.h"

namespace larkspin {
namespace {

// `depth` objects, each the only child of the one before.
std::string NestedChildren(int depth) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < depth; ++i) text += R"({"name": "a", "children": [)";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text + "]}";
}

// `levels` prefabs, each holding two copies of the one before, and one copy of the last.
std::string DoublingPrefabs(int levels) {
  std::string text = R"({"prefabs": [{"name": "P0"})";
  for (int i = 1; i < levels; ++i) {
    text += fmt::format(R"(, {{"name": "P{}", "children": [{{"prefab": "P{}"}}, {{"prefab": "P{}"}}]}})", i,
                        i - 1, i - 1);
  }
  return text + fmt::format(R"(], "objects": [{{"prefab": "P{}"}}]}})", levels - 1);
}

std::string OneComponent(const std::string& component) {
  return R"({"prefabs": [{"name": "Stone"}], "objects": [{"name": "Pile", "components": [)" + component + "]}]}";
}

struct HostileScene {
  const char* name;
  std::string text;
  std::vector<std::string> fragments;
};

const HostileScene kHostileScenes[] = {
    {"ChildrenNestedDeeperThanTheLimit", NestedChildren(14'000),
     {"shop.json: /objects/0/children/0/children/0/", "nested deeper than 128 levels"}},
    {"ArraysNestedDeepInOneField",
     R"({"objects": [{"name": "a", "position": )" + std::string(50'000, '[') + std::string(50'000, ']') + "}]}",
     {"shop.json: /objects/0/position/0/0/0/", "nested deeper than 128 levels"}},
    {"PrefabsDoublingThirtyOneTimes", DoublingPrefabs(31),
     {"shop.json: /prefabs/", "a scene may have at most 50000"}},
    {"PoolCopies", OneComponent(R"({"type": "NamedPool", "templates": [{"prefab": "@Stone", "copies": 2147483647}]})"),
     {"shop.json: /objects/0/components/0/templates/0/copies: ", "from 0 to 1000, got 2147483647"}},
    {"AmountToPool", OneComponent(R"({"type": "ObjectPool", "DiamondToPool": "@Stone", "AmountToPool": 2147483647})"),
     {"shop.json: /objects/0/components/0/AmountToPool: ", "from 0 to 1000, got 2147483647"}},
    {"FillStackLimit", OneComponent(R"({"type": "FillStack", "objToFill": "@Stone", "limit": 2147483647})"),
     {"shop.json: /objects/0/components/0/limit: ", "from 0 to 1000, got 2147483647"}},
    {"NumberPastADouble", "{\n  \"objects\": [\n    {\"name\": \"a\", \"position\": [1e400, 0, 0]}]}",
     {"shop.json: at line 3, column ", "number overflow parsing '1e400'"}},
    {"TenMegabyteString", R"({"objects": [{"name": ")" + std::string(10'000'000, 'x'),
     {"shop.json: ", "xxx..."}},
    {"BinaryBytes", std::string("{\"objects\": [{\"name\": \"\xff\xfe\x01\"}]}"), {"shop.json: ", "\\xff"}},
};

class HostileSceneTest : public testing::TestWithParam<HostileScene> {
 protected:
  HostileSceneTest() { RegisterGameComponents(); }
  Scene scene_;
};

TEST_P(HostileSceneTest, FailsTheLoadNamingThePathAndTheFigure) {
  const SceneLoadResult result = LoadSceneText(scene_, GetParam().text, "shop.json", ".");
  ASSERT_FALSE(result.ok);
  for (const std::string& fragment : GetParam().fragments)
    EXPECT_NE(result.error.find(fragment), std::string::npos) << "missing \"" << fragment << "\" in: " << result.error;
  // Long or binary text is cut and escaped, never echoed whole.
  EXPECT_LT(result.error.size(), 500u) << result.error.substr(0, 500);
  for (const char c : result.error) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "raw byte in: " << result.error;
}

INSTANTIATE_TEST_SUITE_P(, HostileSceneTest, testing::ValuesIn(kHostileScenes),
                         [](const testing::TestParamInfo<HostileScene>& scene) { return scene.param.name; });

TEST(HostileSceneBudgetTest, ABudgetFullOfObjectsStillLoads) {
  RegisterGameComponents();
  Scene scene;
  // Templates of 1, 3, 7 ... 16,383 objects and one copy of the last: 49,135 objects in all.
  const SceneLoadResult result = LoadSceneText(scene, DoublingPrefabs(14), "shop.json", ".");
  EXPECT_TRUE(result.ok) << result.error;
  const std::string counts = OneComponent(R"({"type": "FillStack", "objToFill": "@Stone", "limit": 1000},
      {"type": "NamedPool", "templates": [{"prefab": "@Stone", "copies": 1000}]})");
  Scene second;
  EXPECT_TRUE(LoadSceneText(second, counts, "shop.json", ".").ok);
}

TEST(HostileSceneTextTest, AByteOrderMarkBeforeTheSceneIsAccepted) {
  RegisterGameComponents();
  Scene scene;
  const SceneLoadResult result = LoadSceneText(scene, "\xEF\xBB\xBF{\"objects\": [{\"name\": \"Till\"}]}", "shop.json", ".");
  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_NE(scene.Find("Till"), nullptr);
}

TEST(HostileSceneTextTest, DescribingAHugeValueWritesOnlyWhatIsShown) {
  Json deep = Json::array();
  Json* innermost = &deep;
  for (int i = 0; i < 200'000; ++i) innermost = &innermost->emplace_back(Json::array());
  EXPECT_EQ(DescribeJson(deep), "array " + std::string(37, '[') + "...");
  EXPECT_EQ(DescribeJson(Json(std::string(10'000'000, 'y'))), "string \"" + std::string(36, 'y') + "...");
}

// A device never ends, a pipe without a writer never starts, a directory reads as empty.
TEST(HostileSceneFileTest, OnlyARegularFileIsReadAsAScene) {
  ScratchDirectory scratch;
  const auto pipe = scratch.path() / "pipe.json";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::pair<std::filesystem::path, std::string> cases[] = {
      {"/dev/zero", "/dev/zero: cannot read the scene file: is a device, expected a regular file"},
      {pipe, pipe.string() + ": cannot read the scene file: is a pipe, expected a regular file"},
      {scratch.path(), scratch.path().string() + ": cannot read the scene file: is a directory"},
  };
  for (const auto& [file, expected] : cases) {
    Scene scene;
    const SceneLoadResult result = LoadSceneFile(scene, file);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(expected), std::string::npos) << result.error;
  }
}

}  // namespace
}  // namespace larkspin

// Overrides that reach inside a prefab copy: objects addressed by their path under the prefab's
// root, renamed or moved, and fields of their components set, while the prefab's own references
// keep finding the copy's objects.

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/scene_files/component_registry.h"
#include "platform/scene_files/scene_dump.h"
#include "platform/scene_files/scene_loader.h"

namespace larkspin {
namespace {

// Holds one field of each sort the tests override: text, a number, a reference to an object and a
// reference to another component.
class Lantern : public Component {
 public:
  std::string label;
  // The stall's text never sets this, so reading 1 back proves that neither the prefab nor an
  // override wrote it. The overrides in these tests use 2 and 3.
  float brightness = 1.0f;
  SceneObject* target = nullptr;
  Lantern* partner = nullptr;

  // These strings are the keys used in the scene text, and the unknown_field case expects the
  // message to list them in this order: label, brightness, target, partner. Renaming or reordering
  // them means changing that case too.
  static void Describe(FieldTable<Lantern>& table) {
    table.Field("label", &Lantern::label)
        .Field("brightness", &Lantern::brightness)
        .Field("target", &Lantern::target)
        .Field("partner", &Lantern::partner);
  }
};

// Registered, yet no object in the stall carries one. The component_the_object_lacks case depends
// on that: the type must be known, so that the failure is about the Hook and not about an unknown
// type.
class Wick : public Component {
 public:
  float length = 0.0f;
  static void Describe(FieldTable<Wick>& table) { table.Field("length", &Wick::length); }
};

// A stall: a lamp whose lantern points at the hook and at its shade's lantern, both by paths
// relative to the stall.
constexpr const char* kStall = R"(
  { "name": "Stall", "children": [
      { "name": "Lamp", "position": [1, 0, 0],
        "components": [{ "type": "Lantern", "label": "plain", "target": "Hook", "partner": "Lamp/Shade" }],
        "children": [{ "name": "Shade", "components": [{ "type": "Lantern", "label": "shade" }] }] },
      { "name": "Hook", "position": [0, 2, 0] }
  ] })";

// Pastes `objects` between the brackets of the "objects" array, so it must be bare JSON objects
// separated by commas. The first of them is then /objects/0 in error messages, whatever the prefab
// contains.
std::string WithStall(const std::string& objects) {
  return std::string(R"({ "prefabs": [)") + kStall + R"(], "objects": [)" + objects + "] }";
}

// Each test gets a new fixture and so an empty scene, but the component registry is global. Within
// one process the Add calls below therefore run again for the same names before each test.
class PrefabOverrideTest : public testing::Test {
 protected:
  PrefabOverrideTest() {
    RegisterEngineComponents();
    ComponentRegistry::Global().Add<Lantern>("Lantern");
    ComponentRegistry::Global().Add<Wick>("Wick");
  }

  // The name "market.json" is only a label here, as the text comes from memory; the error cases
  // expect it at the front of messages.
  SceneLoadResult Load(const std::string& text) { return LoadSceneText(scene_, text, "market.json", "."); }

  // A missing path is recorded as a failure, then answered with a new placeholder object so that
  // the caller always has a valid reference and the test can go on. The placeholder is really
  // added to scene_.
  SceneObject& Get(std::string_view path) {
    SceneObject* object = scene_.Find(path);
    EXPECT_NE(object, nullptr) << path;
    return object ? *object : scene_.CreateObject("missing");
  }
  // Falls back like Get. If the object exists but has no Lantern, a default one is added to that
  // very object after the failure is recorded, so later checks on it read default values.
  Lantern& LanternAt(std::string_view path) {
    Lantern* lantern = Get(path).GetComponent<Lantern>();
    EXPECT_NE(lantern, nullptr) << path;
    return lantern ? *lantern : Get(path).AddComponent<Lantern>();
  }

  Scene scene_;
};

// The override keys use the prefab's names throughout: "Lamp/Shade" still finds the shade although
// the entry before it renames the lamp to "Gold lamp". The second copy has no overrides and serves
// as the control.
TEST_F(PrefabOverrideTest, RenamesMovesAndSetsFieldsInsideOneCopyOnly) {
  const SceneLoadResult result = Load(WithStall(R"(
    { "prefab": "Stall", "name": "Gold stall", "overrides": {
        "Lamp": { "name": "Gold lamp", "position": [3, 0, 0], "components": [{ "type": "Lantern", "label": "gold" }] },
        "Lamp/Shade": { "name": "Gold shade", "active": false, "components": [{ "type": "Lantern", "brightness": 2 }] },
        "Hook": { "tag": "Hanger", "rotation": [0, 90, 0] } } },
    { "prefab": "Stall", "name": "Plain stall" })"));
  ASSERT_TRUE(result.ok) << result.error;

  // The old name must be gone, which shows that the lamp was renamed and not duplicated under a
  // second name.
  EXPECT_EQ(scene_.Find("Gold stall/Lamp"), nullptr);
  const Lantern& lamp = LanternAt("Gold stall/Gold lamp");
  const Lantern& shade = LanternAt("Gold stall/Gold lamp/Gold shade");
  EXPECT_EQ(lamp.label, "gold");
  EXPECT_EQ(lamp.Object().Node().LocalPosition(), Vec3(3, 0, 0));
  // Overriding a component merges field by field: only brightness was given for the shade, so its
  // label keeps the prefab's text.
  EXPECT_EQ(shade.label, "shade");
  EXPECT_EQ(shade.brightness, 2.0f);
  EXPECT_FALSE(shade.Object().ActiveSelf());
  EXPECT_EQ(Get("Gold stall/Hook").Tag(), "Hanger");
  // The rotation is written as angles and stored as a quaternion, so the check measures the angle
  // between the two with a tolerance instead of asking for equal parts.
  EXPECT_NEAR(AngleBetween(Get("Gold stall/Hook").Node().LocalRotation(), EulerToQuat({0, 90, 0})), 0.0f, 1e-3f);
  // The prefab's references name the objects as the prefab does, and find the renamed ones.
  EXPECT_EQ(lamp.target, &Get("Gold stall/Hook"));
  EXPECT_EQ(lamp.partner, &shade);

  // Everything here must still hold the prefab's values, or the first copy's overrides would have
  // leaked into what the second copy was made from.
  const Lantern& plain = LanternAt("Plain stall/Lamp");
  EXPECT_EQ(plain.label, "plain");
  EXPECT_EQ(plain.Object().Node().LocalPosition(), Vec3(1, 0, 0));
  EXPECT_EQ(plain.partner, &LanternAt("Plain stall/Lamp/Shade"));
  EXPECT_EQ(LanternAt("Plain stall/Lamp/Shade").brightness, 1.0f);
  // The template itself is kept in the scene under "[prefabs]" and must stay as written too.
  EXPECT_EQ(LanternAt("[prefabs]/Stall/Lamp").label, "plain");
}

// One way of overriding the lamp's "target", which the prefab sets to "Hook".
struct ReferenceOverride {
  std::string name;
  // Raw JSON pasted in unquoted, so a path carries its own quotation marks and null has none.
  std::string target;  // as the override writes it
  std::string expected;  // the object it must reach; empty for none
};

// GoogleTest finds this by argument-dependent lookup and uses it when it prints a parameter;
// without it the struct would appear as raw bytes.
void PrintTo(const ReferenceOverride& c, std::ostream* out) { *out << c.name; }

class PrefabReferenceOverrideTest : public PrefabOverrideTest,
                                    public testing::WithParamInterface<ReferenceOverride> {};

// The prefab's reference read first must not win over the override, whatever the override holds.
TEST_P(PrefabReferenceOverrideTest, ReplacesThePrefabsReference) {
  // The lamp is renamed in the same override that sets its target, so one of the cases can name an
  // object through the lamp's new name.
  const SceneLoadResult result = Load(WithStall(R"(
    { "name": "Street" },
    { "prefab": "Stall", "name": "Stall 1", "overrides": {
        "Lamp": { "name": "Lamp 1", "components": [{ "type": "Lantern", "target": )" +
                                                GetParam().target + R"( }] } } })"));
  ASSERT_TRUE(result.ok) << result.error;

  // An empty `expected` must not reach Get, which would report a missing object; it stands for a
  // null reference instead.
  SceneObject* expected = GetParam().expected.empty() ? nullptr : &Get(GetParam().expected);
  EXPECT_EQ(LanternAt("Stall 1/Lamp 1").target, expected);
  // Only "target" was replaced. "partner" still comes from the prefab as "Lamp/Shade" and has to
  // find the shade although its parent is now "Lamp 1".
  EXPECT_EQ(LanternAt("Stall 1/Lamp 1").partner, &LanternAt("Stall 1/Lamp 1/Shade"));
}

// A reference written in an override of a scene object is resolved from the scene's root by final
// names, hence "Stall 1/Lamp 1/Shade", while the prefab's own references start at the stall. The
// null case shows that an override can clear a reference, which differs from leaving the key out.
const ReferenceOverride kReferenceOverrides[] = {
    {"scene_path", R"("Street")", "Street"},
    {"path_through_the_new_name", R"("Stall 1/Lamp 1/Shade")", "Stall 1/Lamp 1/Shade"},
    {"null", "null", ""},
};

// GoogleTest accepts only letters, digits and underscores in these generated names, and they must
// be unique, so each case name has to follow that.
INSTANTIATE_TEST_SUITE_P(, PrefabReferenceOverrideTest, testing::ValuesIn(kReferenceOverrides),
                         [](const testing::TestParamInfo<ReferenceOverride>& c) { return c.param.name; });

// Two prefabs meet in one override: the key "Lamp" is a path inside the stall, while the value
// "Fountain" is a path inside the market, where the override is written. The market is listed
// second because a prefab can only copy one listed before it.
TEST_F(PrefabOverrideTest, OverridesWrittenInsideAPrefabAreRelativeToIt) {
  const SceneLoadResult result = LoadSceneText(scene_, std::string(R"({ "prefabs": [)") + kStall + R"(,
      { "name": "Market", "children": [
          { "prefab": "Stall", "name": "Left", "overrides": {
              "Lamp": { "components": [{ "type": "Lantern", "target": "Fountain" }] } } },
          { "name": "Fountain" } ] }],
    "objects": [{ "prefab": "Market", "name": "Market 1" }] })", "market.json", ".");
  ASSERT_TRUE(result.ok) << result.error;

  // No "Fountain" exists at the scene's root, so the reference can only have been resolved inside
  // this copy of the market.
  EXPECT_EQ(LanternAt("Market 1/Left/Lamp").target, &Get("Market 1/Fountain"));
  EXPECT_EQ(LanternAt("Market 1/Left/Lamp").partner, &LanternAt("Market 1/Left/Lamp/Shade"));
}

// A prefab that is a renamed copy of another: its copies' overrides address the objects by its
// names, while the first prefab's references still find them by the first prefab's.
TEST_F(PrefabOverrideTest, APrefabMadeOfARenamedCopyKeepsEachPrefabsNames) {
  // The stall's lamp becomes "Gold lamp" in the second prefab, and the scene's override then uses
  // "Gold lamp/Shade". The stall's own partner path remains "Lamp/Shade", so both namings must
  // lead to the same shade.
  const SceneLoadResult result = LoadSceneText(scene_, std::string(R"({ "prefabs": [)") + kStall + R"(,
      { "prefab": "Stall", "name": "Gold stall", "overrides": { "Lamp": { "name": "Gold lamp" } } }],
    "objects": [{ "prefab": "Gold stall", "name": "Gold stall 1", "overrides": {
        "Gold lamp/Shade": { "components": [{ "type": "Lantern", "brightness": 3 }] } } }] })", "market.json", ".");
  ASSERT_TRUE(result.ok) << result.error;

  const Lantern& lamp = LanternAt("Gold stall 1/Gold lamp");
  EXPECT_EQ(lamp.partner, &LanternAt("Gold stall 1/Gold lamp/Shade"));
  // Reading the brightness through the partner shows that the override and the stall's reference
  // reached one and the same Lantern.
  EXPECT_EQ(lamp.partner->brightness, 3.0f);
  EXPECT_EQ(lamp.target, &Get("Gold stall 1/Hook"));
}

// A copy with overrides builds what the same objects spelled out build: the dump shows every
// key, field and reference, the template under "[prefabs]" aside.
TEST_F(PrefabOverrideTest, ACopyWithOverridesDumpsAsTheObjectsWrittenOut) {
  // What the overrides leave alone must be spelled out in the second scene: the lamp's position
  // [1, 0, 0], its references and the shade's label. What they change appears there with its new
  // value, such as the hook's height of 3 instead of 2.
  ASSERT_TRUE(Load(WithStall(R"(
    { "prefab": "Stall", "name": "Gold stall", "position": [0, 0, 5], "overrides": {
        "Lamp": { "name": "Gold lamp", "components": [{ "type": "Lantern", "label": "gold" }] },
        "Hook": { "position": [0, 3, 0] } } })")).ok);
  Scene written;
  // No prefab is involved here, so the references are paths from the scene's root.
  const SceneLoadResult writtenResult = LoadSceneText(written, R"({ "objects": [
    { "name": "Gold stall", "position": [0, 0, 5], "children": [
        { "name": "Gold lamp", "position": [1, 0, 0],
          "components": [{ "type": "Lantern", "label": "gold", "target": "Gold stall/Hook",
                           "partner": "Gold stall/Gold lamp/Shade" }],
          "children": [{ "name": "Shade", "components": [{ "type": "Lantern", "label": "shade" }] }] },
        { "name": "Hook", "position": [0, 3, 0] } ] }] })", "written.json", ".");
  ASSERT_TRUE(writtenResult.ok) << writtenResult.error;

  std::istringstream lines(DumpScene(scene_, ComponentRegistry::Global()));
  std::string copy;
  // Only the first scene has a template, so its lines are dropped before comparing. getline strips
  // the line break, which is put back to keep the text comparable with the whole dump.
  for (std::string line; std::getline(lines, line);)
    if (!line.starts_with("[prefabs]")) copy += line + "\n";
  const std::string expected = DumpScene(written, ComponentRegistry::Global());
  EXPECT_EQ(copy, expected);
  // Two dumps that both left out references would be equal as well, so one resolved reference is
  // looked for by its full line.
  EXPECT_NE(expected.find("Gold stall/Gold lamp Lantern partner \"/Gold stall/Gold lamp/Shade\"\n"),
            std::string::npos)
      << expected;
}

// A scene that must fail to load. `objects` goes through WithStall, so the stall prefab is always
// present and the faulty copy is /objects/0.
struct BadOverride {
  std::string name;
  std::string objects;
  // Each must appear in the message.
  std::vector<std::string> fragments;
};

void PrintTo(const BadOverride& c, std::ostream* out) { *out << c.name; }

class PrefabOverrideErrorTest : public PrefabOverrideTest, public testing::WithParamInterface<BadOverride> {};

// A fragment may appear anywhere in the message, so the cases fix the wording that matters without
// fixing the order of its parts.
TEST_P(PrefabOverrideErrorTest, NamesTheFileTheCopyThePathAndWhatWasExpected) {
  const SceneLoadResult result = Load(WithStall(GetParam().objects));

  ASSERT_FALSE(result.ok);
  for (const std::string& fragment : GetParam().fragments)
    EXPECT_NE(result.error.find(fragment), std::string::npos) << "missing \"" << fragment << "\" in: " << result.error;
}

// Must stay above kBadOverrides, which copies it while being initialized; objects in one source
// file are initialized in the order of their definitions.
const std::string kCopy = "in 'Stall 1', a copy of prefab 'Stall'";

// Paths are matched against the prefab as written: a copy's new names, the children it adds and
// its root are all unknown to its overrides. An unknown path is answered with the choices at the
// deepest level that was found, so "Lamp/Shad" yields "Lamp/Shade" and "Lantern" yields the top
// level. That list reads "Hook, Lamp" although the prefab lists the lamp first. A slash in a key
// is kept as it is in the reported JSON path. The last case is a reference that fails to resolve,
// and its message still points at the override's field.
const BadOverride kBadOverrides[] = {
    {"unknown_path", R"({ "prefab": "Stall", "name": "Stall 1", "overrides": { "Lantern": {} } })",
     {"market.json: /objects/0/overrides/Lantern: ", "no object at path 'Lantern' inside the prefab",
      "expected one of: Hook, Lamp", kCopy}},
    {"unknown_path_below_a_known_one",
     R"({ "prefab": "Stall", "name": "Stall 1", "overrides": { "Lamp/Shad": {} } })",
     {"market.json: /objects/0/overrides/Lamp/Shad: ", "no object at path 'Lamp/Shad'", "expected one of: Lamp/Shade",
      kCopy}},
    {"path_by_the_copys_new_name",
     R"({ "prefab": "Stall", "name": "Stall 1", "overrides": { "Lamp": { "name": "Big lamp" }, "Big lamp/Shade": {} } })",
     {"/objects/0/overrides/Big lamp/Shade: ", "no object at path 'Big lamp/Shade'", kCopy}},
    {"path_of_an_object_the_copy_added",
     R"({ "prefab": "Stall", "name": "Stall 1", "children": [{ "name": "Awning" }], "overrides": { "Awning": {} } })",
     {"/objects/0/overrides/Awning: ", "no object at path 'Awning'", kCopy}},
    {"the_root_itself", R"({ "prefab": "Stall", "name": "Stall 1", "overrides": { ".": {} } })",
     {"no object at path '.'", kCopy}},
    {"component_the_object_lacks",
     R"({ "prefab": "Stall", "name": "Stall 1", "overrides": { "Hook": { "components": [{ "type": "Wick", "length": 2 }] } } })",
     {"market.json: /objects/0/overrides/Hook/components/0/type: ", "'Hook' has no Wick to override",
      "its components: none", kCopy}},
    {"unknown_component_type",
     R"({ "prefab": "Stall", "name": "Stall 1", "overrides": { "Lamp": { "components": [{ "type": "Lanten" }] } } })",
     {"/objects/0/overrides/Lamp/components/0/type: ", "unknown component type 'Lanten'", kCopy}},
    {"unknown_field",
     R"({ "prefab": "Stall", "name": "Stall 1", "overrides": { "Lamp": { "components": [{ "type": "Lantern", "colour": 1 }] } } })",
     {"market.json: /objects/0/overrides/Lamp/components/0/colour: ",
      "unknown field 'colour' of Lantern (fields: label, brightness, target, partner)", kCopy}},
    {"value_of_the_wrong_type",
     R"({ "prefab": "Stall", "name": "Stall 1", "overrides": { "Lamp/Shade": { "components": [{ "type": "Lantern", "brightness": "dim" }] } } })",
     {"/objects/0/overrides/Lamp/Shade/components/0/brightness: ", "expected a number", kCopy}},
    {"unknown_key", R"({ "prefab": "Stall", "name": "Stall 1", "overrides": { "Lamp": { "children": [] } } })",
     {"/objects/0/overrides/Lamp/children: ", "unknown key (expected name, tag, active, position, rotation, scale or components)",
      kCopy}},
    {"name_with_a_slash", R"({ "prefab": "Stall", "name": "Stall 1", "overrides": { "Lamp": { "name": "a/b" } } })",
     {"/objects/0/overrides/Lamp/name: ", "expected a non-empty name without '/'", kCopy}},
    {"override_not_an_object", R"({ "prefab": "Stall", "name": "Stall 1", "overrides": { "Lamp": [] } })",
     {"/objects/0/overrides/Lamp: ", "expected an object of keys to override, got array", kCopy}},
    {"overrides_not_an_object", R"({ "prefab": "Stall", "name": "Stall 1", "overrides": ["Lamp"] })",
     {"market.json: /objects/0/overrides: ", "expected an object from paths inside the prefab to their overrides"}},
    {"overrides_without_a_prefab", R"({ "name": "Stall 1", "overrides": { "Lamp": {} } })",
     {"market.json: /objects/0/overrides: ", "overrides belong to a copy of a prefab"}},
    {"reference_to_nothing",
     R"({ "prefab": "Stall", "name": "Stall 1", "overrides": { "Lamp": { "components": [{ "type": "Lantern", "target": "Nowhere" }] } } })",
     {"market.json: /objects/0/overrides/Lamp/components/0/target: ", "no object at path 'Nowhere'"}},
};

INSTANTIATE_TEST_SUITE_P(, PrefabOverrideErrorTest, testing::ValuesIn(kBadOverrides),
                         [](const testing::TestParamInfo<BadOverride>& c) { return c.param.name; });

}  // namespace
}  // namespace larkspin

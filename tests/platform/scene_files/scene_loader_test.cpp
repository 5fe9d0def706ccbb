/*
 * Loads scenes from text and from files and checks the objects, fields and references that result,
 * or the message when the load fails. The test components describe their fields to a global
 * registry, which lets the loader fill them, and write their lifecycle calls to one shared log.
 * The fixture registers the types and empties that log before each test, so the log holds the
 * calls of one test only. Successful loads are checked through the finished scene and through what
 * components saw when they were created. Failed loads are also checked for silence: nothing built
 * before the mistake may be created, enabled or started.
 */
#include "platform/scene_files/scene_loader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/scene_files/component_registry.h"
#include "platform/core/named_pool.h"
#include "platform/core/scene.h"
#include "platform/triggers/trigger_volume.h"

namespace larkspin {
namespace {

// The values leave a gap, so the enum_number case can use 3, which lies between them and belongs
// to none.
enum class Metal : std::int32_t { Silver = 0, Gold = 1, Platinum = 7 };

}  // namespace

// The unnamed namespace is closed around this because a template can only be specialized in a
// namespace that encloses it. Metal stays visible here all the same.
template <>
struct EnumNames<Metal> {
  // Appears in the error message, as in "expected one of Metal (Silver, Gold, Platinum)", which
  // also follows the order of the entries below.
  static constexpr std::string_view kTypeName = "Metal";
  static std::span<const EnumEntry<Metal>> Entries() {
    // Static, because the returned span only points at the array and must not outlive it.
    static constexpr EnumEntry<Metal> entries[] = {
        {"Silver", Metal::Silver}, {"Gold", Metal::Gold}, {"Platinum", Metal::Platinum}};
    return entries;
  }
};

namespace {

// One log for every component and test in the process, built on first use. It outlives each scene,
// which is why the fixture clears it.
std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

// A plain record, not a component. Bench holds it both directly and in a list, so `holder` tests
// references that sit below the top level of a component's fields.
struct Setting {
  std::int32_t slot = 0;
  SceneObject* holder = nullptr;

  static void Describe(FieldTable<Setting>& table) {
    table.Field("slot", &Setting::slot).Field("holder", &Setting::holder);
  }
};

// Records its lifecycle, and is the target of component references.
class Probe : public Component {
 public:
  std::string note;

  // The lifecycle log is not a field; only the note can be set from a scene.
  static void Describe(FieldTable<Probe>& table) { table.Field("note", &Probe::note); }
  // Logs the full path, so an object in the prefab store could not be mistaken for its copy in the
  // scene.
  void OnCreate() override { Events().push_back("create " + Object().Path()); }
  void OnEnable() override { Events().push_back("enable " + Object().Path()); }
  // Runs only if a scene comes to life and is stepped. No test expects this entry; it would betray
  // a failed load that was started after all.
  void OnStart() override { Events().push_back("start " + Object().Path()); }
};

// Two registered subtypes of one base, for "path:Type".
class Tool : public Component {};
// Hammer and Rasp are registered but Tool is not. A Tool* field can point at either, and the vault
// in the first test carries both, so the type after the colon has to decide.
class Hammer : public Tool {
 public:
  static void Describe(FieldTable<Hammer>&) {}
};
class Rasp : public Tool {
 public:
  static void Describe(FieldTable<Rasp>&) {}
};

// One field of every kind a designer can set.
class Bench : public Component {
 public:
  bool lit = false;
  std::int32_t count = 0;
  float speed = 0.0f;
  std::string label;
  Vec3 offset{0.0f};
  Vec2 size{0.0f};
  Quat turn = IdentityQuat();
  Metal metal = Metal::Silver;
  ValueCurve glow;
  std::vector<std::int32_t> prices;
  std::vector<Setting> settings;
  Setting main;
  SceneObject* target = nullptr;
  Probe* probe = nullptr;
  Tool* tool = nullptr;

  // What OnCreate found already set.
  std::int32_t countAtCreate = -1;
  // Left null unless OnCreate finds a target, so a reference resolved too late would show up here.
  SceneObject* targetAtCreate = nullptr;
  SceneObject* holderAtCreate = nullptr;

  // The unknown_field case expects a message that lists these names in this order, starting with
  // "lit, count, speed, label". The three AtCreate members are left out on purpose, so a scene
  // cannot set them and they only show what OnCreate saw.
  static void Describe(FieldTable<Bench>& table) {
    table.Field("lit", &Bench::lit)
        .Field("count", &Bench::count)
        .Field("speed", &Bench::speed)
        .Field("label", &Bench::label)
        .Field("offset", &Bench::offset)
        .Field("size", &Bench::size)
        .Field("turn", &Bench::turn)
        .Field("metal", &Bench::metal)
        .Field("glow", &Bench::glow)
        .Field("prices", &Bench::prices)
        .Field("settings", &Bench::settings)
        .Field("main", &Bench::main)
        .Field("target", &Bench::target)
        .Field("probe", &Bench::probe)
        .Field("tool", &Bench::tool);
  }
  // Takes a snapshot, because a look at the fields after the load could not tell whether they were
  // set before or after this call. countAtCreate starts at -1 and count at 0, so a call that never
  // came differs from one that came before the field was set.
  void OnCreate() override {
    countAtCreate = count;
    targetAtCreate = target;
    holderAtCreate = main.holder;
    Events().push_back("create " + Object().Path());
  }
  void OnEnable() override { Events().push_back("enable " + Object().Path()); }
};

// The macro must expand to a string literal, as it is joined to "/scenes" at compile time.
const std::string kScenes = LARKSPIN_TEST_DATA_DIR "/scenes";

class SceneLoaderTest : public testing::Test {
 protected:
  // Registration goes to the global registry, so it is repeated for each test, while the log is
  // emptied to drop what earlier tests wrote.
  SceneLoaderTest() {
    RegisterEngineComponents();
    ComponentRegistry& registry = ComponentRegistry::Global();
    registry.AddRecord<Setting>("Setting");
    registry.Add<Probe>("Probe");
    registry.Add<Hammer>("Hammer");
    registry.Add<Rasp>("Rasp");
    registry.Add<Bench>("Bench");
    Events().clear();
  }

  // The text is in memory, but kScenes is passed as the directory for prefab files:
  // "prefabs/cracked.json" in a scene is read from below it. "shop.json" is only the name used in
  // messages.
  SceneLoadResult Load(const std::string& text) { return LoadSceneText(scene_, text, "shop.json", kScenes); }

  // Reports a missing path and then hands out a new object, so that a wrong path fails the test
  // without dereferencing null.
  SceneObject& Get(std::string_view path) {
    SceneObject* object = scene_.Find(path);
    EXPECT_NE(object, nullptr) << path;
    return object ? *object : scene_.CreateObject("missing");
  }

  Scene scene_;
};

// Compares by angle because the conversion from Euler angles leaves small rounding differences,
// which exact equality would reject.
void ExpectSameRotation(Quat actual, Quat expected) { EXPECT_NEAR(AngleBetween(actual, expected), 0.0f, 1e-3f); }

TEST_F(SceneLoaderTest, BuildsObjectsHierarchyPlacementAndFields) {
  // The press refers to the vault, which is listed after it, so references can be resolved only
  // once all objects and their components exist.
  const SceneLoadResult result = Load(R"({
    "objects": [
      { "name": "Shop", "tag": "Room", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
        "children": [
          { "name": "Counter", "position": [0, 0, 1], "components": [{ "type": "Probe", "note": "till" }] },
          { "name": "Shelf", "active": false }
        ] },
      { "name": "Press", "components": [
        { "type": "Bench", "lit": true, "count": -7, "speed": 2.5, "label": "ring press",
          "offset": [1, 2, 3], "size": [4, 5], "turn": [0, 90, 0], "metal": "Gold",
          "glow": [[1, 2, 0.5, -0.5], [0, 0]], "prices": [3, 1, 2],
          "settings": [{ "slot": 1, "holder": "Shop/Shelf" }, { "slot": 2 }],
          "main": { "slot": 9, "holder": "Vault" },
          "target": "Vault", "probe": "Shop/Counter", "tool": "Vault:Rasp" },
        { "type": "Probe", "enabled": false }
      ] },
      { "name": "Vault", "components": [{ "type": "Hammer" }, { "type": "Rasp" }] }
    ]
  })");
  ASSERT_TRUE(result.ok) << result.error;

  SceneObject& shop = Get("Shop");
  SceneObject& counter = Get("Shop/Counter");
  SceneObject& shelf = Get("Shop/Shelf");
  SceneObject& vault = Get("Vault");
  EXPECT_EQ(counter.Parent(), &shop);
  ASSERT_EQ(shop.Node().ChildCount(), 2);
  // Children must keep the order in which the file lists them.
  EXPECT_EQ(&shop.Node().Child(0).Object(), &counter);
  EXPECT_EQ(&shop.Node().Child(1).Object(), &shelf);
  EXPECT_EQ(shop.Tag(), "Room");
  // The counter gives neither a tag nor an active flag, so these lines check the defaults.
  EXPECT_EQ(counter.Tag(), "Untagged");
  EXPECT_TRUE(counter.ActiveInScene());
  EXPECT_FALSE(shelf.ActiveSelf());

  EXPECT_EQ(shop.Node().LocalPosition(), Vec3(1, 2, 3));
  ExpectSameRotation(shop.Node().LocalRotation(), EulerToQuat({0, 90, 0}));
  EXPECT_EQ(shop.Node().LocalScale(), Vec3(2, 2, 2));
  // Yaw 90 turns the child's forward offset to the right, doubled by the parent's scale.
  const Vec3 counterAt = counter.Node().Position();
  // Traced through: the local offset (0, 0, 1) scaled by 2 is (0, 0, 2), yaw 90 makes it (2, 0,
  // 0), and the shop's position (1, 2, 3) added gives (3, 2, 3).
  EXPECT_NEAR(counterAt.x, 3.0f, 1e-5f);
  EXPECT_NEAR(counterAt.y, 2.0f, 1e-5f);
  EXPECT_NEAR(counterAt.z, 3.0f, 1e-5f);
  EXPECT_EQ(counter.GetComponent<Probe>()->note, "till");

  const Bench& bench = *Get("Press").GetComponent<Bench>();
  EXPECT_TRUE(bench.lit);
  EXPECT_EQ(bench.count, -7);
  EXPECT_FLOAT_EQ(bench.speed, 2.5f);
  EXPECT_EQ(bench.label, "ring press");
  EXPECT_EQ(bench.offset, Vec3(1, 2, 3));
  EXPECT_EQ(bench.size, Vec2(4, 5));
  ExpectSameRotation(bench.turn, EulerToQuat({0, 90, 0}));
  EXPECT_EQ(bench.metal, Metal::Gold);
  // The text lists the key at time 1 before the key at time 0, so the loader has to sort them. A
  // key of two numbers gets zero for the other two.
  EXPECT_EQ(bench.glow.Keys(), (std::vector<Keyframe>{{0, 0, 0, 0}, {1, 2, 0.5f, -0.5f}}));
  EXPECT_EQ(bench.prices, (std::vector<std::int32_t>{3, 1, 2}));
  ASSERT_EQ(bench.settings.size(), 2u);
  EXPECT_EQ(bench.settings[0].slot, 1);
  EXPECT_EQ(bench.settings[0].holder, &shelf);
  EXPECT_EQ(bench.settings[1].slot, 2);
  // The second entry leaves the holder out, which must give null and not the holder of the entry
  // before it.
  EXPECT_EQ(bench.settings[1].holder, nullptr);
  EXPECT_EQ(bench.main.slot, 9);
  EXPECT_EQ(bench.main.holder, &vault);
  EXPECT_EQ(bench.target, &vault);
  EXPECT_EQ(bench.probe, counter.GetComponent<Probe>());
  // The vault carries a Hammer before its Rasp, so taking the first Tool found would fail here.
  EXPECT_NE(dynamic_cast<Rasp*>(bench.tool), nullptr);
  EXPECT_EQ(&bench.tool->Object(), &vault);
  EXPECT_FALSE(Get("Press").GetComponent<Probe>()->Enabled());
}

// The log is read without stepping the scene, so it shows what the load alone does. The press
// refers to the vault further down the file, which makes it a fair test of references being ready
// in OnCreate.
TEST_F(SceneLoaderTest, CreatesEverythingWithFieldsAndReferencesSetBeforeEnablingAnything) {
  const SceneLoadResult result = Load(R"({
    "objects": [
      { "name": "Till", "components": [{ "type": "Probe" }] },
      { "name": "Press", "components": [
        { "type": "Bench", "count": 3, "target": "Vault", "main": { "holder": "Vault" } },
        { "type": "Probe", "enabled": false }
      ] },
      { "name": "Shelf", "active": false, "components": [{ "type": "Probe" }] },
      { "name": "Vault", "components": [{ "type": "Probe" }] }
    ]
  })");
  ASSERT_TRUE(result.ok) << result.error;

  const Bench& bench = *Get("Press").GetComponent<Bench>();
  EXPECT_EQ(bench.countAtCreate, 3);
  EXPECT_EQ(bench.targetAtCreate, &Get("Vault"));
  EXPECT_EQ(bench.holderAtCreate, &Get("Vault"));
  // The switched-off probe is created but not enabled; the inactive shelf is not even created.
  EXPECT_EQ(Events(), (std::vector<std::string>{"create Till", "create Press", "create Press",
                                                "create Vault", "enable Till", "enable Press",
                                                "enable Vault"}));
}

TEST_F(SceneLoaderTest, CopiesOfAPrefabFileReferToThemselvesAndKeepTheirOverrides) {
  const SceneLoadResult result = LoadSceneFile(scene_, kScenes + "/workshop.json");
  ASSERT_TRUE(result.ok) << result.error;

  // Templates live under one inactive object, so they can be found and copied while their
  // components are never created.
  SceneObject& store = Get("[prefabs]");
  SceneObject& ring = Get("[prefabs]/Ring");
  EXPECT_FALSE(store.ActiveSelf());
  EXPECT_FALSE(ring.GetComponent<Bench>()->IsCreated());
  // The template's references point into the template; the checks on the copies below show the
  // same references turned to each copy.
  EXPECT_EQ(ring.GetComponent<Bench>()->target, &ring);
  EXPECT_EQ(ring.GetComponent<Bench>()->main.holder, &Get("[prefabs]/Ring/Gem"));

  SceneObject& first = Get("Ring (1)");
  const Bench& bench = *first.GetComponent<Bench>();
  EXPECT_EQ(first.Tag(), "Item");
  EXPECT_EQ(first.Node().LocalPosition(), Vec3(3, 0, 0));
  EXPECT_EQ(Get("Ring (1)/Gem").Node().Position(), Vec3(3, 0.5f, 0));
  EXPECT_EQ(first.GetComponent<Probe>()->note, "ring");
  EXPECT_EQ(bench.count, 2);
  EXPECT_EQ(bench.label, "ring bench");
  EXPECT_EQ(bench.metal, Metal::Platinum);
  EXPECT_EQ(bench.target, &first);
  EXPECT_EQ(bench.probe, first.GetComponent<Probe>());
  EXPECT_EQ(bench.main.holder, &Get("Ring (1)/Gem"));
  ASSERT_EQ(bench.settings.size(), 2u);
  // Not every reference in a copy is turned inward: this one reaches an object elsewhere in the
  // scene, and the next one reaches the template in the store.
  EXPECT_EQ(bench.settings[0].holder, &Get("Shop/Counter"));
  EXPECT_EQ(bench.settings[1].holder, &ring);
  // References inside a copy must also be settled before OnCreate, not only those between ordinary
  // scene objects.
  EXPECT_EQ(bench.targetAtCreate, &first);
  EXPECT_EQ(bench.holderAtCreate, &Get("Ring (1)/Gem"));

  SceneObject& second = Get("Ring (2)");
  const Bench& overridden = *second.GetComponent<Bench>();
  EXPECT_EQ(second.Tag(), "Display");
  // Still two components, as in the prefab's other copy: an override changes the component that is
  // there and does not add another of the same type. The children are the ring's Gem and the added
  // Tag.
  ASSERT_EQ(second.Components().size(), 2u);
  EXPECT_EQ(second.Node().ChildCount(), 2);
  EXPECT_NE(second.FindChild("Tag"), nullptr);
  EXPECT_EQ(overridden.target, &Get("Shop/Counter"));
  // This reference still points into the copy although `target` beside it was overridden, so
  // overriding one field leaves the others alone.
  EXPECT_EQ(overridden.main.holder, &Get("Ring (2)/Gem"));
  ASSERT_EQ(overridden.settings.size(), 3u);
  EXPECT_EQ(overridden.settings[0].slot, 4);
  EXPECT_EQ(overridden.settings[0].holder, &Get("Shop"));
  EXPECT_EQ(overridden.settings[1].slot, 5);
  // In the first copy, entry 1 holds the template; here it is null. The list given for this copy
  // stands on its own and takes nothing over from that entry.
  EXPECT_EQ(overridden.settings[1].holder, nullptr);
}

// Here "." is written in three places and has to mean two different things: in the pearl it is the
// pearl's copy, and in the tray, also in the override it gives its pearl, it is the tray's copy.
TEST_F(SceneLoaderTest, PrefabsInsidePrefabsReferToTheirOwnCopy) {
  const SceneLoadResult result = Load(R"({
    "prefabs": [
      { "name": "Pearl", "components": [{ "type": "Bench", "target": "." }] },
      { "name": "Tray", "components": [{ "type": "Bench", "target": "Slot", "main": { "holder": "." } }],
        "children": [
          { "prefab": "Pearl", "name": "Slot", "components": [{ "type": "Bench", "main": { "holder": "." } }] },
          { "name": "Lid" }
        ] }
    ],
    "objects": [{ "prefab": "Tray", "name": "Display" }]
  })");
  ASSERT_TRUE(result.ok) << result.error;

  SceneObject& display = Get("Display");
  SceneObject& slot = Get("Display/Slot");
  EXPECT_EQ(display.GetComponent<Bench>()->target, &slot);
  EXPECT_EQ(display.GetComponent<Bench>()->main.holder, &display);
  // The pearl was copied into the tray template and then again with it into the scene, and its own
  // "." must follow through both copies.
  EXPECT_EQ(slot.GetComponent<Bench>()->target, &slot);
  // An override written inside the tray is relative to the tray.
  EXPECT_EQ(slot.GetComponent<Bench>()->main.holder, &display);
}

// Reads the real asset, so renaming its floor or stone, or emptying its pool, breaks this test.
TEST_F(SceneLoaderTest, LoadsTheDefaultScene) {
  const SceneLoadResult result = LoadSceneFile(scene_, LARKSPIN_ASSETS_DIR "/scenes/default.json");
  ASSERT_TRUE(result.ok) << result.error;

  ASSERT_NE(scene_.Find("Floor"), nullptr);
  // No step is run first: the load by itself has to bring the pool to life, since Instance() is
  // null for a pool that was never created.
  NamedPool* pool = NamedPool::Instance();
  ASSERT_NE(pool, nullptr);
  EXPECT_GT(pool->CopyCount("Stone"), 0);
  SceneObject* stone = pool->Get("Stone");
  ASSERT_NE(stone, nullptr);
  const TriggerVolume* volume = stone->GetComponent<TriggerVolume>();
  ASSERT_NE(volume, nullptr);
  EXPECT_EQ(volume->shape, TriggerShape::Box);
}

// A scene text that must be refused, with the parts its message has to contain.
struct BadScene {
  std::string name;
  std::string text;
  // Each must appear in the message: the file and JSON path, then what was expected.
  std::vector<std::string> fragments;
};

// Lets GoogleTest show a case by its name where it prints the parameter, instead of dumping the
// struct's bytes.
void PrintTo(const BadScene& scene, std::ostream* out) { *out << scene.name; }

// A scene whose only object carries one Bench with the given fields.
std::string BenchScene(const std::string& fields) {
  // The text follows a comma, so `fields` must hold at least one "key": value pair; an empty
  // string would make the JSON itself invalid and test the parser instead.
  return R"({ "objects": [{ "name": "Press", "components": [{ "type": "Bench", )" + fields + " }] }] }";
}

// The closing ": " pins the end of the path, so FieldAt("main") does not match an error reported
// at main/holder.
std::string FieldAt(const std::string& field) { return "shop.json: /objects/0/components/0/" + field + ": "; }

// Runs from the whole text down to objects, components, single fields, references and prefabs. The
// numbers sit at limits: 2147483648 and -2147483649 are one step outside 32 bits, and
// 18446744073709551615 is the largest unsigned 64-bit value, which would turn into -1 if it were
// simply narrowed. 1e39 fits a double but not a float, so the loader refuses it with the field's
// path. 1e400 does not fit a double either, so parsing stops and the message can only give line
// and column.
const BadScene kBadScenes[] = {
    {"unparsable", "{ \"objects\": [\n  { \"name\": } ] }", {"shop.json: ", "line 2, column"}},
    {"top_level_array", "[]", {"shop.json: /: ", "expected an object", "got array"}},
    {"unknown_top_level_key", R"({ "object": [] })",
     {"shop.json: /object: ", "unknown key", "\"prefabs\" or \"objects\""}},
    {"objects_not_array", R"({ "objects": {} })", {"shop.json: /objects: ", "expected an array of objects"}},
    {"object_not_object", R"({ "objects": [3] })", {"shop.json: /objects/0: ", "expected an object, got number 3"}},
    {"unknown_object_key", R"({ "objects": [{ "name": "A", "colour": "red" }] })",
     {"shop.json: /objects/0/colour: ", "unknown key", "expected name, tag, active"}},
    {"missing_name", R"({ "objects": [{ "tag": "Item" }] })", {"shop.json: /objects/0: ", "needs a \"name\""}},
    {"empty_name", R"({ "objects": [{ "name": "" }] })", {"shop.json: /objects/0/name: ", "non-empty name"}},
    {"name_with_slash", R"({ "objects": [{ "name": "A/B" }] })", {"shop.json: /objects/0/name: ", "without '/'"}},
    {"tag_not_string", R"({ "objects": [{ "name": "A", "tag": 4 }] })",
     {"shop.json: /objects/0/tag: ", "expected a string, got number 4"}},
    {"position_short", R"({ "objects": [{ "name": "A", "position": [1, 2] }] })",
     {"shop.json: /objects/0/position: ", "expected an array of 3 numbers"}},
    {"children_not_array", R"({ "objects": [{ "name": "A", "children": {} }] })",
     {"shop.json: /objects/0/children: ", "expected an array of objects"}},
    {"bad_child", R"({ "objects": [{ "name": "A", "children": [{ "name": "B", "scale": 1 }] }] })",
     {"shop.json: /objects/0/children/0/scale: ", "expected an array of 3 numbers, got number 1"}},
    {"component_without_type", R"({ "objects": [{ "name": "A", "components": [{ "count": 1 }] }] })",
     {"shop.json: /objects/0/components/0: ", "\"type\" string"}},
    {"unknown_component_type", R"({ "objects": [{ "name": "A", "components": [{ "type": "Lathe" }] }] })",
     {"shop.json: /objects/0/components/0/type: ", "unknown component type 'Lathe'", "Bench", "TriggerVolume"}},
    {"unknown_field", BenchScene(R"("sped": 1)"),
     {FieldAt("sped"), "unknown field 'sped' of Bench", "lit, count, speed, label"}},
    {"enabled_not_bool", BenchScene(R"("enabled": "yes")"), {FieldAt("enabled"), "expected true or false"}},
    {"bool", BenchScene(R"("lit": 1)"), {FieldAt("lit"), "expected true or false, got number 1"}},
    {"int_fraction", BenchScene(R"("count": 1.5)"), {FieldAt("count"), "expected an integer, got number 1.5"}},
    {"int_above_range", BenchScene(R"("count": 2147483648)"), {FieldAt("count"), "expected a 32-bit integer"}},
    {"int_below_range", BenchScene(R"("count": -2147483649)"), {FieldAt("count"), "expected a 32-bit integer"}},
    {"int_far_above_range", BenchScene(R"("count": 18446744073709551615)"),
     {FieldAt("count"), "expected a 32-bit integer"}},
    {"float", BenchScene(R"("speed": "fast")"), {FieldAt("speed"), "expected a number within float range, got string \"fast\""}},
    {"float_out_of_range", BenchScene(R"("speed": 1e39)"), {FieldAt("speed"), "within float range, got number"}},
    {"number_past_double_range", BenchScene(R"("speed": 1e400)"),
     {"shop.json: at line 1, column ", "number overflow parsing '1e400'"}},
    {"vector3_out_of_range", BenchScene(R"("offset": [0, -1e39, 0])"), {FieldAt("offset"), "expected an array of 3 numbers"}},
    {"string", BenchScene(R"("label": ["a"])"), {FieldAt("label"), "expected a string, got array"}},
    {"vector3", BenchScene(R"("offset": [1, 2, "3"])"), {FieldAt("offset"), "expected an array of 3 numbers"}},
    {"vector2", BenchScene(R"("size": [1, 2, 3])"), {FieldAt("size"), "expected an array of 2 numbers"}},
    {"rotation", BenchScene(R"("turn": { "y": 90 })"), {FieldAt("turn"), "expected an array of 3 numbers"}},
    {"enum_name", BenchScene(R"("metal": "Tin")"),
     {FieldAt("metal"), "expected one of Metal (Silver, Gold, Platinum), got string \"Tin\""}},
    {"enum_number", BenchScene(R"("metal": 3)"), {FieldAt("metal"), "expected one of Metal"}},
    {"curve", BenchScene(R"("glow": 1)"), {FieldAt("glow"), "expected an array of keys"}},
    {"curve_key", BenchScene(R"("glow": [[0, 1], [2]])"), {FieldAt("glow/1"), "expected a key [time, value]"}},
    {"int_array", BenchScene(R"("prices": 5)"), {FieldAt("prices"), "expected an array, got number 5"}},
    {"int_array_element", BenchScene(R"("prices": [1, "2"])"), {FieldAt("prices/1"), "expected an integer"}},
    {"record", BenchScene(R"("main": 9)"), {FieldAt("main"), "expected an object of Setting fields"}},
    {"record_field", BenchScene(R"("settings": [{ "slot": 1 }, { "slots": 2 }])"),
     {FieldAt("settings/1/slots"), "unknown field 'slots' of Setting (fields: slot, holder)"}},
    {"record_nested", BenchScene(R"("settings": [{ "holder": 2 }])"),
     {FieldAt("settings/0/holder"), "expected an object path or null"}},
    {"object_reference", BenchScene(R"("target": 5)"), {FieldAt("target"), "expected an object path or null"}},
    {"component_reference", BenchScene(R"("probe": true)"), {FieldAt("probe"), "expected a component path or null"}},
    {"missing_reference", BenchScene(R"("target": "Shop/Till")"), {FieldAt("target"), "no object at path 'Shop/Till'"}},
    {"missing_nested_reference", BenchScene(R"("main": { "holder": "Vault" })"),
     {FieldAt("main/holder"), "no object at path 'Vault'"}},
    {"root_reference", BenchScene(R"("target": "/")"), {FieldAt("target"), "no object at path '/'"}},
    {"missing_component", BenchScene(R"("probe": "Press")"), {FieldAt("probe"), "object 'Press' has no Probe component"}},
    {"missing_subtype", R"({ "objects": [{ "name": "Vault", "components": [{ "type": "Rasp" }] },
        { "name": "Press", "components": [{ "type": "Bench", "tool": "Vault:Hammer" }] }] })",
     {"shop.json: /objects/1/components/0/tool: ", "object 'Vault' has no Hammer component"}},
    {"prefabs_not_array", R"({ "prefabs": "prefabs/ring.json" })", {"shop.json: /prefabs: ", "expected an array"}},
    {"unknown_prefab", R"({ "objects": [{ "prefab": "Brooch" }] })",
     {"shop.json: /objects/0/prefab: ", "expected the name of a prefab listed before, got string \"Brooch\""}},
    {"prefab_listed_after", R"({ "prefabs": [{ "name": "Box", "children": [{ "prefab": "Lid" }] }, { "name": "Lid" }] })",
     {"shop.json: /prefabs/0/children/0/prefab: ", "a prefab listed before"}},
    {"duplicate_prefab", R"({ "prefabs": [{ "name": "Lid" }, { "name": "Lid" }] })",
     {"shop.json: /prefabs/1: ", "a prefab named 'Lid' exists already"}},
    {"missing_prefab_file", R"({ "prefabs": ["prefabs/brooch.json"] })",
     {"shop.json: /prefabs/0: ", "cannot read prefab file", "prefabs/brooch.json"}},
    {"prefab_file_is_directory", R"({ "prefabs": ["prefabs"] })", {"shop.json: /prefabs/0: ", "cannot read prefab file"}},
    {"error_inside_prefab_file", R"({ "prefabs": ["prefabs/cracked.json"] })",
     {"prefabs/cracked.json: /components/0/count: ", "expected an integer, got string \"three\""}},
    {"missing_reference_inside_prefab", R"({ "prefabs": [{ "name": "Box", "components": [{ "type": "Bench", "target": "Lid" }] }] })",
     {"shop.json: /prefabs/0/components/0/target: ", "no object at path 'Lid'"}},
    {"absolute_reference_from_prefab", R"({ "prefabs": [{ "name": "Box", "children": [{ "name": "Lid" }],
        "components": [{ "type": "Bench", "target": "/Lid" }] }] })",
     {"shop.json: /prefabs/0/components/0/target: ", "no object at path '/Lid'"}},
};

// Builds on SceneLoaderTest for its registered types, the emptied log and Load.
class SceneLoaderErrorTest : public SceneLoaderTest, public testing::WithParamInterface<BadScene> {};

TEST_P(SceneLoaderErrorTest, StopsWithTheFilePathAndWhatWasExpected) {
  const SceneLoadResult result = Load(GetParam().text);

  ASSERT_FALSE(result.ok);
  for (const std::string& fragment : GetParam().fragments)
    EXPECT_NE(result.error.find(fragment), std::string::npos) << "missing \"" << fragment << "\" in: " << result.error;
  // Whatever was built before the mistake never comes to life.
  scene_.Step(0.1f);
  // The step gives anything enabled or waiting to start its chance to run, so an empty log
  // afterwards covers all three lifecycle calls.
  EXPECT_EQ(Events(), std::vector<std::string>());
}

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(, SceneLoaderErrorTest, testing::ValuesIn(kBadScenes),
                         [](const testing::TestParamInfo<BadScene>& bad) { return bad.param.name; });

// The mistake is in the last object, so everything before it, including a prefab, its copy and a
// pool, has already been built when the load fails.
TEST_F(SceneLoaderTest, AFailedLoadBringsNothingToLife) {
  const SceneLoadResult result = Load(R"({
    "prefabs": [{ "name": "Stone", "components": [{ "type": "Probe" }, { "type": "TriggerVolume" }] }],
    "objects": [
      { "name": "Till", "components": [{ "type": "Probe" }, { "type": "TriggerVolume" }] },
      { "prefab": "Stone" },
      { "name": "Pool", "components": [{ "type": "NamedPool", "templates": [{ "prefab": "@Stone" }] }] },
      { "name": "Press", "components": [{ "type": "Bench", "target": "Nowhere" }] }
    ]
  })");

  ASSERT_FALSE(result.ok);
  EXPECT_NE(result.error.find("no object at path 'Nowhere'"), std::string::npos) << result.error;
  scene_.Step(0.1f);
  EXPECT_EQ(Events(), std::vector<std::string>());
  // The pool object exists in the scene, but it must not have made itself the global instance, or
  // later code would find a pool from a scene that failed.
  EXPECT_EQ(NamedPool::Instance(), nullptr);
  // TriggerVolume writes nothing to the log, so it is asked directly.
  EXPECT_FALSE(Get("Till").GetComponent<TriggerVolume>()->IsCreated());
  // The copy was given no name and takes the prefab's. This path starts at the scene's root, so it
  // finds the copy and not the template under "[prefabs]".
  EXPECT_FALSE(Get("Stone").GetComponent<TriggerVolume>()->IsCreated());
}

TEST_F(SceneLoaderTest, NamesAMissingOrUnreadableSceneFile) {
  // The second path exists but is a directory, so being able to find a path is not enough for it
  // to be read.
  for (const std::string& file : {kScenes + "/absent.json", kScenes + "/prefabs"}) {
    const SceneLoadResult result = LoadSceneFile(scene_, file);
    EXPECT_FALSE(result.ok);
    // rfind with position 0 can only match at the very start, so this requires the message to
    // begin with the file's path.
    EXPECT_EQ(result.error.rfind(file + ": ", 0), 0u) << result.error;
  }
}

TEST_F(SceneLoaderTest, PrefabFilesCanComeFromTheCallerInsteadOfTheDisk) {
  std::vector<std::filesystem::path> asked;
  // An empty optional tells the loader that the file could not be read. Each request is noted
  // first, so refused ones are counted too.
  const PrefabFileReader readPrefab = [&](const std::filesystem::path& path) -> std::optional<std::string> {
    asked.push_back(path);
    // The loader must pass the scene's directory joined with the path from the text, here "kit"
    // and "gems/lid.json", and not the bare path.
    if (path != std::filesystem::path("kit") / "gems/lid.json") return std::nullopt;
    return R"({ "name": "Lid", "components": [{ "type": "Probe", "note": "from memory" }] })";
  };

  const SceneLoadResult loaded = LoadSceneText(
      scene_, R"({ "prefabs": ["gems/lid.json"], "objects": [{ "prefab": "Lid", "name": "Lid copy" }] })",
      "kit.json", "kit", readPrefab);
  ASSERT_TRUE(loaded.ok) << loaded.error;
  EXPECT_EQ(Get("Lid copy").GetComponent<Probe>()->note, "from memory");

  // The disk has a ring.json beside the test scenes; only the reader is asked.
  const SceneLoadResult missing =
      LoadSceneText(scene_, R"({ "prefabs": ["prefabs/ring.json"] })", "kit.json", kScenes, readPrefab);
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("cannot read prefab file"), std::string::npos) << missing.error;
  // One request from each load: the first was served and the second refused, with no retry in
  // either.
  EXPECT_EQ(asked.size(), 2u);
}

}  // namespace
}  // namespace larkspin

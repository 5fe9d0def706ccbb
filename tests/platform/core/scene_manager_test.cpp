/*
 * Drives SceneManager over scene files written to a scratch directory and checks how one scene
 * replaces another: at once, in the background, with an object carried over, or not at all.
 * Components are registered under the type names that the JSON texts use, so loading a file
 * creates probes that record their hooks in one static log. The tests step the manager by hand.
 * Except in the last one, they also pass it a HeldWork, so a background read stays pending until
 * the test releases it. The static logs outlive a test and are cleared before use.
 */
#include "platform/core/scene_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/captured_log.h"
#include "platform/scene_files/component_registry.h"
#include "platform/core/held_work.h"
#include "platform/storage/scratch_files.h"
#include "platform/services/services.h"
#include "platform/triggers/trigger_volume.h"

namespace larkspin {
namespace {

constexpr int kLoadingScene = 0;  // the test's build list: {Loading(), Shop()}
constexpr int kGameScene = 1;

constexpr float kFrame = 0.125f;

using Log = std::vector<std::string>;

// What the scenes' probes did, across every scene of a test.
Log& Events() {
  // Built on the first call and shared by the whole process, so entries stay until somebody clears
  // them. Tests clear it again just before the step they want to examine.
  static Log events;
  return events;
}

// Logs its life and its trigger entries under its object's name, and counts its frames.
class ManagerProbe : public Component {
 public:
  static void Describe(FieldTable<ManagerProbe>&) {}
  void OnCreate() override { Write(".OnCreate"); }
  void OnEnable() override { Write(".OnEnable"); }
  void OnDisable() override { Write(".OnDisable"); }
  void OnStart() override { Write(".OnStart"); }
  void OnUpdate() override { ++updates; }
  // The entry names both sides, the probe's own object first: "Pad enters Keeper" comes from the
  // probe on Pad.
  void OnTriggerEnter(TriggerVolume& other) override { Write(" enters " + other.Object().Name()); }

  int updates = 0;

 private:
  void Write(const std::string& what) { Events().push_back(Object().Name() + what); }
};

// A manager that survives scene loads; a later copy removes itself, as the analytics managers do.
class Keeper : public Component {
 public:
  // Static, so a Keeper read from a later scene file can see that one is already there.
  static inline Keeper* instance = nullptr;

  static void Describe(FieldTable<Keeper>&) {}
  ~Keeper() override {
    // A copy that removed itself is destroyed while the kept one lives on, so the pointer is
    // cleared by its owner alone. Without the reset, the next test's Keeper would take itself for
    // a copy.
    if (instance == this) instance = nullptr;
  }
  void OnCreate() override {
    if (instance) {
      // Returns before registering as a survivor, so the copy neither replaces the instance nor is
      // carried into the next scene.
      GetScene().Destroy(Object());
      return;
    }
    instance = this;
    GetScene().SurviveSceneLoads(Object());
  }
};

// Opens a scene of the build in the background before its first frame, as the loading screen does.
class Opener : public Component {
 public:
  std::int32_t index = 0;
  static void Describe(FieldTable<Opener>& table) { table.Field("index", &Opener::index); }
  // The returned handle is dropped; the load goes on without it, and the tests follow it through
  // the manager.
  void OnStart() override { GetScene().Manager()->LoadSceneAsync(index); }
};

// Tries to replace its scene at once from inside a frame.
class EagerOpener : public Component {
 public:
  void OnUpdate() override { result = GetScene().Manager()->LoadScene(1); }
  // Starts as a success, so a test that finds a failure here knows that OnUpdate really ran and
  // was refused.
  SceneLoadResult result{true, ""};
};

// Notes, each time it is switched off, whether its scene was being left.
class UnloadProbe : public Component {
 public:
  // Static because the probes it reports on are destroyed with their scenes before the test reads
  // the result.
  static inline std::vector<bool> unloading;
  static void Describe(FieldTable<UnloadProbe>&) {}
  void OnDisable() override { unloading.push_back(GetScene().IsUnloading()); }
};

class SceneManagerTest : public ::testing::Test {
 protected:
  SceneManagerTest() {
    // Types must be registered before a scene file naming them is loaded. The strings below have
    // to match the "type" values in the JSON texts.
    RegisterEngineComponents();
    ComponentRegistry& registry = ComponentRegistry::Global();
    registry.Add<ManagerProbe>("ManagerTestProbe");
    registry.Add<Keeper>("ManagerTestKeeper");
    registry.Add<Opener>("ManagerTestOpener");
    registry.Add<UnloadProbe>("ManagerTestUnloadProbe");
    Events().clear();
  }

  std::filesystem::path Write(const std::string& name, const std::string& text) {
    const std::filesystem::path file = scratch.path() / name;
    WriteBytes(file, text);
    return file;
  }
  // Index 0: the loading scene, which keeps a manager across loads and opens the shop.
  std::filesystem::path Loading() {
    // The opener's index 1 is the shop's place in the build list, so this text relies on the
    // manager being given {Loading(), Shop()} in that order.
    return Write("loading.json", R"({"objects": [
      {"name": "Loader", "components": [{"type": "ManagerTestProbe"},
                                         {"type": "ManagerTestOpener", "index": 1}]},
      {"name": "Keeper", "components": [{"type": "ManagerTestKeeper"},
                                         {"type": "ManagerTestProbe"}, {"type": "TriggerVolume"}]}]})");
  }
  // Index 1: the shop, with its own copy of the kept manager and a pad where the manager stands.
  std::filesystem::path Shop() {
    // In the Keeper object the ManagerTestKeeper comes before the probe. It destroys the object in
    // its OnCreate, so the copy's probe never logs a creation; the first test's exact log depends
    // on this order.
    return Write("shop.json", R"({"objects": [
      {"name": "Counter", "components": [{"type": "ManagerTestProbe"}]},
      {"name": "Pad", "components": [{"type": "TriggerVolume"}, {"type": "ManagerTestProbe"}]},
      {"name": "Keeper", "components": [{"type": "ManagerTestKeeper"}, {"type": "ManagerTestProbe"}]}]})");
  }
  std::filesystem::path Plain() {
    return Write("plain.json", R"({"objects": [{"name": "Plain", "components": [{"type": "ManagerTestProbe"}]}]})");
  }

  void Frames(SceneManager& manager, int count) {
    for (int i = 0; i < count; ++i) manager.Step(kFrame);
  }
  static ManagerProbe& ProbeOf(Scene& scene, std::string_view path) {
    // The path must name an object that carries a ManagerProbe, as neither lookup is checked. The
    // reference is good only while that object lives.
    return *scene.Find(path)->GetComponent<ManagerProbe>();
  }
  static bool Logged(const std::string& event) {
    return std::find(Events().begin(), Events().end(), event) != Events().end();
  }

  ScratchDirectory scratch;
  OwnedServices services;
  test::HeldWork work;
};

// Holds the read back to look at three moments in turn: while it is pending, after its release but
// before the next frame, and after the frame that swaps the scenes.
TEST_F(SceneManagerTest, TheCurrentSceneKeepsSteppingWhileTheNextIsReadAndIsReplacedWhenItIsDone) {
  SceneManager manager({Loading(), Shop()}, services.Get(), 1, &work);
  ASSERT_TRUE(manager.LoadScene(kLoadingScene).ok) << manager.LastError();
  Scene& loading = *manager.Current();
  EXPECT_EQ(loading.Manager(), &manager);

  Frames(manager, 1);  // the opener starts the load before its first frame
  ASSERT_TRUE(work.IsHolding());
  Frames(manager, 4);
  EXPECT_EQ(manager.Current(), &loading);
  // One frame in which the opener started the load plus four while it was held make 5: loading
  // costs the current scene no update.
  EXPECT_EQ(ProbeOf(loading, "Loader").updates, 5);
  EXPECT_TRUE(manager.IsLoading());

  // Cleared before the release, so the log compared below covers just the release and the frame
  // that takes the scene over.
  Events().clear();
  work.Release();
  EXPECT_EQ(manager.Current(), &loading);  // the main loop takes it over at its next frame
  EXPECT_TRUE(Events().empty());           // and only there does it come to life
  Frames(manager, 1);
  EXPECT_EQ(manager.CurrentIndex(), kGameScene);
  EXPECT_FALSE(manager.IsLoading());
  // The new scene is created and enabled before the old one is disabled. Keeper is absent because
  // the survivor is neither recreated nor switched off, and its copy is gone before its probe
  // wakes. No OnStart appears yet, since that waits for the following frame.
  EXPECT_EQ(Events(), (Log{"Counter.OnCreate", "Pad.OnCreate", "Counter.OnEnable", "Pad.OnEnable",
                           "Loader.OnDisable"}));

  Frames(manager, 1);
  EXPECT_TRUE(Logged("Counter.OnStart"));
  // The count is 1 after two frames, so the frame that took the shop over did not update it.
  EXPECT_EQ(ProbeOf(*manager.Current(), "Counter").updates, 1);
}

// What is switched off in play was ended by play; what the manager switches off to leave the
// scene was not, and can tell.
TEST_F(SceneManagerTest, ASceneBeingLeftTellsWhatItSwitchesOff) {
  UnloadProbe::unloading.clear();
  const std::filesystem::path probed = Write("probed.json", R"({"objects": [
      {"name": "Probe", "components": [{"type": "ManagerTestUnloadProbe"}]}]})");
  {
    SceneManager manager({probed, Plain()}, services.Get(), 1, &work);
    ASSERT_TRUE(manager.LoadScene(0).ok) << manager.LastError();
    SceneObject& probe = *manager.Current()->Find("Probe");
    probe.SetActive(false);
    // Switched on again so that leaving the scene has something to switch off; an inactive probe
    // would log nothing at the reload.
    probe.SetActive(true);
    EXPECT_FALSE(manager.Current()->IsUnloading());
    // Asking for the index already playing still replaces the scene, so the old probe is switched
    // off and a new one is created.
    ASSERT_TRUE(manager.LoadScene(0).ok) << manager.LastError();
  }
  // The false is from SetActive in play, the first true from the reload, and the second from the
  // manager's destruction at the end of the block.
  EXPECT_EQ(UnloadProbe::unloading, (std::vector<bool>{false, true, true}));
}

// Runs two takeovers, since a survivor must still survive after it has already been moved once.
TEST_F(SceneManagerTest, SurvivorsMoveWithTheirComponentsWorkingAndTheirCopiesRemoveThemselves) {
  SceneManager manager({Loading(), Shop()}, services.Get(), 1, &work);
  ASSERT_TRUE(manager.LoadScene(kLoadingScene).ok) << manager.LastError();
  Keeper* const keeper = Keeper::instance;
  ASSERT_NE(keeper, nullptr);
  auto& keeperProbe = *keeper->Object().GetComponent<ManagerProbe>();

  for (int load = 1; load <= 2; ++load) {
    SCOPED_TRACE("load " + std::to_string(load));
    // The first load is started by the Opener in the loading scene. The shop has none, so the test
    // asks for the second load itself and replaces the shop with a new shop.
    if (load == 2) manager.LoadSceneAsync(kGameScene);
    Frames(manager, 1);
    work.Release();
    Events().clear();
    Frames(manager, 1);  // the shop takes over
    // Read after the takeover frame, so the check for two more updates does not depend on what
    // that frame did.
    const int updates = keeperProbe.updates;
    Frames(manager, 2);

    Scene& shop = *manager.Current();
    EXPECT_EQ(manager.CurrentIndex(), kGameScene);
    EXPECT_EQ(Keeper::instance, keeper);
    EXPECT_EQ(&keeper->GetScene(), &shop);
    EXPECT_EQ(shop.Find("Keeper"), &keeper->Object());
    const auto& top = shop.RootNode().Children();
    // Find would stop at one match, so the top level is counted as well: a copy that failed to
    // remove itself would make this 2.
    EXPECT_EQ(std::count_if(top.begin(), top.end(), [](SceneNode* n) { return n->Object().Name() == "Keeper"; }), 1);
    EXPECT_FALSE(Logged("Keeper.OnDisable"));
    EXPECT_EQ(keeperProbe.updates, updates + 2);
    // The pad is new after each load, so both sides must report a fresh entry. This shows that the
    // survivor's volume works in the scene it was moved to.
    EXPECT_TRUE(Logged("Pad enters Keeper"));
    EXPECT_TRUE(Logged("Keeper enters Pad"));
  }
}

// Covers a file that is absent, one that is not valid JSON, and one with a field its component
// does not know. The last has a valid first object, which must not come to life either.
TEST_F(SceneManagerTest, ASceneFileThatDoesNotLoadIsReportedAndTheCurrentScenePlaysOn) {
  struct Case {
    std::string name;
    std::string text;  // empty: no such file
    std::vector<std::string> reported;
  };
  const std::vector<Case> cases = {
      {"missing.json", "", {"missing.json", "cannot read the scene file"}},
      {"broken.json", R"({"objects": [{"name": "Counter",)", {"broken.json", "expected"}},
      {"misspelt.json",
       R"({"objects": [{"name": "Counter", "components": [{"type": "ManagerTestProbe"}]},
                       {"name": "Pad", "components": [{"type": "TriggerVolume", "sise": [1, 1, 1]}]}]})",
       {"misspelt.json", "/objects/1/components/0/sise", "unknown field 'sise' of TriggerVolume"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // For the missing file the path is put together but nothing is written there.
    const std::filesystem::path bad = c.text.empty() ? scratch.path() / c.name : Write(c.name, c.text);
    SceneManager manager({Plain(), bad}, services.Get(), 1, &work);
    ASSERT_TRUE(manager.LoadScene(0).ok) << manager.LastError();
    Scene& plain = *manager.Current();
    Frames(manager, 1);
    test::CapturedLog captured;
    Events().clear();

    const SceneLoad load = manager.LoadSceneAsync(1);
    EXPECT_FALSE(load.IsDone());
    work.Release();
    Frames(manager, 3);
    EXPECT_TRUE(load.IsDone());
    EXPECT_FALSE(manager.IsLoading());
    EXPECT_EQ(manager.Current(), &plain);
    EXPECT_EQ(manager.CurrentIndex(), 0);
    // One frame before the request and three after the release: the failed load cost the current
    // scene no update.
    EXPECT_EQ(ProbeOf(plain, "Plain").updates, 4);
    EXPECT_TRUE(Events().empty()) << "nothing of the bad scene came to life";
    // The same details must reach both the caller, through LastError, and the log.
    for (const std::string& part : c.reported) {
      EXPECT_NE(manager.LastError().find(part), std::string::npos) << manager.LastError();
      EXPECT_NE(captured.Text().find(part), std::string::npos) << captured.Text();
    }
  }
}

TEST_F(SceneManagerTest, RequestsItCannotServeAreRefusedAndAnswerAnEmptyLoad) {
  SceneManager manager({Plain(), Shop()}, services.Get(), 1, &work);
  ASSERT_TRUE(manager.LoadScene(0).ok) << manager.LastError();
  test::CapturedLog captured;

  // The two indices just outside a build list of two scenes.
  for (const int index : {-1, 2}) {
    const SceneLoad refused = manager.LoadSceneAsync(index);
    EXPECT_FALSE(refused.IsValid());
    // An empty load counts as done, so code that waits for IsDone does not wait forever on a
    // refused request.
    EXPECT_TRUE(refused.IsDone());
    EXPECT_EQ(manager.LastError(),
              "scene index " + std::to_string(index) + " is not in the build list (expected 0 to 1)");
  }
  EXPECT_FALSE(manager.IsLoading());

  // Added to the running scene so that its OnUpdate calls LoadScene while the manager is inside
  // Step.
  auto& eager = manager.Current()->CreateObject("Eager").AddComponent<EagerOpener>();
  Frames(manager, 1);
  EXPECT_FALSE(eager.result.ok);
  EXPECT_NE(eager.result.error.find("from inside its own frame"), std::string::npos);
  eager.SetEnabled(false);

  const SceneLoad first = manager.LoadSceneAsync(1);
  // Index 0 is valid; the request is refused because the first load is still held. LoadScene is
  // refused below for the same reason.
  const SceneLoad second = manager.LoadSceneAsync(0);
  EXPECT_TRUE(first.IsValid());
  EXPECT_FALSE(second.IsValid());
  EXPECT_EQ(manager.LastError(), "scene 1 is still loading, one load runs at a time");
  EXPECT_FALSE(manager.LoadScene(0).ok);
  EXPECT_NE(captured.Text().find("error: scene 0 of the build list not loaded"), std::string::npos);
  EXPECT_EQ(manager.CurrentIndex(), 0);
}

TEST_F(SceneManagerTest, ALoadStillReadingWhenTheManagerGoesNeverComesToLife) {
  {
    SceneManager manager({Plain(), Shop()}, services.Get(), 1, &work);
    ASSERT_TRUE(manager.LoadScene(0).ok) << manager.LastError();
    manager.LoadSceneAsync(1);
    Events().clear();
  }
  // The read was never released, so the only hook to run is the one of the current scene as it is
  // torn down; nothing of the shop is created.
  EXPECT_EQ(Events(), (Log{"Plain.OnDisable"}));
}

TEST_F(SceneManagerTest, ReadsOnAThreadOfItsOwnWhileTheCurrentSceneSteps) {
  // The raw string needs the delimiter json because the text contains a closing parenthesis
  // followed by a quote, in "Note (1)", which would end a plain R"( string.
  const std::filesystem::path shop = Write("shop.json", R"json({
    "prefabs": [{"name": "Note", "components": [{"type": "ManagerTestProbe"}, {"type": "TriggerVolume"}]}],
    "objects": [{"name": "Pad", "components": [{"type": "TriggerVolume"}]},
                {"prefab": "Note", "name": "Note (1)", "position": [0, 0, 3]}]})json");
  // No HeldWork is passed here, so the read runs on the manager's own thread and the number of
  // frames it takes varies from run to run.
  SceneManager manager({Plain(), shop}, services.Get());
  ASSERT_TRUE(manager.LoadScene(0).ok) << manager.LastError();
  Scene& plain = *manager.Current();
  const SceneLoad load = manager.LoadSceneAsync(1);
  int framesWhileLoading = 0;
  // The upper bound ends the loop if the load never finishes, so the test fails at the assertion
  // below instead of hanging.
  while (!load.IsDone() && framesWhileLoading < 10'000'000) {
    manager.Step(kFrame);
    ++framesWhileLoading;
    if (!load.IsDone()) {
      EXPECT_EQ(manager.Current(), &plain);
    }
  }
  ASSERT_TRUE(load.IsDone());
  // However fast the read is, the load is not done until a frame has taken the scene over.
  EXPECT_GE(framesWhileLoading, 1);
  EXPECT_EQ(manager.CurrentIndex(), 1);
  EXPECT_NE(manager.Current()->Find("Pad"), nullptr);
  EXPECT_TRUE(Logged("Note (1).OnEnable"));
  EXPECT_FALSE(Logged("Note.OnCreate"));  // the template stays switched off
  EXPECT_TRUE(Logged("Plain.OnDisable"));
}

}  // namespace
}  // namespace larkspin

/*
 * Runs small scenes full of trigger volumes and checks which pairs the trigger world reports, in
 * what order and at what frame. The helper scene gives its objects a volume and a recorder, and
 * the recorders write into one shared log, so a test builds a scene, runs some frames and compares
 * the log, the touching state and the pair count. Handlers that switch volumes on or off in the
 * middle of a dispatch are covered too. Two randomised tests compare the result with a plain check
 * of pair after pair, and the last two count heap allocations while pairs form.
 */
#include "platform/triggers/trigger_world.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "heap_allocations.h"
#include "platform/core/scene.h"
#include "platform/triggers/trigger_volume.h"

namespace larkspin {
namespace {

using Log = std::vector<std::string>;

// Writes "frame who enters|leaves other" into a log shared by the whole test.
class TriggerRecorder : public Component {
 public:
  // The log is held by reference, so recorders of different objects append to the same list and
  // the order between them can be compared.
  TriggerRecorder(Log& log, std::string who) : log_(log), who_(std::move(who)) {}
  void OnTriggerEnter(TriggerVolume& other) override { Write(" enters ", other); }
  void OnTriggerLeave(TriggerVolume& other) override { Write(" leaves ", other); }

 private:
  void Write(const char* what, const TriggerVolume& other) {
    // The other side is written by its object's name, so two volumes on one object read alike in
    // the log.
    log_.push_back(std::to_string(GetScene().FrameCount()) + " " + who_ + what +
                   other.Object().Name());
  }
  Log& log_;
  std::string who_;
};

// Moves its object by the same offset every physics step.
class Mover : public Component {
 public:
  explicit Mover(Vec3 offset) : offset_(offset) {}
  // With one physics step per frame, the object stands at its start plus k offsets after frame k.
  void OnFixedUpdate() override { Node().Translate(offset_); }

 private:
  Vec3 offset_;
};

// A scene whose objects each carry a volume and a recorder, stepped one physics step per frame.
struct TriggerScene {
  Scene scene;
  Log log;

  // `position` is relative to `parent`.
  TriggerVolume& Add(std::string name, TriggerShape shape, Vec3 position,
                     SceneObject* parent = nullptr) {
    // The name is needed again for the recorder below, so it is moved from only at that last use.
    SceneObject& object = scene.CreateObject(name, parent);
    object.Node().SetLocalPosition(position);
    auto& volume = object.AddComponent<TriggerVolume>();
    // The shape, and the size or radius set by the callers, are plain fields filled in after the
    // component is added. That is early enough, because pairs are looked for when a step runs.
    volume.shape = shape;
    // This recorder is the object's first, so it hears an event before any recorder or handler a
    // test adds later.
    object.AddComponent<TriggerRecorder>(log, std::move(name));
    return volume;
  }
  TriggerVolume& Box(std::string name, Vec3 position, Vec3 size = Vec3(1.0f),
                     SceneObject* parent = nullptr) {
    TriggerVolume& volume = Add(std::move(name), TriggerShape::Box, position, parent);
    volume.size = size;
    return volume;
  }
  TriggerVolume& Sphere(std::string name, Vec3 position, float radius = 0.5f,
                        SceneObject* parent = nullptr) {
    TriggerVolume& volume = Add(std::move(name), TriggerShape::Sphere, position, parent);
    volume.radius = radius;
    return volume;
  }

  void Frames(int count) {
    // Passing exactly one fixed step per call keeps the frame number in the log equal to the
    // number of physics steps run, as long as the time scale is 1.
    for (int i = 0; i < count; ++i) scene.Step(Scene::kFixedStep);
  }
  bool Touching(const TriggerVolume& a, const TriggerVolume& b) {
    return scene.Triggers().AreTouching(a, b);
  }
};

TEST(TriggerWorld, ReportsEnterAndLeaveAsAnItemMovesThrough) {
  TriggerScene t;
  TriggerVolume& zone = t.Box("Zone", Vec3(0.0f));
  // At x = -2.1 + 0.25 k after frame k: inside the zone's reach of 0.75 from frame 6 to 11.
  TriggerVolume& item = t.Sphere("Item", Vec3(-2.1f, 0.0f, 0.0f), 0.25f);
  item.Object().AddComponent<Mover>(Vec3(0.25f, 0.0f, 0.0f));

  // After frame 8 the item is at x = -0.1, well inside the zone. Touching is asked in both orders
  // because a pair has no first or second side for the caller.
  t.Frames(8);
  EXPECT_TRUE(t.Touching(zone, item));
  EXPECT_TRUE(t.Touching(item, zone));
  EXPECT_EQ(t.scene.Triggers().PairCount(), 1u);

  // Frame 11 leaves the item at 0.65, still within 0.75, and frame 12 takes it to 0.9, so the
  // leave is logged at 12 and frames 13 and 14 add nothing.
  t.Frames(6);
  EXPECT_EQ(t.log, (Log{"6 Zone enters Item", "6 Item enters Zone", "12 Zone leaves Item",
                        "12 Item leaves Zone"}));
  EXPECT_FALSE(t.Touching(zone, item));
  EXPECT_EQ(t.scene.Triggers().PairCount(), 0u);
}

TEST(TriggerWorld, EventsGoOutByPairToEveryLiveComponentLowerIdFirst) {
  TriggerScene t;
  t.Sphere("Ring", Vec3(0.0f));
  TriggerVolume& shelf = t.Box("Shelf", Vec3(0.6f, 0.0f, 0.0f));
  // On x the tray spans -0.8 to 0.2, the ring -0.5 to 0.5 and the shelf 0.1 to 1.1, so all three
  // pairs touch. The tray lies furthest left but was made last, so an order taken from position
  // would differ from the expected order by id.
  t.Box("Tray", Vec3(-0.3f, 0.0f, 0.0f));
  // This recorder is disabled before the first step, and its name must not turn up in the log.
  shelf.Object().AddComponent<TriggerRecorder>(t.log, "Shelf (off)").SetEnabled(false);
  shelf.Object().AddComponent<TriggerRecorder>(t.log, "Shelf again");

  t.Frames(1);
  // Pairs come as ring-shelf, ring-tray, shelf-tray. Within a pair, the enabled recorders on the
  // lower side's object hear first, in the order they were added, and then those of the other
  // side.
  EXPECT_EQ(t.log, (Log{"1 Ring enters Shelf", "1 Shelf enters Ring", "1 Shelf again enters Ring",
                        "1 Ring enters Tray", "1 Tray enters Ring", "1 Shelf enters Tray",
                        "1 Shelf again enters Tray", "1 Tray enters Shelf"}));
}

TEST(TriggerWorld, VolumesOfOneObjectNeverPairWithEachOther) {
  TriggerScene t;
  TriggerVolume& rackBox = t.Box("Rack", Vec3(0.0f));
  // The second volume sits on the same object as the first and shares its recorder, since events
  // go to the components of the object and not to a single volume.
  auto& rackSphere = rackBox.Object().AddComponent<TriggerVolume>();
  rackSphere.shape = TriggerShape::Sphere;
  TriggerVolume& ring = t.Sphere("Ring", Vec3(0.5f, 0.0f, 0.0f), 0.2f);

  t.Frames(1);
  EXPECT_FALSE(t.Touching(rackBox, rackSphere));
  EXPECT_TRUE(t.Touching(rackBox, ring));
  EXPECT_TRUE(t.Touching(rackSphere, ring));
  // The ring touches both the box and the sphere of the rack, which makes two pairs. The same two
  // lines therefore appear twice, and the overlap between the rack's own volumes adds none.
  EXPECT_EQ(t.log, (Log{"1 Rack enters Ring", "1 Ring enters Rack", "1 Rack enters Ring",
                        "1 Ring enters Rack"}));
}

// Describes one volume of an overlap case before any scene exists. The kind decides whether size
// or radius is used, and the two makers below set the other one to zero.
struct Shape {
  TriggerShape kind;
  Vec3 position;
  Quat rotation;
  Vec3 size;
  float radius;
};
Shape BoxAt(Vec3 position, Quat rotation = IdentityQuat(), Vec3 size = Vec3(1.0f)) {
  return {TriggerShape::Box, position, rotation, size, 0.0f};
}
Shape SphereAt(Vec3 position, float radius) {
  return {TriggerShape::Sphere, position, IdentityQuat(), Vec3(0.0f), radius};
}

TEST(TriggerWorld, OverlapIsExactNotJustTheBounds) {
  const Quat yaw45 = EulerToQuat({0.0f, 45.0f, 0.0f});
  // Two boxes whose edges cross at right angles, turned together so that the axis between the
  // edges, the only one that can tell them apart, is no world axis and their bounds overlap.
  const Quat turn = EulerToQuat({20.0f, 30.0f, 0.0f});
  // Each box is turned 45 degrees about a different axis, so it points an edge at the other that
  // lies half a face diagonal, 0.707, from its centre. The edges meet when the centres are 1.414
  // apart along the turned x axis, so 1.5 is clear and 1.35 touches.
  const Quat edgeA = turn * AngleAxis(45.0f, kForward);
  const Quat edgeB = turn * AngleAxis(45.0f, kUp);
  struct Case {
    const char* what;
    Shape a, b;
    bool touching;
  };
  // The cases lie close to the limit on either side. A box turned 45 degrees at (1, 0, 1) is 1.414
  // away along the diagonal, more than the 0.707 + 0.5 = 1.207 the two reach, while at 0.8 it is
  // 1.131 away. A sphere at (0.8, 0.8, 0) is 0.424 from the box's edge, at 0.9 it is 0.566, and at
  // (0.8, 0.8, 0.8) it is 0.52 from the corner, against a radius of 0.5. Spheres of radius 0.5
  // offset by 0.7 on two axes are 0.99 apart, and by 0.72 they are 1.018.
  const Case cases[] = {
      {"box turned 45 degrees, clear of a box whose bounds it overlaps", BoxAt(Vec3(0.0f)),
       BoxAt({1.0f, 0.0f, 1.0f}, yaw45), false},
      {"box turned 45 degrees, moved closer", BoxAt(Vec3(0.0f)), BoxAt({0.8f, 0.0f, 0.8f}, yaw45),
       true},
      {"crossed edges apart", BoxAt(Vec3(0.0f), edgeA), BoxAt(turn * Vec3(1.5f, 0, 0), edgeB),
       false},
      {"crossed edges touching", BoxAt(Vec3(0.0f), edgeA), BoxAt(turn * Vec3(1.35f, 0, 0), edgeB),
       true},
      {"sphere reaching a box's edge", BoxAt(Vec3(0.0f)), SphereAt({0.8f, 0.8f, 0.0f}, 0.5f), true},
      {"sphere off a box's edge, inside its bounds", BoxAt(Vec3(0.0f)),
       SphereAt({0.9f, 0.9f, 0.0f}, 0.5f), false},
      {"sphere off a box's corner, inside its bounds", BoxAt(Vec3(0.0f)),
       SphereAt({0.8f, 0.8f, 0.8f}, 0.5f), false},
      {"sphere inside a box", BoxAt(Vec3(0.0f), IdentityQuat(), Vec3(2.0f)),
       SphereAt({0.3f, 0.2f, 0.0f}, 0.1f), true},
      {"box inside a sphere", SphereAt(Vec3(0.0f), 2.0f),
       BoxAt({0.5f, 0.0f, 0.0f}, IdentityQuat(), Vec3(0.2f)), true},
      {"sphere near a turned box's face", BoxAt(Vec3(0.0f), yaw45),
       SphereAt({0.5f, 0.0f, 0.5f}, 0.3f), true},
      {"sphere off a turned box's face, inside its bounds", BoxAt(Vec3(0.0f), yaw45),
       SphereAt({0.6f, 0.0f, 0.6f}, 0.3f), false},
      {"spheres just overlapping", SphereAt(Vec3(0.0f), 0.5f), SphereAt({0.7f, 0.7f, 0.0f}, 0.5f),
       true},
      {"spheres just apart, bounds overlapping", SphereAt(Vec3(0.0f), 0.5f),
       SphereAt({0.72f, 0.72f, 0.0f}, 0.5f), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh scene for each case keeps the volumes of one from pairing with those of another.
    TriggerScene t;
    // Turns a description into a real volume. The rotation is set on the node after the volume is
    // made but before the first step, so that step sees the final pose.
    auto place = [&t](std::string name, const Shape& s) -> TriggerVolume& {
      TriggerVolume& volume = s.kind == TriggerShape::Box ? t.Box(name, s.position, s.size)
                                                          : t.Sphere(name, s.position, s.radius);
      volume.Node().SetLocalRotation(s.rotation);
      return volume;
    };
    TriggerVolume& a = place("A", c.a);
    TriggerVolume& b = place("B", c.b);
    // Touching reports what the last step found, so one step has to run before the question means
    // anything.
    t.Frames(1);
    EXPECT_EQ(t.Touching(a, b), c.touching);
  }
}

TEST(TriggerWorld, VolumesFollowTheirParentsScaleAndRotation) {
  // The volume sits under a parent at the origin, its centre half a unit along its own x; the
  // probe is a small sphere at the top level.
  struct Case {
    const char* what;
    TriggerShape shape;  // box of size (2, 1, 1) or sphere of radius 0.5
    Vec3 parentScale;
    float parentYaw;
    Vec3 probe;
    bool touching;
  };
  // Unscaled, the box reaches from x = -0.5 to 1.5, and doubled from -1 to 3 with a half height of
  // 1. The probe's radius of 0.05 is small enough that 1.4 touches and 1.6 does not. Mirroring
  // moves the box to -1.5 to 0.5, so a probe at -1.4 touches only if the sign of the scale is
  // kept. For the sphere, the offset of its centre is scaled axis by axis and stays at x = 0.5,
  // while the radius grows to 0.5 * 3 = 1.5.
  const Case cases[] = {
      {"box end, unscaled", TriggerShape::Box, Vec3(1.0f), 0.0f, {1.4f, 0.0f, 0.0f}, true},
      {"beyond the box end, unscaled", TriggerShape::Box, Vec3(1.0f), 0.0f, {1.6f, 0, 0}, false},
      {"box end, doubled", TriggerShape::Box, Vec3(2.0f), 0.0f, {2.9f, 0.0f, 0.0f}, true},
      {"beyond the box end, doubled", TriggerShape::Box, Vec3(2.0f), 0.0f, {3.1f, 0, 0}, false},
      {"box side, doubled", TriggerShape::Box, Vec3(2.0f), 0.0f, {1.0f, 0.9f, 0.0f}, true},
      {"beyond the box side, doubled", TriggerShape::Box, Vec3(2.0f), 0.0f, {1.0f, 1.1f, 0}, false},
      {"box mirrored", TriggerShape::Box, {-1.0f, 1.0f, 1.0f}, 0.0f, {-1.4f, 0.0f, 0.0f}, true},
      // Yaw 90 turns the box's x onto -z.
      {"turned box end", TriggerShape::Box, Vec3(1.0f), 90.0f, {0.0f, 0.0f, -1.4f}, true},
      {"beside the turned box", TriggerShape::Box, Vec3(1.0f), 90.0f, {0.6f, 0.0f, -0.5f}, false},
      // A sphere takes the largest scale component in every direction.
      {"sphere stretched up", TriggerShape::Sphere, {1.0f, 3.0f, 1.0f}, 0.0f, {0.5f, 1.4f, 0.0f},
       true},
      {"sphere stretched up, sideways", TriggerShape::Sphere, {1.0f, 3.0f, 1.0f}, 0.0f,
       {1.9f, 0.0f, 0.0f}, true},
      {"beyond the stretched sphere", TriggerShape::Sphere, {1.0f, 3.0f, 1.0f}, 0.0f,
       {0.5f, 1.6f, 0.0f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TriggerScene t;
    SceneObject& parent = t.scene.CreateObject("Parent");
    parent.Node().SetLocalScale(c.parentScale);
    parent.Node().SetLocalEulerAngles({0.0f, c.parentYaw, 0.0f});
    TriggerVolume& volume = c.shape == TriggerShape::Box
                                ? t.Box("Volume", Vec3(0.0f), {2.0f, 1.0f, 1.0f}, &parent)
                                : t.Sphere("Volume", Vec3(0.0f), 0.5f, &parent);
    // The offset belongs to the volume's local space, so the parent's scale and yaw act on it as
    // well as on the shape. With a yaw of 90 the centre lands at (0, 0, -0.5).
    volume.center = {0.5f, 0.0f, 0.0f};
    TriggerVolume& probe = t.Sphere("Probe", c.probe, 0.05f);
    t.Frames(1);
    EXPECT_EQ(t.Touching(volume, probe), c.touching);
  }
}

TEST(TriggerWorld, SwitchingAVolumeOffDropsItsPairsSilentlyAndOnAgainReentersThem) {
  // One way to take a volume out of play and bring it back. The three must give the same events,
  // so they share one body and one expected log.
  struct Way {
    const char* what;
    std::function<void(TriggerVolume& volume, bool on)> set;
  };
  const Way ways[] = {
      {"volume disabled", [](TriggerVolume& v, bool on) { v.SetEnabled(on); }},
      {"object deactivated", [](TriggerVolume& v, bool on) { v.Object().SetActive(on); }},
      {"parent deactivated", [](TriggerVolume& v, bool on) { v.Object().Parent()->SetActive(on); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    TriggerScene t;
    TriggerVolume& zone = t.Box("Zone", Vec3(0.0f));
    // The item gets a parent of its own so that the third way has something to deactivate. The
    // parent stays at the origin, which leaves the item at x = 0.2 in the world.
    TriggerVolume& item = t.Sphere("Item", {0.2f, 0.0f, 0.0f}, 0.5f, &t.scene.CreateObject("Tray"));
    t.Frames(1);

    // The pair is gone as soon as the call returns, before another step runs, and no leave event
    // is sent for it.
    way.set(item, false);
    EXPECT_FALSE(t.Touching(zone, item));
    EXPECT_EQ(t.scene.Triggers().PairCount(), 0u);
    // Frames 2 to 4 pass in silence with the item off, so the entry after switching it on falls on
    // frame 5.
    t.Frames(3);
    way.set(item, true);
    t.Frames(1);
    // Off and on between two steps still counts as a new entry.
    way.set(item, false);
    way.set(item, true);
    t.Frames(1);

    // The log holds three entries and not one leave: frame 1, frame 5 after the long break, and
    // frame 6 after the switch between two steps.
    EXPECT_EQ(t.log, (Log{"1 Zone enters Item", "1 Item enters Zone", "5 Zone enters Item",
                          "5 Item enters Zone", "6 Zone enters Item", "6 Item enters Zone"}));
    EXPECT_TRUE(t.Touching(zone, item));
  }
}

TEST(TriggerWorld, AnItemFlyingThroughWithItsVolumeOffHearsNothingOfIt) {
  // The item is inside the zone from frame 6 to 11; its volume is switched on after frame 14.
  struct Case {
    const char* what;
    int framesBeforeSwitchingOff;
    Log expected;
  };
  // Starting with the volume off gives an empty log. Switching it off after frame 8 keeps the
  // entry from frame 6 but loses the leave that frame 12 would have brought.
  const Case cases[] = {
      {"off all the way through", 0, {}},
      {"switched off inside", 8, {"6 Zone enters Item", "6 Item enters Zone"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TriggerScene t;
    t.Box("Zone", Vec3(0.0f));
    TriggerVolume& item = t.Sphere("Item", {-2.1f, 0.0f, 0.0f}, 0.25f);
    item.Object().AddComponent<Mover>(Vec3(0.25f, 0.0f, 0.0f));
    t.Frames(c.framesBeforeSwitchingOff);
    item.SetEnabled(false);
    // Both cases run 14 frames before the volume comes back. The mover keeps working meanwhile,
    // because only the volume is disabled and not its object.
    t.Frames(14 - c.framesBeforeSwitchingOff);
    item.SetEnabled(true);
    // By now the item is at x = 1.4 and moving away, so these frames would show a late enter or
    // leave if one had been held back.
    t.Frames(3);
    EXPECT_EQ(t.log, c.expected);
  }
}

TEST(TriggerWorld, FindsTheSamePairsAsCheckingEveryPair) {
  // A crowd that drifts, with now and then one volume jumping across the room or switching, so
  // that the sweep order is both nearly kept and badly broken from step to step.
  constexpr int kCount = 60;
  TriggerScene t;
  // A fixed seed repeats the same run each time, so a failure named by frame and volume can be
  // reached again.
  Random random(11);
  auto somewhere = [&random] {
    return Vec3(random.Range(0.0f, 6.0f), random.Range(0.0f, 1.0f), random.Range(0.0f, 6.0f));
  };
  // These pointers are kept while more objects and components are added, so the test relies on
  // volumes staying at their addresses.
  std::vector<TriggerVolume*> volumes;
  for (int i = 0; i < kCount; ++i) {
    const std::string name = std::to_string(i);
    volumes.push_back(i % 2 == 0 ? &t.Box(name, somewhere(), Vec3(random.Range(0.2f, 1.2f)))
                                 : &t.Sphere(name, somewhere(), random.Range(0.1f, 0.6f)));
    volumes.back()->Node().SetLocalEulerAngles({0.0f, random.Range(0.0f, 90.0f), 0.0f});
  }
  for (int frame = 0; frame < 40; ++frame) {
    for (TriggerVolume* volume : volumes)
      volume->Node().Translate(0.1f * random.InsideUnitSphere());
    // The integer range has to leave out its upper bound, since the result is used directly as an
    // index into kCount volumes.
    volumes[random.Range(0, kCount)]->Node().SetLocalPosition(somewhere());
    TriggerVolume& switched = *volumes[random.Range(0, kCount)];
    // Toggling, and not just switching off, lets a volume picked a second time come back into
    // play, so both directions get exercised.
    switched.SetEnabled(!switched.Enabled());
    t.Frames(1);

    // Counts the pairs that should touch, out of 60 * 59 / 2 = 1770 checked per frame.
    std::size_t touching = 0;
    for (int i = 0; i < kCount; ++i)
      for (int j = i + 1; j < kCount; ++j) {
        const TriggerVolume& a = *volumes[i];
        const TriggerVolume& b = *volumes[j];
        // The volumes have no movers, so they still stand where the step saw them and testing
        // their placement now gives a fair comparison. A volume that is off must touch nothing,
        // whatever its position.
        const bool expected =
            a.IsLive() && b.IsLive() && Overlap(a.PlacedInWorld(), b.PlacedInWorld());
        ASSERT_EQ(t.Touching(a, b), expected) << "frame " << frame << ", V" << i << " and V" << j;
        touching += expected;
      }
    // Checking pair by pair would miss an entry counted twice or left over in the world's list.
    // The total catches that.
    ASSERT_EQ(t.scene.Triggers().PairCount(), touching) << "frame " << frame;
  }
}

TEST(TriggerWorld, AWideFloorFindsTheSamePairsAsCheckingEveryPair) {
  // Enough volumes spread wide enough that the floor is swept in bands, with a long volume
  // reaching across all of them, trays carrying volumes about, and volumes that change shape,
  // size or centre where they stand.
  constexpr int kCount = 300;
  constexpr int kTrays = 6;
  TriggerScene t;
  Random random(23);
  auto somewhere = [&random] {
    return Vec3(random.Range(0.0f, 30.0f), random.Range(0.0f, 1.0f), random.Range(0.0f, 30.0f));
  };
  std::vector<SceneObject*> trays;
  for (int i = 0; i < kTrays; ++i) {
    trays.push_back(&t.scene.CreateObject("Tray" + std::to_string(i)));
    trays.back()->Node().SetLocalPosition(somewhere());
  }
  std::vector<TriggerVolume*> volumes;
  for (int i = 0; i < kCount; ++i) {
    const std::string name = std::to_string(i);
    // Every tenth volume rides on a tray, which makes 30 riders, five to a tray. Volume 70, for
    // example, goes to tray 7 % 6 = 1. Moving the tray then moves volumes whose own local position
    // has not changed.
    SceneObject* tray = i % 10 == 0 ? trays[static_cast<std::size_t>(i / 10 % kTrays)] : nullptr;
    // A rider's position is relative to its tray, so it is kept within one unit of it, while the
    // others are placed anywhere on the floor.
    const Vec3 where = tray ? Vec3(random.Range(-1.0f, 1.0f), 0.0f, random.Range(-1.0f, 1.0f)) : somewhere();
    volumes.push_back(i % 2 == 0 ? &t.Box(name, where, Vec3(random.Range(0.2f, 1.5f)), tray)
                                 : &t.Sphere(name, where, random.Range(0.1f, 0.8f), tray));
    volumes.back()->Node().SetLocalEulerAngles({0.0f, random.Range(0.0f, 90.0f), 0.0f});
  }
  // The rail is 32 long and centred at z = 15, so it reaches from -1 to 31, past both ends of the
  // 30 unit floor. It is last in the list, outside the range of the random indexes, so only the
  // line written for it below moves it.
  volumes.push_back(&t.Box("Rail", {15.0f, 0.5f, 15.0f}, {0.3f, 0.3f, 32.0f}));

  for (int frame = 0; frame < 25; ++frame) {
    // At most 40 of the 300 are nudged in a frame, so most stand still and their pairs have to
    // survive without any movement of their own.
    for (int i = 0; i < 40; ++i)
      volumes[static_cast<std::size_t>(random.Range(0, kCount))]->Node().Translate(
          0.3f * random.InsideUnitSphere());
    trays[static_cast<std::size_t>(random.Range(0, kTrays))]->Node().Translate(random.InsideUnitSphere());
    // Even volumes start as boxes, odd ones as spheres.
    const int reshapedIndex = 2 * random.Range(0, kCount / 2) + (frame % 4 == 1 ? 1 : 0);
    TriggerVolume& reshaped = *volumes[static_cast<std::size_t>(reshapedIndex)];
    // None of these cases touches the node, so the world has to pick up a changed field on a
    // volume that has not moved.
    switch (frame % 4) {
      case 0: reshaped.size *= 2.5f; break;
      case 1: reshaped.radius *= 2.5f; break;
      case 2: reshaped.center += Vec3(0.5f, 0.0f, 0.5f); break;
      case 3:
        reshaped.shape =
            reshaped.shape == TriggerShape::Box ? TriggerShape::Sphere : TriggerShape::Box;
        break;
    }
    // The rail steps forward on even frames and back on odd ones, so it swings between two places
    // and covers the whole floor from both.
    volumes.back()->Node().Translate({0.0f, 0.0f, frame % 2 == 0 ? 1.0f : -1.0f});
    t.Frames(1);

    std::size_t touching = 0;
    for (std::size_t i = 0; i < volumes.size(); ++i)
      for (std::size_t j = i + 1; j < volumes.size(); ++j) {
        const TriggerVolume& a = *volumes[i];
        const TriggerVolume& b = *volumes[j];
        // No volume is switched off in this test, so overlap alone decides and the live check of
        // the crowd test is not needed.
        const bool expected = Overlap(a.PlacedInWorld(), b.PlacedInWorld());
        ASSERT_EQ(t.Touching(a, b), expected) << "frame " << frame << ", V" << i << " and V" << j;
        touching += expected;
      }
    ASSERT_EQ(t.scene.Triggers().PairCount(), touching) << "frame " << frame;
  }
}

// Switches off the first volume it hears of, and at once on again if asked to.
class Closer : public Component {
 public:
  explicit Closer(bool reopen) : reopen_(reopen) {}
  void OnTriggerEnter(TriggerVolume& other) override {
    // Only the first event counts. Without this the handler would switch the item off again in the
    // second frame, where the full set of events is expected.
    if (done_) return;
    done_ = true;
    // This runs while events of the same step are still waiting to go out, which is the situation
    // the test is about.
    other.SetEnabled(false);
    if (reopen_) other.SetEnabled(true);
  }

 private:
  bool reopen_;
  bool done_ = false;
};

TEST(TriggerWorld, AHandlerSwitchingAVolumeOffCancelsItsUndeliveredEvents) {
  for (const bool reopen : {false, true}) {
    SCOPED_TRACE(reopen ? "switched off and on again" : "switched off");
    TriggerScene t;
    TriggerVolume& gate = t.Box("Gate", Vec3(0.0f));
    // The closer is added after the gate's first recorder and before the second, so one line is
    // logged before the switch and "Gate later" shows whether the rest of the pair's events still
    // go out.
    gate.Object().AddComponent<Closer>(reopen);
    gate.Object().AddComponent<TriggerRecorder>(t.log, "Gate later");
    TriggerVolume& item = t.Sphere("Item", {0.5f, 0.0f, 0.0f}, 0.3f);
    // On x the gate ends at 0.5, the item spans 0.2 to 0.8 and the shelf starts at 0.6. The item
    // touches both, and the gate and the shelf do not touch each other.
    TriggerVolume& shelf = t.Box("Shelf", {1.1f, 0.0f, 0.0f});

    t.Frames(1);
    // One line gets out before the closer acts. The rest of that pair and the whole item-shelf
    // pair are dropped, even when the item is already on again by the time its turn comes.
    EXPECT_EQ(t.log, (Log{"1 Gate enters Item"}));
    EXPECT_FALSE(t.Touching(gate, item));
    EXPECT_FALSE(t.Touching(item, shelf));
    EXPECT_EQ(t.scene.Triggers().PairCount(), 0u);

    // Brings the item back in the first case and changes nothing in the second, so from here both
    // expect the same log.
    item.SetEnabled(true);
    t.Frames(1);
    EXPECT_EQ(t.log, (Log{"1 Gate enters Item", "2 Gate enters Item", "2 Gate later enters Item",
                          "2 Item enters Gate", "2 Item enters Shelf", "2 Shelf enters Item"}));
    EXPECT_EQ(t.scene.Triggers().PairCount(), 2u);
  }
}

// Activates an object when anything enters.
class Activator : public Component {
 public:
  explicit Activator(SceneObject& target) : target_(target) {}
  // The pair stays in touch afterwards, and an enter event is not repeated for a lasting pair, so
  // this runs once in the test.
  void OnTriggerEnter(TriggerVolume&) override { target_.SetActive(true); }

 private:
  SceneObject& target_;
};

TEST(TriggerWorld, AVolumeActivatedByAHandlerEntersOnTheNextStep) {
  TriggerScene t;
  SceneObject& hidden = t.scene.CreateObject("Hidden");
  // The object must be inactive before the prize is placed under it, or the volume would register
  // at once and the count of 2 below would fail.
  hidden.SetActive(false);
  TriggerVolume& button = t.Box("Button", Vec3(0.0f));
  button.Object().AddComponent<Activator>(hidden);
  t.Sphere("Item", {0.6f, 0.0f, 0.0f}, 0.2f);
  // Never active so far, so not yet created: it registers during the dispatch.
  t.Box("Prize", {1.0f, 0.0f, 0.0f}, Vec3(0.5f), &hidden);
  EXPECT_EQ(t.scene.Triggers().VolumeCount(), 2u);

  // The pairs of this step were settled before the handler ran. The prize is counted from now on
  // but has no event yet, although it already overlaps the item: 0.75 to 1.25 on x against 0.4 to
  // 0.8.
  t.Frames(1);
  EXPECT_EQ(t.scene.Triggers().VolumeCount(), 3u);
  EXPECT_EQ(t.log, (Log{"1 Button enters Item", "1 Item enters Button"}));
  t.Frames(1);
  // The second step adds the item and prize lines only. The button and the item are still
  // touching, so they say nothing new, and the button ends at 0.5, short of the prize.
  EXPECT_EQ(t.log, (Log{"1 Button enters Item", "1 Item enters Button", "2 Item enters Prize",
                        "2 Prize enters Item"}));
}

TEST(TriggerWorld, AFrozenSceneRunsNoStepsAndReportsNothing) {
  TriggerScene t;
  t.Box("Zone", Vec3(0.0f));
  t.Sphere("Item", Vec3(0.0f));
  // A time scale of zero holds back physics steps but not frames. The counter runs on to 10, which
  // is why the first events after the thaw carry frame 11.
  t.scene.SetTimeScale(0.0f);
  t.Frames(10);
  EXPECT_TRUE(t.log.empty());
  EXPECT_EQ(t.scene.Triggers().PairCount(), 0u);

  t.scene.SetTimeScale(1.0f);
  t.Frames(1);
  EXPECT_EQ(t.log, (Log{"11 Zone enters Item", "11 Item enters Zone"}));
}

// A row of carried items reaching a row of pads in one step, as customers reach their tables:
// the first peak of touching pairs in play finds its lists already made.
TEST(TriggerWorld, ANewPeakOfPairsInPlayAllocatesNothing) {
  // A bare scene is used here and not the recording one, because the log's strings would reach the
  // heap themselves and spoil the count.
  Scene scene;
  constexpr int kPads = 30;
  std::vector<TriggerVolume*> pads;
  for (int i = 0; i < kPads; ++i) {
    // Pads stand 3 apart, so an item meets its own pad and no neighbour, and the number of pairs
    // equals the number of pads.
    const float x = 3.0f * static_cast<float>(i);
    SceneObject& pad = scene.CreateObject("Pad");
    pad.Node().SetLocalPosition(Vec3(x, 0.0f, 0.0f));
    pads.push_back(&pad.AddComponent<TriggerVolume>());
    SceneObject& item = scene.CreateObject("Item");
    item.Node().SetLocalPosition(Vec3(x, 0.0f, -3.0f));
    item.AddComponent<TriggerVolume>().shape = TriggerShape::Sphere;
    item.AddComponent<Mover>(Vec3(0.0f, 0.0f, 0.25f));
  }
  // Two frames run first so that whatever the scene sets up on its first steps is done before the
  // count is taken. The items are then at z = -2.5, still clear of the pads.
  for (int frame = 0; frame < 2; ++frame) scene.Step(Scene::kFixedStep);
  ASSERT_EQ(scene.Triggers().PairCount(), 0u);
  // The variable shares its name with the namespace. The later heap:: still works, because a name
  // in front of :: is not looked up among variables.
  const std::size_t heap = heap::HeapAllocations();

  // Twelve more frames bring the items from z = -2.5 to 0.5. They move in line, so the 30 pairs
  // appear in the same step, and they are still touching at the end.
  for (int frame = 0; frame < 12; ++frame) scene.Step(Scene::kFixedStep);

  EXPECT_EQ(scene.Triggers().PairCount(), static_cast<std::size_t>(kPads));
  EXPECT_EQ(heap::HeapAllocations(), heap);
}

// Known fault: volumes registered only as they were first switched on, and the sweep's lists
// of each band grew to the most volumes the band had held, so that items first switched on in
// play, crowding one band of a deep floor, reached the heap.
TEST(TriggerWorld, VolumesFirstSwitchedOnInPlayCrowdingOneBandAllocateNothing) {
  Scene scene;
  constexpr int kPads = 100;
  std::vector<SceneObject*> items;
  {
    // The scope closes before the first step, so the whole floor, including the items that start
    // inactive, is built as one batch.
    Scene::BuildScope build(scene);
    for (int i = 0; i < kPads; ++i) {
      const float x = 2.0f * static_cast<float>(i);
      SceneObject& pad = scene.CreateObject("Pad");
      // The pads fall into ten rows from z = 0 to 54, while the items share the row at z = 0. Only
      // pads with i % 10 == 0 stand there, which gives ten pairs out of a hundred items.
      pad.Node().SetLocalPosition(Vec3(x, 0.0f, 6.0f * static_cast<float>(i % 10)));
      pad.AddComponent<TriggerVolume>();
      SceneObject& item = scene.CreateObject("Item");
      item.Node().SetLocalPosition(Vec3(x, 0.0f, 0.0f));
      item.AddComponent<TriggerVolume>().shape = TriggerShape::Sphere;
      item.SetActive(false);
      items.push_back(&item);
    }
  }
  for (int frame = 0; frame < 2; ++frame) scene.Step(Scene::kFixedStep);
  // The inactive items do not count as volumes yet, so switching them on below doubles the number
  // in play.
  ASSERT_EQ(scene.Triggers().VolumeCount(), static_cast<std::size_t>(kPads));
  const std::size_t heap = heap::HeapAllocations();

  // The heap count was taken before this line, so it covers the switching on itself as well as the
  // steps that follow.
  for (SceneObject* item : items) item->SetActive(true);
  for (int frame = 0; frame < 4; ++frame) scene.Step(Scene::kFixedStep);

  EXPECT_EQ(scene.Triggers().VolumeCount(), static_cast<std::size_t>(2 * kPads));
  EXPECT_EQ(scene.Triggers().PairCount(), static_cast<std::size_t>(kPads / 10));  // the pads in the items' row
  EXPECT_EQ(heap::HeapAllocations(), heap);
}

}  // namespace
}  // namespace larkspin

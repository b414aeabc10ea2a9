/*
 * Checks when component hooks run, when destroyed objects really go away, and how objects are
 * found and ordered. Recorder writes each hook call to the shared g_calls log, which tests clear
 * between phases so that a comparison covers just the last phase. Time moves only through the
 * engine's step calls. Destroy merely marks its target, so a test has to step a frame before it
 * can expect references to turn false or counts to fall.
 */
#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"

namespace qf {
namespace {

// Global, so that entries remain readable after the recorders that wrote them are destroyed.
std::vector<std::string> g_calls;

class Recorder : public Component {
 public:
  // The id prefixes every entry and tells recorders apart in the shared log.
  explicit Recorder(std::string id = "r") : id_(std::move(id)) {}
  void Awake() override { g_calls.push_back(id_ + ".Awake"); }
  void OnEnable() override { g_calls.push_back(id_ + ".OnEnable"); }
  void Start() override { g_calls.push_back(id_ + ".Start"); }
  void FixedUpdate() override { g_calls.push_back(id_ + ".FixedUpdate"); }
  void Update() override { g_calls.push_back(id_ + ".Update"); }
  void LateUpdate() override { g_calls.push_back(id_ + ".LateUpdate"); }
  void OnDisable() override { g_calls.push_back(id_ + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(id_ + ".OnDestroy"); }

 private:
  std::string id_;
};

class LifecycleTest : public test::EngineFixture {
 protected:
  // The log outlives each test, so leftovers of an earlier one are dropped before the body runs.
  LifecycleTest() { g_calls.clear(); }
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossFramesAndDestruction) {
  GameObject* g = scene().CreateObject("a");
  g->AddComponent<Recorder>();
  // On an active object, Awake and OnEnable run inside AddComponent, before any frame. Start waits
  // for the first step.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  g_calls.clear();

  engine.Step(0.02f);  // exactly one fixed step
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
  g_calls.clear();

  scene().Destroy(g);
  EXPECT_TRUE(g_calls.empty()) << "destruction waits for the end of the frame";
  engine.Step(0.01f);  // no fixed step in this frame
  // The object still gets its Update and LateUpdate in the frame that removes it; OnDisable and
  // OnDestroy come after them.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivationAndGetNoUpdates) {
  GameObject* parent = scene().CreateObject("parent");
  parent->SetActive(false);
  GameObject* child = scene().CreateObject("child", &parent->transform());
  child->AddComponent<Recorder>("c");
  StepFrames(3);
  // Not even Awake runs while a parent is inactive, however many frames pass.
  EXPECT_TRUE(g_calls.empty());

  // Activating the parent runs the child's Awake and OnEnable inside the call. Start follows in
  // the next frame, ahead of the first Update.
  parent->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  g_calls.clear();
  engine.Step(0.005f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Start", "c.Update", "c.LateUpdate"}));

  g_calls.clear();
  parent->SetActive(false);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));
  g_calls.clear();
  StepFrames(2);
  EXPECT_TRUE(g_calls.empty());
  parent->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnEnable"})) << "Awake and Start run once only";
}

// One frame is run first and its entries are dropped, so the log shows nothing but the effect of
// disabling: OnDisable at once, then silence.
TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesButKeepsItsObject) {
  GameObject* g = scene().CreateObject("a");
  auto* r = g->AddComponent<Recorder>();
  engine.Step(0.005f);
  g_calls.clear();
  r->SetEnabled(false);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable"}));
  g_calls.clear();
  StepFrames(2);
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(LifecycleTest, RefTurnsFalseOnlyAfterTheFrameEnds) {
  GameObject* g = scene().CreateObject("a");
  auto* r = g->AddComponent<Recorder>();
  Ref<GameObject> objectRef(g);
  Ref<Recorder> componentRef(r);
  // A reference to a derived type converts to one to its base, and must notice the end of the same
  // target.
  Ref<Component> baseRef = componentRef;
  scene().Destroy(g);
  // Until the frame ends the object still exists: the reference is true while IsDestroying already
  // says that it is on its way out.
  EXPECT_TRUE(objectRef);
  EXPECT_TRUE(g->IsDestroying());
  // After this step g and r point to destroyed objects; from here on only the references may be
  // used.
  engine.Step(0.005f);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_FALSE(baseRef);
  EXPECT_EQ(objectRef.get(), nullptr);
  EXPECT_TRUE(objectRef == nullptr);
  EXPECT_EQ(scene().ObjectCount(), 0u);
}

// Only the root is destroyed by name. Its descendants go with it at any depth, and the
// grandchild's component still gets its OnDestroy.
TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildren) {
  GameObject* root = scene().CreateObject("root");
  GameObject* child = scene().CreateObject("child", &root->transform());
  GameObject* grandchild = scene().CreateObject("grandchild", &child->transform());
  grandchild->AddComponent<Recorder>("g");
  Ref<GameObject> childRef(child), grandRef(grandchild);
  g_calls.clear();
  scene().Destroy(root);
  engine.Step(0.005f);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(grandRef);
  EXPECT_EQ(scene().ObjectCount(), 0u);
  // Searches the whole log because other hooks of the same recorder may stand before this entry.
  EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "g.OnDestroy"), g_calls.end());
}

// With steps of 0.05 s the first run ends at 0.45 s, short of the 0.5 s delay, and the second at
// 0.55 s, past it. Neither check sits on the exact moment, where rounding could decide.
TEST_F(LifecycleTest, TimedDestroyWaitsInGameTime) {
  GameObject* g = scene().CreateObject("a");
  Ref<GameObject> ref(g);
  scene().Destroy(g, 0.5f);
  engine.RunFor(0.45f, 0.05f);
  EXPECT_TRUE(ref);
  engine.RunFor(0.1f, 0.05f);
  EXPECT_FALSE(ref);
}

// The opposite of destroying the object: its component goes, while the object stays in the scene
// and simply no longer finds a Recorder.
TEST_F(LifecycleTest, ComponentDestroyedAloneLeavesItsObject) {
  GameObject* g = scene().CreateObject("a");
  auto* r = g->AddComponent<Recorder>();
  Ref<Recorder> ref(r);
  scene().Destroy(r);
  engine.Step(0.005f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(scene().ObjectCount(), 1u);
}

// Separately made references to one object must count as the same key. Hash and equality have to
// stay unchanged when the target dies, or the entry could no longer be found and erased.
TEST_F(LifecycleTest, RefsKeyMapsByTargetIdentity) {
  GameObject* a = scene().CreateObject("a");
  GameObject* b = scene().CreateObject("b");
  std::unordered_map<Ref<GameObject>, int> map;
  map[Ref<GameObject>(a)] = 1;
  map[Ref<GameObject>(b)] = 2;
  EXPECT_EQ(map.at(Ref<GameObject>(a)), 1);
  // Taken while the object is alive, since a is not a usable pointer after the step.
  Ref<GameObject> dead(a);
  scene().Destroy(a);
  engine.Step(0.005f);
  EXPECT_FALSE(dead);
  EXPECT_EQ(map.count(dead), 1u) << "a dead key can still be found and erased";
  map.erase(dead);
  EXPECT_EQ(map.size(), 1u);
}

TEST_F(LifecycleTest, FindByNamePathAndTag) {
  GameObject* canvas = scene().CreateObject("Canvas");
  GameObject* bars = scene().CreateObject("Lifebars", &canvas->transform());
  GameObject* bar = scene().CreateObject("Bar", &bars->transform());
  bar->tag = "Enemy";
  // A transform searches by path from itself, so "Canvas" is not part of the path; an empty path
  // yields the transform itself.
  EXPECT_EQ(canvas->transform().Find("Lifebars/Bar"), &bar->transform());
  EXPECT_EQ(canvas->transform().Find("Lifebars/Missing"), nullptr);
  EXPECT_EQ(canvas->transform().Find(""), &canvas->transform());
  // The scene takes a path that starts at a root, and also the bare name of an object deeper down,
  // as in the next check.
  EXPECT_EQ(scene().Find("Canvas/Lifebars"), bars);
  EXPECT_EQ(scene().Find("Bar"), bar);
  EXPECT_EQ(scene().FindWithTag("Enemy"), bar);
  EXPECT_EQ(bar->transform().Path(), "Canvas/Lifebars/Bar");
  // Switching off the middle object also makes "Bar" inactive in the hierarchy, though its own
  // switch is untouched.
  bars->SetActive(false);
  EXPECT_EQ(scene().Find("Bar"), nullptr) << "inactive objects are not found by name";
  EXPECT_EQ(canvas->transform().Find("Lifebars/Bar"), &bar->transform()) << "but are by transform path";
}

TEST_F(LifecycleTest, RootOrderSurvivesDestroyingRootsAndMovingThem) {
  std::vector<GameObject*> roots;
  for (int i = 0; i < 5; ++i) roots.push_back(scene().CreateObject("r" + std::to_string(i)));
  // Reads the roots afresh on every call, with a space after each name; hence the trailing space
  // in the expected strings.
  auto names = [this] {
    std::string out;
    for (Transform* t : scene().RootTransforms()) out += t->gameObject()->name + " ";
    return out;
  };
  // Once the frame has passed, entries 1 and 3 of the vector point to destroyed objects and must
  // not be touched.
  scene().Destroy(roots[1]);
  scene().Destroy(roots[3]);
  StepFrames(1);
  EXPECT_EQ(names(), "r0 r2 r4 ");
  roots[4]->transform().SetSiblingIndex(0);
  EXPECT_EQ(names(), "r4 r0 r2 ");
  EXPECT_EQ(roots[2]->transform().GetSiblingIndex(), 2);
  // A root taken under a parent and back becomes the last root.
  roots[4]->transform().SetParent(&roots[0]->transform());
  // This has to happen before r0 is destroyed, because r4 would otherwise go with its parent. The
  // order is then r0 r2 r4.
  roots[4]->transform().SetParent(nullptr);
  // Takes effect without waiting for a frame, which leaves r2 r4. The new root joins at the end,
  // and r4 has index 1.
  scene().DestroyImmediate(roots[0]);
  GameObject* late = scene().CreateObject("late");
  EXPECT_EQ(names(), "r2 r4 late ");
  EXPECT_EQ(scene().Find("late"), late);
  EXPECT_EQ(roots[4]->transform().GetSiblingIndex(), 1);
}

}  // namespace
}  // namespace qf

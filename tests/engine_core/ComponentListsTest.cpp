// Finding components through the scene's per-type lists, and the cached type tests behind
// GetComponent: the answers must be those a walk of the scene would give, in creation order.

#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"

namespace qf {
namespace {

// The name identifies a component in the expected lists, so a test can check order and membership
// as plain strings.
class Named : public Component {
 public:
  explicit Named(std::string n = {}) : name(std::move(n)) {}
  std::string name;
};
// Derives from Named, so a search for Named has to find it as well as a search for Special.
class Special : public Named {
 public:
  using Named::Named;
};
// Unrelated to Named; it must stay out of searches for that type.
class Other : public Component {};

// An interface that is not a component, reached by a cross-cast.
class Greeter {
 public:
  // The virtual functions make the type polymorphic, which a run-time cast to it requires.
  virtual ~Greeter() = default;
  virtual std::string Greet() const = 0;
};
// Has two separate bases. Going from the component side to Greeter is a cast across the object,
// not up or down a single chain.
class GreetingNamed : public Named, public Greeter {
 public:
  using Named::Named;
  std::string Greet() const override { return "hello " + name; }
};

// Works for any T with a name member and keeps the order of the list, so comparing the result also
// checks the order.
template <class T>
std::vector<std::string> Names(const std::vector<T*>& found) {
  std::vector<std::string> out;
  for (T* c : found) out.push_back(c->name);
  return out;
}

using ComponentListsTest = test::EngineFixture;

// A walk from root to root would meet a and d, then c, then b, because "first root" now stands
// ahead of "late root". The lists must give a, b, c, d instead, the order in which the components
// were added.
TEST_F(ComponentListsTest, FoundInCreationOrderWhateverTheHierarchy) {
  GameObject* late = scene().CreateObject("late root");
  GameObject* first = scene().CreateObject("first root");
  first->transform().SetAsFirstSibling();  // roots in another order than they were made
  first->AddComponent<Named>("a");
  GameObject* child = scene().CreateObject("child", &late->transform());
  child->AddComponent<Special>("b");
  late->AddComponent<Named>("c");
  first->AddComponent<Other>();
  first->AddComponent<Special>("d");
  EXPECT_EQ(Names(scene().FindObjectsOfType<Named>()), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(Names(scene().FindObjectsOfType<Special>()), (std::vector<std::string>{"b", "d"}));
  // The single search returns the earliest component made, the same one that heads the list.
  EXPECT_EQ(scene().FindObjectOfType<Named>()->name, "a");
  EXPECT_EQ(scene().FindObjectsOfType<Other>().size(), 1u);
}

TEST_F(ComponentListsTest, ListsMadeLateHoldEarlierComponentsAndFollowLaterOnes) {
  GameObject* g = scene().CreateObject("g");
  g->AddComponent<Named>("before");
  // Asking first makes the list; what is added afterwards joins it at the end.
  EXPECT_EQ(Names(scene().FindObjectsOfType<Named>()), (std::vector<std::string>{"before"}));
  // A derived type made later has to join the list that was already built for its base.
  scene().CreateObject("h")->AddComponent<Special>("after");
  EXPECT_EQ(Names(scene().FindObjectsOfType<Named>()), (std::vector<std::string>{"before", "after"}));
}

TEST_F(ComponentListsTest, InactiveObjectsOnlyWhenAskedAndDestroyedOnesGoAtTheEndOfTheFrame) {
  GameObject* parent = scene().CreateObject("parent");
  GameObject* child = scene().CreateObject("child", &parent->transform());
  child->AddComponent<Named>("inside");
  GameObject* other = scene().CreateObject("other");
  other->AddComponent<Named>("outside");
  // Only the parent is switched off; the child's component drops out because its object is no
  // longer active in the hierarchy.
  parent->SetActive(false);
  EXPECT_EQ(Names(scene().FindObjectsOfType<Named>()), (std::vector<std::string>{"outside"}));
  // Passing true includes inactive objects, and the creation order is unchanged.
  EXPECT_EQ(Names(scene().FindObjectsOfType<Named>(true)), (std::vector<std::string>{"inside", "outside"}));
  parent->SetActive(true);
  EXPECT_EQ(Names(scene().FindObjectsOfType<Named>()), (std::vector<std::string>{"inside", "outside"}));

  scene().Destroy(other);
  EXPECT_EQ(scene().FindObjectsOfType<Named>().size(), 2u) << "found until the frame ends, as in a walk";
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(Names(scene().FindObjectsOfType<Named>()), (std::vector<std::string>{"inside"}));
  // Destroys the component alone. The child object stays, which is why it can be given another
  // component further down.
  scene().Destroy(child->GetComponent<Named>());
  engine.Step(1.0f / 60.0f);
  // Asking with true rules out inactivity as the reason for the empty result.
  EXPECT_TRUE(scene().FindObjectsOfType<Named>(true).empty());
  EXPECT_EQ(scene().FindObjectOfType<Named>(true), nullptr);
  // A component made where a destroyed one was is a new entry, not the old one's.
  child->AddComponent<Named>("again");
  EXPECT_EQ(Names(scene().FindObjectsOfType<Named>()), (std::vector<std::string>{"again"}));
}

// Each visit adds another Named to the same object. If the visit also reached the new ones, it
// would keep making more and not end; it has to stop at the three present at the start. Afterwards
// there are 3 + 3 = 6.
TEST_F(ComponentListsTest, ComponentsAddedWhileVisitingWaitForTheNextVisit) {
  for (int i = 0; i < 3; ++i) scene().CreateObject("g")->AddComponent<Named>(std::to_string(i));
  std::vector<std::string> seen;
  scene().ForEachOfType<Named>([&](Named& n) {
    seen.push_back(n.name);
    n.gameObject()->AddComponent<Named>(n.name + "'");
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_EQ(scene().FindObjectsOfType<Named>().size(), 6u);
}

// The object carries Other, GreetingNamed and Special, in that order. A search for Named must pass
// over Other and return the first match, "ink", while GetComponents counts both "ink" and "seal".
// GreetingNamed is a Named but not a Special, so only "seal" answers to that type.
TEST_F(ComponentListsTest, TypeTestsAnswerForBasesDerivedClassesAndInterfaces) {
  GameObject* g = scene().CreateObject("g");
  g->AddComponent<Other>();
  auto* greeter = g->AddComponent<GreetingNamed>("ink");
  g->AddComponent<Special>("seal");
  // Twice: the second answers come from the cache and must be the same.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(g->GetComponent<Named>(), greeter);
    EXPECT_EQ(g->GetComponent<Special>()->name, "seal");
    // Greeter is no component type, yet it can be asked for; the assertion protects the call on
    // the next line.
    ASSERT_NE(g->GetComponent<Greeter>(), nullptr);
    EXPECT_EQ(g->GetComponent<Greeter>()->Greet(), "hello ink");
    EXPECT_EQ(g->GetComponents<Named>().size(), 2u);
    EXPECT_EQ(Names(scene().FindObjectsOfType<Special>()), (std::vector<std::string>{"seal"}));
    EXPECT_EQ(scene().FindObjectsOfType<Greeter>().size(), 1u);
  }
  EXPECT_EQ(scene().CreateObject("empty")->GetComponent<Named>(), nullptr);
}

// The chain is a > b > c, with d added under c. Activity depends on an object's own switch and on
// those of its ancestors, so a move or a switch higher up has to reach the whole subtree.
TEST_F(ComponentListsTest, ActivityFollowsEveryParentThroughReparenting) {
  GameObject* a = scene().CreateObject("a");
  GameObject* b = scene().CreateObject("b", &a->transform());
  GameObject* c = scene().CreateObject("c", &b->transform());
  GameObject* elsewhere = scene().CreateObject("elsewhere");
  a->SetActive(false);
  EXPECT_FALSE(c->activeInHierarchy());
  // Made under an inactive parent: inactive from the start.
  GameObject* d = scene().CreateObject("d", &c->transform());
  EXPECT_FALSE(d->activeInHierarchy());
  // Leaving the inactive branch makes c active at once, and d follows although it was not touched
  // itself.
  c->transform().SetParent(&elsewhere->transform());
  EXPECT_TRUE(c->activeInHierarchy());
  EXPECT_TRUE(d->activeInHierarchy());
  elsewhere->SetActive(false);
  // c now has its own switch off, so turning elsewhere back on is not enough to make d active.
  c->SetActive(false);
  elsewhere->SetActive(true);
  EXPECT_FALSE(d->activeInHierarchy()) << "its own parent is still off";
  c->SetActive(true);
  EXPECT_TRUE(d->activeInHierarchy());
  // Back under b, d depends on a again, which has been off since the start of the test.
  d->transform().SetParent(&b->transform());
  EXPECT_FALSE(d->activeInHierarchy());
  a->SetActive(true);
  EXPECT_TRUE(d->activeInHierarchy());
}

// Start runs once, in creation order, as soon as a component can run: not before its object is
// active and it is enabled.
class Starter : public Component {
 public:
  // Keeps a reference to the caller's log, so Start must not run once that vector is gone.
  explicit Starter(std::string n, std::vector<std::string>& log) : name_(std::move(n)), log_(log) {}
  void Start() override { log_.push_back(name_); }

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

TEST_F(ComponentListsTest, StartWaitsForActivityAndEnablingThenRunsOnce) {
  std::vector<std::string> started;
  GameObject* hidden = scene().CreateObject("hidden");
  hidden->SetActive(false);
  hidden->AddComponent<Starter>("hidden", started);
  auto* off = scene().CreateObject("off")->AddComponent<Starter>("off", started);
  off->SetEnabled(false);
  scene().CreateObject("plain")->AddComponent<Starter>("plain", started);
  StepFrames(2);
  EXPECT_EQ(started, (std::vector<std::string>{"plain"}));
  // The component is enabled before the hidden object is activated, yet "hidden" is expected to
  // start first: among those that become ready together, creation order decides. The extra frames
  // show that "plain" does not start again.
  off->SetEnabled(true);
  hidden->SetActive(true);
  StepFrames(3);
  EXPECT_EQ(started, (std::vector<std::string>{"plain", "hidden", "off"}));
}

}  // namespace
}  // namespace qf

/*
 * Checks how JSON templates on disk become live object trees, and how the component registry
 * reaches components by name. The fixture points the process-wide resource store at a temporary
 * folder, so a test first writes its JSON there and then calls Instantiate with the same path
 * minus the extension. What comes back is checked through the two component types declared here,
 * whose fields the loader fills by name. The failure tests separate problems that throw from those
 * that end in a log warning. The last test needs no files and runs on an engine of its own.
 */
#include <fstream>

#include "engine/core/Fields.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/Template.h"
#include "tests/support/EngineFixture.h"

namespace qf {
namespace {

class Hand : public Component {
 public:
  float grip = 0.0f;
  void Fields(FieldVisitor& v) override { v("grip", grip); }
};

// Its fields cover the kinds of value a template has to fill: a number, UTF-8 text, a vector, a
// reference to a component, a reference to an object and a list of references.
class Fighter : public Component {
 public:
  int power = 0;
  std::string title;
  Vec3 offset{0.0f};
  Ref<Hand> hand;
  Ref<GameObject> head;
  std::vector<Ref<GameObject>> parts;
  bool handBoundAtAwake = false;
  // Awake stores whether the reference was already set at that moment. Looking at hand after
  // Instantiate returns could not tell binding before Awake from binding after it.
  void Awake() override { handBoundAtAwake = static_cast<bool>(hand); }
  void Fields(FieldVisitor& v) override {
    v("power", power);
    v("title", title);
    v("offset", offset);
    v("hand", hand);
    v("head", head);
    v("parts", parts);
  }
};

class TemplateTest : public test::EngineFixture {
 protected:
  // Registration comes first because a template names its components by these strings, and a name
  // missing from the registry makes Instantiate throw.
  TemplateTest() {
    ComponentRegistry::Instance().Register<Hand>("Hand");
    ComponentRegistry::Instance().Register<Fighter>("Fighter");
    // The old root has to be read before SetRoot replaces it, or the destructor would have nothing
    // to put back.
    previousRoot = ResourceStore::Instance().root();
    ResourceStore::Instance().SetRoot(resources.path());
  }
  // The destructor body runs before the members are destroyed, so the store has left the temporary
  // folder by the time resources goes away.
  ~TemplateTest() override { ResourceStore::Instance().SetRoot(previousRoot); }

  void Write(const std::string& path, const std::string& text) {
    auto file = resources.path() / path;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before a test asks for the template.
    std::ofstream(file) << text;
  }

  test::TempFolder resources;
  std::filesystem::path previousRoot;
};

// The position is written as an object and the offset as an array, so both spellings of a vector
// are read. Reference paths start at the object that holds the component: "Body/Head" goes down
// two levels, "." is that object itself, and null leaves an empty entry that still counts in the
// list.
constexpr const char* kFighter = R"({
  "name": "Fighter", "tag": "Enemy", "position": {"x": 1, "y": 0, "z": 2},
  "components": [{"type": "Fighter", "power": 7, "title": "刀客", "offset": [0, 1, 0],
                  "hand": {"ref": "Body/RightHand"}, "head": {"ref": "Body/Head"},
                  "parts": [{"ref": "Body"}, {"ref": "."}, null]}],
  "children": [{"name": "Body", "children": [
      {"name": "Head"},
      {"name": "RightHand", "components": [{"type": "Hand", "grip": 0.5}]}]}]
})";

TEST_F(TemplateTest, InstantiatesTreeWithInnerReferencesBoundBeforeAwake) {
  Write("Prefab/Fighter.json", kFighter);
  GameObject* parent = scene().CreateObject("Enemy");
  GameObject* g = Instantiate("Prefab/Fighter", &parent->transform());
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->transform().parent(), &parent->transform());
  EXPECT_EQ(g->tag, "Enemy");
  auto* f = g->GetComponent<Fighter>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->power, 7);
  EXPECT_EQ(f->title, "刀客");
  EXPECT_EQ(f->offset, Vec3(0, 1, 0));
  ASSERT_TRUE(f->hand);
  EXPECT_EQ(f->hand->gameObject(), g->transform().Find("Body/RightHand")->gameObject());
  EXPECT_FLOAT_EQ(f->hand->grip, 0.5f);
  EXPECT_EQ(f->head.get(), g->transform().Find("Body/Head")->gameObject());
  ASSERT_EQ(f->parts.size(), 3u);
  EXPECT_EQ(f->parts[1].get(), g);
  EXPECT_FALSE(f->parts[2]);
  EXPECT_TRUE(f->handBoundAtAwake);

  // Two instances are independent.
  GameObject* second = Instantiate("Prefab/Fighter");
  // If references were resolved once per template instead of once per instance, both fighters
  // would share one hand.
  EXPECT_NE(second->GetComponent<Fighter>()->hand.get(), f->hand.get());
}

TEST_F(TemplateTest, UnknownComponentTypeNamesTypeAndTemplateAndLeavesNothing) {
  // The valid Hand stands before the unknown type, so the failure comes when part of the tree may
  // already exist. The count of zero at the end shows that none of it stays in the scene.
  Write("Prefab/Broken.json", R"({"name": "Broken", "children": [{"name": "x",
      "components": [{"type": "Hand"}, {"type": "NoSuchThing"}]}]})");
  try {
    Instantiate("Prefab/Broken");
    FAIL() << "expected a TemplateError";
  } catch (const TemplateError& e) {
    EXPECT_NE(std::string(e.what()).find("'NoSuchThing'"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("'Prefab/Broken'"), std::string::npos) << e.what();
  }
  EXPECT_EQ(scene().ObjectCount(), 0u);
}

TEST_F(TemplateTest, MissingTemplateLoadsAsNothingAndBadJsonNamesThePosition) {
  // An absent template is a warning and a null result, while a file that exists but does not parse
  // throws.
  EXPECT_EQ(Instantiate("Prefab/Nowhere"), nullptr);
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Prefab/Nowhere"));
  Write("Json/Bad.json", "{\"a\": 1,\n \"b\": }");
  try {
    ResourceStore::Instance().LoadJson("Json/Bad");
    FAIL() << "expected a ResourceError";
  } catch (const ResourceError& e) {
    EXPECT_NE(std::string(e.what()).find("Json/Bad"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("at byte"), std::string::npos);
  }
}

TEST_F(TemplateTest, BadReferenceAndUnknownFieldAreReported) {
  Write("Prefab/BadRef.json", R"({"components": [{"type": "Fighter", "hand": {"ref": "Nope"}}]})");
  EXPECT_THROW(Instantiate("Prefab/BadRef"), TemplateError);
  Write("Prefab/Typo.json", R"({"components": [{"type": "Fighter", "powr": 3}]})");
  // A field name that matches nothing is skipped with a warning and the object is still made,
  // unlike the unresolved reference above, which throws.
  EXPECT_NE(Instantiate("Prefab/Typo"), nullptr);
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "no field 'powr'"));
}

TEST_F(TemplateTest, NestedTemplateAndCopyOfALiveTree) {
  Write("Prefab/Fighter.json", kFighter);
  // The entry's own name and position win over those in the nested template: the leader stands at
  // (5, 0, 0), not at the fighter's (1, 0, 2).
  Write("Prefab/Squad.json", R"({"name": "Squad", "children": [
      {"template": "Prefab/Fighter", "name": "Leader", "position": [5, 0, 0]}]})");
  GameObject* squad = Instantiate("Prefab/Squad");
  ASSERT_NE(squad, nullptr);
  Transform* leader = squad->transform().Find("Leader");
  ASSERT_NE(leader, nullptr);
  EXPECT_EQ(leader->localPosition(), Vec3(5, 0, 0));
  auto* f = leader->gameObject()->GetComponent<Fighter>();
  ASSERT_TRUE(f->hand);
  EXPECT_TRUE(f->hand->gameObject()->transform().IsChildOf(*leader));

  GameObject* outside = scene().CreateObject("Outside");
  // These two edits exist in the live object and not in the JSON, so the copy can match them only
  // if it is made from the object's current state.
  f->head = Ref<GameObject>(outside);
  f->power = 42;
  GameObject* copy = Instantiate(*leader->gameObject());
  auto* cf = copy->GetComponent<Fighter>();
  EXPECT_EQ(cf->power, 42);
  EXPECT_TRUE(cf->hand->gameObject()->transform().IsChildOf(copy->transform())) << "inner refs point into the copy";
  EXPECT_EQ(cf->head.get(), outside) << "outer refs keep their target";
}

TEST(ComponentRegistryTest, OperationsByNameReachDerivedTypes) {
  Engine engine;
  struct Base : Component {
    int hits = 0;
  };
  struct Derived : Base {};
  ComponentRegistry::Instance().RegisterOperation<Base>(
      "TestHit", [](Base& b, const OperationArgs& a) { b.hits += a.intParameter; });
  GameObject* g = engine.scene().CreateObject("g");
  auto* d = g->AddComponent<Derived>();
  auto* other = g->AddComponent<Hand>();
  // The operation was registered for Base, and Derived is reached through it. The result counts
  // the components that took the message: one here, since Hand has no such operation. An unknown
  // name gives 0 and does not throw.
  EXPECT_EQ(ComponentRegistry::Instance().SendMessage(*g, "TestHit", OperationArgs{3, 0, ""}), 1);
  EXPECT_EQ(d->hits, 3);
  EXPECT_FALSE(ComponentRegistry::Instance().Call(*other, "TestHit", {}));
  EXPECT_EQ(ComponentRegistry::Instance().SendMessage(*g, "NoSuchOperation"), 0);
}

}  // namespace
}  // namespace qf

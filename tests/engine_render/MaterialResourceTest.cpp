// Materials read from resource files.

#include <fstream>

#include <gtest/gtest.h>

#include "engine/render/MaterialResource.h"
#include "engine/resources/ResourceStore.h"
#include "tests/support/EngineFixture.h"

namespace qf::test {
namespace {

// The resource store is one instance shared by the whole process, so each test borrows it: its
// root points at a temporary folder for the test and is put back afterwards.
class MaterialResourceTest : public EngineFixture {
 protected:
  MaterialResourceTest() {
    // The old root has to be read before SetRoot replaces it. Clearing the cache keeps files
    // loaded under that root from answering for the test's own.
    previous_ = ResourceStore::Instance().root();
    ResourceStore::Instance().SetRoot(folder_.path());
    ResourceStore::Instance().ClearCache();
  }
  // Members are destroyed after this body, so the store no longer points at folder_ when that
  // goes.
  ~MaterialResourceTest() override {
    ResourceStore::Instance().SetRoot(previous_);
    ResourceStore::Instance().ClearCache();
  }
  // Write("Ink", ...) makes Material/Ink.json, which is loaded as "Material/Ink". The stream is a
  // temporary, closed at the end of its statement, so the text is on file before a test loads it.
  void Write(const std::string& name, const std::string& json) {
    std::filesystem::create_directories(folder_.path() / "Material");
    std::ofstream(folder_.path() / "Material" / (name + ".json")) << json;
  }

 private:
  TempFolder folder_;
  std::filesystem::path previous_;
};

TEST_F(MaterialResourceTest, AFileGivesColourModeAndFlags) {
  Write("Ink", R"({"color": [0.1, 0.2, 0.3, 0.5], "blendMode": "Additive", "lit": false, "doubleSided": true,
                   "receiveFog": false, "renderQueue": 3100})");
  const MaterialPtr m = LoadMaterial("Material/Ink");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->color, Vec4(0.1f, 0.2f, 0.3f, 0.5f));
  EXPECT_EQ(m->dstBlend, BlendFactor::One) << "additive light";
  EXPECT_FALSE(m->depthWrite);
  EXPECT_FALSE(m->lit);
  EXPECT_TRUE(m->doubleSided);
  EXPECT_FALSE(m->receiveFog);
  EXPECT_EQ(m->renderQueue, 3100);
}

TEST_F(MaterialResourceTest, EveryCallGivesItsOwnCopy) {
  // An empty object is valid: the fields left out keep their defaults, here white and opaque.
  Write("Plain", R"({})");
  const MaterialPtr a = LoadMaterial("Material/Plain");
  const MaterialPtr b = LoadMaterial("Material/Plain");
  ASSERT_TRUE(a && b);
  a->color = Vec4(0.0f);
  EXPECT_EQ(b->color, Vec4(1.0f));
  EXPECT_EQ(b->mode, BlendMode::Opaque);
}

TEST_F(MaterialResourceTest, AMissingFileGivesNothing) {
  EXPECT_EQ(LoadMaterial("Material/Nowhere"), nullptr);
}

// Unlike a missing file, which gives null, a file that is there but has an unknown blend mode, a
// colour of the wrong type or a texture that cannot be found throws.
TEST_F(MaterialResourceTest, AFileThatDoesNotFitIsAPackagingFault) {
  const char* files[] = {R"({"blendMode": "Glow"})", R"({"color": "red"})", R"({"texture": "Texture/Nowhere"})"};
  for (const char* json : files) {
    Write("Bad", json);
    // The three texts share one name, so without this the cache could answer with an earlier one.
    ResourceStore::Instance().ClearCache();
    EXPECT_THROW(LoadMaterial("Material/Bad"), ResourceError) << json;
  }
}

}  // namespace
}  // namespace qf::test

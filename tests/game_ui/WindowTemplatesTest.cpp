#include "tests/game_ui/UiFixture.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Fields.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFocusScope.h"
#include "game/core/PathData.h"
#include "game/overlay/HurtValueText.h"
#include "game/overlay/Lifebar.h"
#include "game/overlay/WindowTemplate.h"
#include "game/ui/AnimationWindow.h"

namespace game::test {
namespace {

// Names of the component's reference fields that are empty (a list counts when it is empty or
// holds an empty entry).
class UnboundReferences : public qf::FieldVisitor {
 public:
  std::vector<std::string> names;
  void Value(std::string_view, const std::function<nlohmann::json()>&,
             const std::function<void(const nlohmann::json&)>&) override {}
  void Reference(std::string_view name, const std::function<qf::GameObject*()>& get,
                 const std::function<void(qf::GameObject*)>&) override {
    if (!get()) names.emplace_back(name);
  }
  void ReferenceList(std::string_view name, const std::function<std::vector<qf::GameObject*>()>& get,
                     const std::function<void(const std::vector<qf::GameObject*>&)>&) override {
    const auto all = get();
    if (all.empty() || std::find(all.begin(), all.end(), nullptr) != all.end()) names.emplace_back(name);
  }
};

struct TemplateCase {
  std::string path;
  std::string component;  // registered type name of the template's own component
};

void PrintTo(const TemplateCase& c, std::ostream* os) {
  *os << c.path;
}

std::vector<TemplateCase> Cases() {
  return {{PathData::FightPanelPath, "FightPanel"},
          {PathData::ClearingWindowPath, "ClearingWindow"},
          {PathData::BagWindowPath, "BagWindow"},
          {PathData::PrepareWindowPath, "PrepareWindow"},
          {PathData::InnWindowPath, "InnWindow"},
          {PathData::SmithyWindowPath, "SmithyWindow"},
          {PathData::SelectLevelWindowPath, "SelectLevelWindow"},
          {PathData::ItemTogglePath, "ShopItem"},
          {PathData::MessageWindowPath, "MessageWindow"},
          {PathData::DialogWindowPath, "DialogWindow"},
          {PathData::ScrollReportWindowPath, "ScrollReportWindow"},
          {PathData::CharacterGetWindowPath, "CharacterGetWindow"},
          {PathData::SkillPointWindowPath, "SkillPointWindow"},
          {PathData::GetItemTipPath, "GetItemTip"},
          {PathData::PrepareSelectLevelWindowPath, "PrepareSelectLevelWindow"},
          {PathData::StartWindowPath, "StartWindow"},
          {PathData::PlayerDeadWindowPath, "PlayerDeadWindow"},
          {PathData::AnimationWindowPath, "AnimationWindow"},
          {PathData::MapPlateWindowPath, "MapPlateWindow"},
          {PathData::GameRuleWindowPath, "GameRuleWindow"},
          {PathData::SettingWindowPath, "SettingWindow"},
          {Lifebar::TemplatePath, "Lifebar"},
          {"Prefab/UI/SpecialAttackTip", "SpecialAttackTip"},
          {HurtValueText::TemplatePath, "HurtValueText"},
          {PathData::NameTextPath, "TextMesh"}};
}

class WindowTemplatesTest : public UiFixture, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(WindowTemplatesTest, InstantiatesWithEveryFieldOfEveryComponentBound) {
  // The windows set themselves up in a running game (the settlement pays from its catalogue).
  gm().Init();
  logs.Clear();
  qf::GameObject* root = InstantiateTemplate(GetParam().path, &managerNode->transform());
  ASSERT_NE(root, nullptr) << GetParam().path;
  bool found = false;
  for (const auto& c : root->components())
    found |= qf::ComponentRegistry::Instance().NameOf(*c) == GetParam().component;
  EXPECT_TRUE(found) << GetParam().path << " has no " << GetParam().component;
  // Every game component in the tree (windows, entries, bars, bars of a window) has its fields bound.
  for (qf::Component* c : root->GetComponentsInChildren<qf::Component>(true)) {
    UnboundReferences unbound;
    c->Fields(unbound);
    // Engine widgets' and focus scopes' links are optional.
    if (dynamic_cast<qf::Selectable*>(c) || dynamic_cast<qf::Graphic*>(c) || dynamic_cast<qf::UiFocusScope*>(c))
      continue;
    EXPECT_TRUE(unbound.names.empty()) << GetParam().path << ": " << c->gameObject()->name << " "
                                       << qf::ComponentRegistry::Instance().NameOf(*c) << " leaves "
                                       << ::testing::PrintToString(unbound.names) << " unbound";
  }
  StepFrames(1);
  // A missing save file is normal (a title screen without a saved game); anything else is not.
  for (const qf::LogLine& line : logs.lines()) {
    if (line.text.rfind("没有在地址读取到文件", 0) == 0) continue;
    EXPECT_NE(line.level, qf::LogLevel::Warning) << GetParam().path << ": " << line.text;
  }
  gm().ResetInit();
}

TEST_P(WindowTemplatesTest, ControlsAreLargeEnoughForAFinger) {
  gm().Init();  // the windows set themselves up in a running game
  qf::GameObject* root = InstantiateTemplate(GetParam().path, &managerNode->transform());
  ASSERT_NE(root, nullptr);
  // A story window without a story ends at once; give it a line so that it stays to be measured.
  if (auto* story = root->GetComponent<AnimationWindow>()) story->Init({{DiaLogData{"少侠！", "", ""}, ""}});
  StepFrames(1);
  // At least 120 units each way: 120 pixels on the 1920 x 1080 reference screen.
  for (qf::Selectable* control : root->GetComponentsInChildren<qf::Selectable>(true)) {
    const qf::UiRect r = qf::RectOf(*control->gameObject()).rect();
    EXPECT_GE(std::min(r.width(), r.height()), 120.0f) << GetParam().path << ": " << control->gameObject()->name;
  }
  gm().ResetInit();
}

INSTANTIATE_TEST_SUITE_P(Shipped, WindowTemplatesTest, ::testing::ValuesIn(Cases()), [](const auto& info) {
  std::string name = info.param.path;
  for (char& ch : name)
    if (ch == '/') ch = '_';
  return name;
});

TEST(WindowTemplateFiles, EveryUiTemplateIsCoveredByTheTable) {
  const std::filesystem::path folder = qf::ResourceStore::Instance().root() / "Prefab" / "UI";
  ASSERT_TRUE(std::filesystem::is_directory(folder));
  std::vector<std::string> listed;
  for (const TemplateCase& c : Cases()) listed.push_back(c.path);
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string path = "Prefab/UI/" + entry.path().stem().string();
    EXPECT_NE(std::find(listed.begin(), listed.end(), path), listed.end()) << path << " is not checked";
  }
}

}  // namespace
}  // namespace game::test

// The battle HUD laid out on phones of every shape: 16:9, 20:9 and 4:3. With everything the HUD
// can show on at once (the skill button, the revive button, the player's tip, eight prop timing
// bars), every control and text box lies on the screen, no two overlap unless one holds the other,
// and every text fits its box. The free drag area on the right half lies under everything. The
// minimap's markers move over its picture with the level, under the map's frame; where they stand
// is the minimap's own test (MiniMapTest.cpp), so here the map and its frame count and the markers
// do not.

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/resources/ResourceStore.h"
#include "game/combat/PlayerO.h"
#include "game/core/PathData.h"
#include "game/world/SkillCatalogue.h"
#include "tests/game_hud/HudFixture.h"
#include "tests/game_ui/LayoutCheck.h"

namespace game::test {
namespace {

struct Phone {
  const char* name;
  int width;
  int height;
};
void PrintTo(const Phone& phone, std::ostream* out) {
  *out << phone.name;
}

constexpr int kTimingBars = 8;

std::vector<SkillData> InitiativeSkills() {
  const std::optional<std::string> text = qf::ResourceStore::Instance().LoadText(PathData::AllSkillDataPath);
  std::vector<SkillData> skills;
  if (!text) return skills;
  for (const SkillData& skill : ParseSkillCatalogue(*text))
    if (skill.skillKind == SkillKind::initiative) skills.push_back(skill);
  return skills;
}

class HudLayoutTest : public HudFixture, public ::testing::WithParamInterface<Phone> {
 protected:
  HudLayoutTest() : HudFixture(false) {
    SetScreen(GetParam().width, GetParam().height);
    // The widest inner-energy reading the counter is made for.
    qf::GameObject* playerObject = scene().CreateObject("Player");
    playerObject->tag = "Player";
    PlayerO* player = playerObject->AddComponent<PlayerO>();
    player->ZhenQi = 99;
    player->ZhenQiMix = 99;
    gm().playerO = player;
    OpenHud();
    skills = InitiativeSkills();
    if (!skills.empty()) panel->InitInitiativeSkillBtn(skills.front());
    panel->ResurgenceBtn->gameObject()->SetActive(true);
    panel->lifebar->ShowTip("完美格挡");
    for (int i = 0; i < kTimingBars; ++i) panel->CreateTimingBar(qf::Vec4(0.72f, 0.2f, 0.16f, 1.0f));
    StepFrames(1);
    engine.Service<qf::UiSystem>().BuildDrawList();
  }
  std::vector<LayoutBox> Boxes() {
    return CollectBoxes(*panel->gameObject(), {"RotateArea", "MiniMapObj/Map/PlayerAnchor"}, {"Lifebar/HurtTextBox"});
  }
  qf::Vec2 screen() const { return {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}; }
  std::vector<SkillData> skills;
};

TEST_P(HudLayoutTest, EverythingTheHudCanShowIsCounted) {
  const std::vector<LayoutBox> boxes = Boxes();
  for (const char* path :
       {"PlayerHead", "Lifebar/HealthBar", "Lifebar/HurtTextBox", "Lifebar/Tip/TipText", "ZhenQiCountTxt",
        "KillCount/KillCountText", "MiniMapObj/Map", "MiniMapObj/Map/Frame", "DodgeGauge", "DodgeBtn",
        "InitiativeSkillBtn/Text", "ResurgenceBtn", "Rocker/RockAxis/RockerKnob"}) {
    EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [&](const LayoutBox& b) { return b.path == path; })) << path;
  }
  EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(), [](const LayoutBox& b) { return b.path == "TimingBar/Fill"; }),
            kTimingBars);
  ASSERT_FALSE(skills.empty()) << "the skill catalogue has initiative skills";
}

TEST_P(HudLayoutTest, EveryControlAndTextBoxIsOnTheScreen) {
  EXPECT_EQ(BoxesOffTheScreen(Boxes(), screen()), std::vector<std::string>{});
}

TEST_P(HudLayoutTest, NoTwoControlsOverlap) {
  EXPECT_EQ(OverlappingBoxes(Boxes()), std::vector<std::string>{});
}

TEST_P(HudLayoutTest, EveryTextFitsItsBox) {
  EXPECT_EQ(TextsPastTheirBoxes(Boxes()), std::vector<std::string>{});
}

TEST_P(HudLayoutTest, EverySkillNameFitsItsButtonOnOneLine) {
  for (const SkillData& skill : skills) {
    panel->InitInitiativeSkillBtn(skill);
    engine.Service<qf::UiSystem>().BuildDrawList();
    const qf::GameObject* label = panel->InitiativeSkillBtn->transform().GetChild(0)->gameObject();
    const auto* text = label->GetComponent<qf::Text>();
    ASSERT_EQ(text->text(), skill.name);
    EXPECT_EQ(text->layout().lines.size(), 1u) << skill.name;
    const qf::UiRect glyphs = GlyphExtent(*text);
    const qf::UiRect button = panel->InitiativeSkillBtn->GetComponent<qf::RectTransform>()->ScreenRect();
    EXPECT_GE(glyphs.min.x, button.min.x) << skill.name;
    EXPECT_LE(glyphs.max.x, button.max.x) << skill.name;
    EXPECT_EQ(TextsPastTheirBoxes(Boxes()), std::vector<std::string>{}) << skill.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Hud, HudLayoutTest,
                         ::testing::Values(Phone{"Wide16x9", 1280, 720}, Phone{"Tall20x9", 2400, 1080},
                                           Phone{"Square4x3", 1440, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test

// On the desktop and with a gamepad, keys and pad buttons press the battle HUD's controls as a
// finger would.

#include "tests/game_ui/UiFixture.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "game/hud/FightPanel.h"

namespace game::test {
namespace {

struct Binding {
  const char* control;
  const char* key;
  const char* padButton;
};

class HudKeysTest : public UiFixture, public ::testing::WithParamInterface<Binding> {
 protected:
  HudKeysTest() {
    manager->OpenFightPanel();
    StepFrames(1);
  }
  // The settings and the bag open over the HUD; they are closed again so that the HUD's keys act.
  void CloseWindowsOverTheHud() {
    for (qf::Transform* child : managerNode->transform().children()) {
      if (child->gameObject() != manager->fightPanel->gameObject()) scene().Destroy(child->gameObject());
    }
    StepFrames(1);
  }
  qf::Selectable* Control(const char* name) {
    qf::Transform* node = manager->fightPanel->transform().Find(name);
    return node ? node->gameObject()->GetComponent<qf::Selectable>() : nullptr;
  }
};

TEST_P(HudKeysTest, KeyAndPadButtonPressAndReleaseTheControl) {
  const Binding& b = GetParam();
  qf::Selectable* control = Control(b.control);
  ASSERT_NE(control, nullptr) << b.control;
  qf::Input& input = engine.Service<qf::Input>();
  if (!control->gameObject()->activeSelf()) {
    // The skill button shows only once a skill is unlocked; hidden, its key does nothing.
    input.InjectKey(qf::Input::KeyFromName(b.key), true);
    StepFrames(1);
    EXPECT_FALSE(control->isPressed()) << b.key;
    input.InjectKey(qf::Input::KeyFromName(b.key), false);
    StepFrames(1);
    control->gameObject()->SetActive(true);
  }

  input.InjectKey(qf::Input::KeyFromName(b.key), true);
  StepFrames(1);
  EXPECT_TRUE(control->isPressed()) << b.key;
  input.InjectKey(qf::Input::KeyFromName(b.key), false);
  StepFrames(1);
  EXPECT_FALSE(control->isPressed()) << b.key;
  CloseWindowsOverTheHud();

  input.InjectPadButton(qf::Input::PadButtonFromName(b.padButton), true);
  StepFrames(1);
  EXPECT_TRUE(control->isPressed()) << b.padButton;
  input.InjectPadButton(qf::Input::PadButtonFromName(b.padButton), false);
  StepFrames(1);
  EXPECT_FALSE(control->isPressed()) << b.padButton;
}

// The bindings the README's controls table promises.
INSTANTIATE_TEST_SUITE_P(FightPanel, HudKeysTest,
                         ::testing::Values(Binding{"HorizontalChangAn", "J", "x"}, Binding{"VerticalChangAn", "K", "y"},
                                           Binding{"BlockBtn", "L", "rightshoulder"}, Binding{"DodgeBtn", "Space", "a"},
                                           Binding{"JumpBtn", "I", "b"},
                                           Binding{"InitiativeSkillBtn", "U", "leftshoulder"},
                                           Binding{"SettingBtn", "Escape", "start"}, Binding{"BagBtn", "B", "back"}),
                         [](const auto& info) { return std::string(info.param.control); });

// A window over the battle takes the keys: the HUD's bindings do nothing under it, and Escape,
// which opened the settings, closes them again.
TEST_F(HudKeysTest, UnderTheSettingsTheHudKeysRestAndEscapeClosesThem) {
  qf::Input& input = engine.Service<qf::Input>();
  auto tap = [&](const char* key) {
    input.InjectKey(qf::Input::KeyFromName(key), true);
    StepFrames(1);
    input.InjectKey(qf::Input::KeyFromName(key), false);
    StepFrames(1);
  };
  tap("Escape");
  ASSERT_TRUE(manager->settingWindow);
  input.InjectKey(qf::Input::KeyFromName("J"), true);
  StepFrames(1);
  EXPECT_FALSE(Control("HorizontalChangAn")->isPressed());
  input.InjectKey(qf::Input::KeyFromName("J"), false);
  StepFrames(1);
  tap("Escape");
  EXPECT_FALSE(manager->settingWindow) << "Escape cancelled the settings";
  input.InjectKey(qf::Input::KeyFromName("J"), true);
  StepFrames(1);
  EXPECT_TRUE(Control("HorizontalChangAn")->isPressed());
  input.InjectKey(qf::Input::KeyFromName("J"), false);
  StepFrames(1);
}

}  // namespace
}  // namespace game::test

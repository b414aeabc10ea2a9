// The title screen laid out on phones of every shape (16:9, 20:9, 4:3): its buttons, title and seal
// lie on the screen inside the drawn frame, apart from each other, with every text in its box; and
// a press of the mouse or a finger on 新游戏 reaches the button. (Every template's controls are
// checked for a finger's size in WindowTemplatesTest.)

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/core/PathData.h"
#include "game/ui/StartWindow.h"
#include "tests/game_ui/LayoutCheck.h"
#include "tests/game_ui/UiFixture.h"

namespace game::test {
namespace {

struct Phone {
  const char* name;
  int width;
  int height;
};

// The window's background is a sliced paper panel: its frame is drawn inside this border.
constexpr float kFrameBorder = 64.0f;

class StartWindowScreen : public UiFixture {
 protected:
  // A press on 新游戏 begins a game; it ends with the test.
  ~StartWindowScreen() override {
    if (gm().characterDataCache) gm().ResetInit();
  }
  void Open(int width, int height) {
    engine.Service<qf::UiSystem>().SetScreenSize(qf::Vec2(static_cast<float>(width), static_cast<float>(height)));
    engine.Service<qf::Input>().SetScreenSize(width, height);
    manager->OpenStartWindow();
    StepFrames(1);
    window = manager->startWindow.get();
    engine.Service<qf::UiSystem>().BuildDrawList();
  }
  std::vector<LayoutBox> Boxes() { return CollectBoxes(*window->gameObject(), {"Background"}); }
  float Scale() { return canvas->GetComponent<qf::Canvas>()->scaleFactor(); }
  StartWindow* window = nullptr;
};

// The title with a saved game (all four buttons) and without one (the load button hidden, the
// buttons below it moved up into its place).
struct Title {
  Phone phone;
  bool saved;
};
void PrintTo(const Title& title, std::ostream* out) {
  *out << title.phone.name << (title.saved ? " with a save" : " without a save");
}

class StartWindowLayoutTest : public StartWindowScreen, public ::testing::WithParamInterface<Title> {
 protected:
  StartWindowLayoutTest() {
    if (GetParam().saved) {
      std::ofstream(PathData::SaveFile(PathData::ChararcterDataPath))
          << R"({"name":"侠客","mixHP":100.0,"HP":100.0,"attack":10,"defense":0,"weaponsID":10,"winCount":1,)"
          << R"("isIndependent":false,"skillPoints":1,"ZhenQiMix":10,"ResurgenceChangeCount":1,)"
          << R"("alreadyResurgenceCount":0,"ownedPropDic":{},"unlockSkillIDic":{},"mapUniformityDic":null,"bag":{}})";
    }
    Open(GetParam().phone.width, GetParam().phone.height);
  }
};

TEST_P(StartWindowLayoutTest, EverythingLiesOnTheScreenInsideTheFrame) {
  const std::vector<LayoutBox> boxes = Boxes();
  // Title, subtitle, seal and the buttons shown, with their texts.
  ASSERT_GE(boxes.size(), GetParam().saved ? 12u : 10u);
  const float inset = kFrameBorder * Scale();
  const qf::Vec2 screen(static_cast<float>(GetParam().phone.width), static_cast<float>(GetParam().phone.height));
  for (const LayoutBox& box : boxes) {
    EXPECT_GE(box.rect.min.x, inset - 0.5f) << box.path;
    EXPECT_GE(box.rect.min.y, inset - 0.5f) << box.path;
    EXPECT_LE(box.rect.max.x, screen.x - inset + 0.5f) << box.path;
    EXPECT_LE(box.rect.max.y, screen.y - inset + 0.5f) << box.path;
  }
}

TEST_P(StartWindowLayoutTest, NoTwoPiecesOverlap) {
  EXPECT_EQ(OverlappingBoxes(Boxes()), std::vector<std::string>{});
}

TEST_P(StartWindowLayoutTest, EveryTextFitsItsBox) {
  EXPECT_EQ(TextsPastTheirBoxes(Boxes()), std::vector<std::string>{});
}

TEST_P(StartWindowLayoutTest, TheButtonsStandApart) {
  std::vector<qf::UiRect> buttons;
  for (qf::Button* button :
       {window->NewGameBtn.get(), window->LoadGameBtn.get(), window->GameRuleBtn.get(), window->SettingBtn.get()}) {
    ASSERT_NE(button, nullptr);
    if (button->gameObject()->activeInHierarchy())
      buttons.push_back(button->GetComponent<qf::RectTransform>()->ScreenRect());
  }
  ASSERT_EQ(buttons.size(), GetParam().saved ? 4u : 3u);
  for (size_t i = 1; i < buttons.size(); ++i) {
    const float gap = buttons[i - 1].min.y - buttons[i].max.y;  // top to bottom
    EXPECT_GE(gap, 16.0f * Scale()) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    StartWindow, StartWindowLayoutTest,
    ::testing::Values(Title{{"Wide16x9", 1280, 720}, true}, Title{{"Tall20x9", 2400, 1080}, true},
                      Title{{"Square4x3", 1440, 1080}, true}, Title{{"Wide16x9", 1280, 720}, false},
                      Title{{"Tall20x9", 2400, 1080}, false}, Title{{"Square4x3", 1440, 1080}, false}),
    [](const auto& info) { return std::string(info.param.phone.name) + (info.param.saved ? "Saved" : "NoSave"); });

SDL_Event MouseButton(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;  // window coordinates: from the top
  return e;
}

SDL_Event Finger(Uint32 type, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 7;
  e.tfinger.x = x;  // fractions of the window, from the top left
  e.tfinger.y = y;
  return e;
}

struct Pointer {
  const char* name;
  bool finger;
};
void PrintTo(const Pointer& pointer, std::ostream* out) {
  *out << pointer.name;
}

class StartWindowPressTest : public StartWindowScreen, public ::testing::WithParamInterface<Pointer> {};

TEST_P(StartWindowPressTest, APressOnNewGameReachesTheButtonOnASmallScreen) {
  Open(1280, 720);
  int clicks = 0;
  window->NewGameBtn->onClick.AddListener([&clicks] { ++clicks; });
  // Where the button is drawn, in the window's own coordinates (y from the top).
  const qf::Vec2 centre = window->NewGameBtn->GetComponent<qf::RectTransform>()->ScreenRect().center();
  const int x = static_cast<int>(centre.x);
  const int y = 720 - static_cast<int>(centre.y);
  qf::Input& input = engine.Service<qf::Input>();
  const auto feed = [&](Uint32 mouse, Uint32 finger) {
    if (GetParam().finger) {
      input.ProcessEvent(Finger(finger, static_cast<float>(x) / 1280.0f, static_cast<float>(y) / 720.0f));
    } else {
      input.ProcessEvent(MouseButton(mouse, x, y));
    }
    StepFrames(1);
  };
  feed(SDL_MOUSEBUTTONDOWN, SDL_FINGERDOWN);
  feed(SDL_MOUSEBUTTONUP, SDL_FINGERUP);
  EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(StartWindow, StartWindowPressTest,
                         ::testing::Values(Pointer{"Mouse", false}, Pointer{"Finger", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test

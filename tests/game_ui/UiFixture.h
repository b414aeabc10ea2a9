#pragma once
// A headless engine with the scene roots the interface expects: "Canvas" (a 1920 x 1080 screen)
// with "Lifebars" (LifebarManager) and the window manager's node ("UIManager", with its sound
// source), and the level module's awards and level start, as the game's scene has them. Window
// templates come from the shipped data folder.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "game/core/CoreComponents.h"
#include "game/core/EventCenter.h"
#include "game/core/GM.h"
#include "game/core/LifebarManager.h"
#include "game/hud/HudComponents.h"
#include "game/level/LevelModule.h"
#include "game/overlay/OverlayComponents.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiRoot.h"
#include "game/ui/UiWindowComponents.h"
#include "tests/support/EngineFixture.h"

namespace game::test {

class UiFixture : public qf::test::EngineFixture {
 protected:
  UiFixture() {
    qf::ComponentRegistry& registry = qf::ComponentRegistry::Instance();
    qf::RegisterUiComponents(registry);
    qf::RegisterAudioComponents(registry);
    qf::RegisterRenderComponents(registry);
    RegisterCoreComponents(registry);
    RegisterOverlayComponents(registry);
    RegisterHudComponents(registry);
    RegisterUiWindowComponents(registry);
    engine.Service<qf::UiSystem>().SetScreenSize(qf::Vec2(1920.0f, 1080.0f));

    InstallLevelModule(GM::Instance()->providers);
    const UiRoot root = BuildUiRoot(scene());
    canvas = root.canvas;
    lifebars = root.lifebars;
    managerNode = root.windowManagerNode;
    manager = root.manager;
    StepFrames(1);
  }

  // A game begun in a test ends in it: the game manager's listeners are on the static bus, and a
  // later test would meet them.
  ~UiFixture() override {
    for (EventName onlyTheGameListens :
         {EventName::dialogFinish, EventName::getContribution, EventName::ChangeSkillPoints})
      EXPECT_FALSE(EventCenter::HasEntry(onlyTheGameListens))
          << "a game is left running: " << EventNameText(onlyTheGameListens);
  }

  GM& gm() { return *GM::Instance(); }

  // A finger's tap on the centre of a control, through the input layer (a frame down, a frame up).
  void Click(const qf::Component* control) {
    ASSERT_NE(control, nullptr);
    qf::Input& input = engine.Service<qf::Input>();
    const qf::Vec2 at = qf::UiSystem::ClickPoint(*control->gameObject());
    input.InjectTouchDown(0, at);
    StepFrames(1);
    input.InjectTouchUp(0, at);
    StepFrames(1);
  }
  // A key's press and release, a frame each.
  void TapKey(const char* name) {
    qf::Input& input = engine.Service<qf::Input>();
    input.InjectKey(qf::Input::KeyFromName(name), true);
    StepFrames(1);
    input.InjectKey(qf::Input::KeyFromName(name), false);
    StepFrames(1);
  }
  // The open windows under the window manager's node, bottom first.
  std::vector<std::string> OpenWindows() const {
    std::vector<std::string> names;
    for (qf::Transform* child : managerNode->transform().children()) {
      if (!child->gameObject()->IsDestroying()) names.push_back(child->gameObject()->name);
    }
    return names;
  }

  // Log lines that are exactly `text`.
  size_t LinesEqual(std::string_view text) const {
    const auto& all = logs.lines();
    return static_cast<size_t>(
        std::count_if(all.begin(), all.end(), [&](const qf::LogLine& l) { return l.text == text; }));
  }

  qf::GameObject* canvas = nullptr;
  qf::GameObject* lifebars = nullptr;
  qf::GameObject* managerNode = nullptr;
  UIManager* manager = nullptr;
};

}  // namespace game::test

#pragma once
// The battle HUD opened as the level does it, on the shared interface fixture, with touch helpers
// that commit a finger's change in one frame.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/OrbitCameraRig.h"
#include "game/hud/FightPanel.h"
#include "game/hud/HudSeams.h"
#include "game/hud/InputPlugin.h"
#include "tests/game_ui/UiFixture.h"

namespace game::test {

class HudFixture : public UiFixture {
 protected:
  // `open`: open the HUD now (false: the test prepares the profile first and calls OpenHud).
  explicit HudFixture(bool open = true) {
    HudSeams::Instance() = HudSeams{};
    InputPlugin::Instance().Reset();
    // The game scene's camera with its orbit rig, which the joystick turns.
    qf::GameObject* cameraObject = scene().CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().SetPosition(qf::Vec3(0.0f, 3.0f, -10.0f));
    camera = cameraObject->AddComponent<qf::Camera>();
    camera->SetScreenSize(1920, 1080);
    rig = cameraObject->AddComponent<qf::OrbitCameraRig>();
    if (open) OpenHud();
  }
  // The screen the HUD is laid out on, in pixels (the fixture starts at 1920 x 1080).
  void SetScreen(int width, int height) {
    engine.Service<qf::UiSystem>().SetScreenSize(qf::Vec2(static_cast<float>(width), static_cast<float>(height)));
    input().SetScreenSize(width, height);
    camera->SetScreenSize(width, height);
  }
  void OpenHud() {
    manager->OpenFightPanel();
    StepFrames(1);
    panel = manager->fightPanel.get();
  }
  ~HudFixture() override {
    HudSeams::Instance() = HudSeams{};
    InputPlugin::Instance().Reset();
  }

  qf::Input& input() { return engine.Service<qf::Input>(); }
  void Down(int finger, qf::Vec2 at) {
    input().InjectTouchDown(finger, at);
    StepFrames(1);
  }
  void Move(int finger, qf::Vec2 to) {
    input().InjectTouchMove(finger, to);
    StepFrames(1);
  }
  void Up(int finger, qf::Vec2 at) {
    input().InjectTouchUp(finger, at);
    StepFrames(1);
  }
  Rocker& rocker() { return *panel->rocker; }

  // Runs game time forward by about `seconds`, frame by frame.
  void StepSeconds(float seconds) { StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  FightPanel* panel = nullptr;
  qf::Camera* camera = nullptr;
  qf::OrbitCameraRig* rig = nullptr;
};

}  // namespace game::test

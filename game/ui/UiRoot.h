#pragma once
// The interface's part of the scene: "Canvas" (a screen canvas scaled from 1920 x 1080) with
// "Lifebars" (LifebarManager, parent of floating lifebars and tips) and "UIManager" (the window
// manager with its sound source; parent of every window). Both children stretch over the canvas.
// The window manager awakes here, so it exists before any other object's set-up runs. The
// keyboard and gamepad focus of the windows is marked with the ink ring kFocusRingPath.

namespace qf {
class Scene;
class GameObject;
}  // namespace qf

namespace game {

class UIManager;

inline constexpr const char* kFocusRingPath = "Texture/UI/FocusRing";

struct UiRoot {
  qf::GameObject* canvas = nullptr;
  qf::GameObject* lifebars = nullptr;
  qf::GameObject* windowManagerNode = nullptr;
  UIManager* manager = nullptr;
};

UiRoot BuildUiRoot(qf::Scene& scene);

}  // namespace game

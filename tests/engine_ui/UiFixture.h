#pragma once
// A headless engine with a 1920 x 1080 screen and a canvas, plus helpers to build UI nodes and to
// touch the screen through the input layer.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineFixture.h"

namespace qf::test {

class UiFixture : public EngineFixture {
 protected:
  UiFixture();

  Input& input() { return engine.Service<Input>(); }
  UiSystem& ui() { return engine.Service<UiSystem>(); }

  // A node under parent (the canvas by default) with a rectangle placed by anchors, position and size.
  GameObject* Node(const std::string& name, Vec2 anchoredPosition, Vec2 size, GameObject* parent = nullptr);
  // The same with an image that receives pointer events.
  GameObject* ImageNode(const std::string& name, Vec2 anchoredPosition, Vec2 size, GameObject* parent = nullptr);

  // One frame with a finger going down, moving or lifting at a screen point.
  void Down(Vec2 p, int finger = 0);
  void Move(Vec2 p, int finger = 0);
  void Up(Vec2 p, int finger = 0);
  void Tap(Vec2 p, int finger = 0);

  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace qf::test

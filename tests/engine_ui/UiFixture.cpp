/*
 * Sets up a 1920 x 1080 screen with one canvas and turns short test calls into UI nodes and finger
 * events. Each touch helper passes its event to the input and then steps one frame, so a test can
 * check the result as soon as the helper returns.
 */
#include "tests/engine_ui/UiFixture.h"

namespace qf::test {

UiFixture::UiFixture() {
  input().SetScreenSize(1920, 1080);
  canvasObject = scene().CreateObject("Canvas");
  RectOf(*canvasObject);
  canvas = canvasObject->AddComponent<Canvas>();
  StepFrames(1);
}

GameObject* UiFixture::Node(const std::string& name, Vec2 anchoredPosition, Vec2 size, GameObject* parent) {
  // Without a parent the node goes under the canvas object.
  GameObject* g = scene().CreateObject(name, &(parent ? parent : canvasObject)->transform());
  RectTransform& r = RectOf(*g);
  r.SetSizeDelta(size);
  r.SetAnchoredPosition(anchoredPosition);
  return g;
}

GameObject* UiFixture::ImageNode(const std::string& name, Vec2 anchoredPosition, Vec2 size, GameObject* parent) {
  GameObject* g = Node(name, anchoredPosition, size, parent);
  g->AddComponent<Image>();
  return g;
}

void UiFixture::Down(Vec2 p, int finger) {
  input().InjectTouchDown(finger, p);
  StepFrames(1);
}
void UiFixture::Move(Vec2 p, int finger) {
  input().InjectTouchMove(finger, p);
  StepFrames(1);
}
void UiFixture::Up(Vec2 p, int finger) {
  input().InjectTouchUp(finger, p);
  StepFrames(1);
}
void UiFixture::Tap(Vec2 p, int finger) {
  // Press and release fall in separate frames, so a tap takes two.
  Down(p, finger);
  Up(p, finger);
}

}  // namespace qf::test

/*
 * Builds the interface's object tree under one canvas and sets the style of the focus mark. The
 * lifebar layer is created before the window layer, so windows are drawn over lifebars.
 */
#include "game/ui/UiRoot.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/LifebarManager.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

qf::GameObject* StretchedChild(qf::Scene& scene, const char* name, qf::GameObject& parent) {
  qf::GameObject* g = scene.CreateObject(name, &parent.transform());
  qf::RectTransform& rect = qf::RectOf(*g);
  // Anchors on the parent's corners with a zero size difference keep the child as large as its
  // parent.
  rect.SetAnchors(qf::Vec2(0.0f), qf::Vec2(1.0f));
  rect.SetSizeDelta(qf::Vec2(0.0f));
  return g;
}

}  // namespace

UiRoot BuildUiRoot(qf::Scene& scene) {
  UiRoot root;
  root.canvas = scene.CreateObject("Canvas");
  qf::RectOf(*root.canvas);
  root.canvas->AddComponent<qf::Canvas>();
  root.lifebars = StretchedChild(scene, "Lifebars", *root.canvas);
  root.lifebars->AddComponent<LifebarManager>();
  root.windowManagerNode = StretchedChild(scene, "UIManager", *root.canvas);
  // Added before the manager, whose Start looks for a sound source on its own node.
  root.windowManagerNode->AddComponent<qf::AudioSource>();
  root.manager = root.windowManagerNode->AddComponent<UIManager>();
  // The keyboard and gamepad focus is marked with an ink ring.
  qf::UiFocusStyle& focus = qf::UiSystem::Current().focus().style;
  focus.sprite = kFocusRingPath;
  focus.border = qf::Vec4(48.0f);
  focus.color = qf::Vec4(1.0f);
  focus.padding = 14.0f;
  return root;
}

}  // namespace game

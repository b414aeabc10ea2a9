#pragma once
// The UI as an engine service: in the input phase it lays out every canvas and delivers pointer
// and touch events to the topmost raycast target under each finger (and key bindings to their
// controls, and keyboard and gamepad focus); in the render phase, before the renderer draws, it
// builds the frame's draw list (only when frames are drawn: see Engine::framesDrawn).

#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/draw2d/UiDrawList.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiRect.h"

namespace qf {

class Canvas;
class Graphic;
class UiKeyBinding;
class UiStickBinding;
struct Touch;

class UiSystem : public EngineSystem {
 public:
  explicit UiSystem(Engine& engine);

  static UiSystem& Current();
  // The running engine's UI if it has been created (null during tear-down or before first use).
  static UiSystem* Find();

  // Screen size in pixels; follows the input's screen size unless set here.
  Vec2 screenSize() const;
  void SetScreenSize(Vec2 size) { screenOverride_ = size; }

  // Fits canvases to the screen, arranges grids and places every active node; records raycast targets.
  void Layout();
  // Lays out again and builds the draw list: canvases by sortingOrder, nodes in sibling order.
  const UiDrawList& BuildDrawList();
  const UiDrawList& drawList() const { return drawList_; }

  // The object of the topmost raycast target at a screen point (as of the last layout), or null.
  GameObject* Raycast(Vec2 screen) const;
  // The screen point a finger would touch to operate a control: the centre of its rectangle, the
  // UI laid out first.
  static Vec2 ClickPoint(GameObject& control);
  // Whether a finger at that point would reach the control (or something inside it) first.
  bool IsReachable(GameObject& control) const;
  // Every raycast target there, topmost first.
  std::vector<GameObject*> RaycastAll(Vec2 screen) const;

  // Delivers the input's touches of this frame as pointer events.
  void ProcessTouches(const std::vector<Touch>& touches);
  // Pixels a finger must travel from its press before a drag begins.
  float dragThreshold = 10.0f;

  // The nearest object from `from` up through its parents with an active handler of type H.
  template <class H>
  static GameObject* FindHandler(GameObject* from);
  // Calls fn on every active H of that nearest object; returns the object (null when none).
  template <class H, class F>
  static GameObject* Execute(GameObject* from, F&& fn, bool bubble = true);

  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  void AddKeyBinding(UiKeyBinding* binding);
  void RemoveKeyBinding(UiKeyBinding* binding);
  void AddStickBinding(UiStickBinding* binding);
  void RemoveStickBinding(UiStickBinding* binding);

  // Keyboard and gamepad focus between the controls of the window on top.
  UiFocus& focus() { return focus_; }
  const UiFocus& focus() const { return focus_; }

  void OnInput() override;
  void OnRender() override;
  int Order() const override { return -800; }  // after input, before the renderer

 private:
  struct RaycastEntry {
    Ref<GameObject> object;
    UiRect local;  // the node's rectangle in its own space
    UiPlacement placement;
    bool clip;
    UiRect clipRect;
  };
  struct WalkState;
  void Walk(UiDrawList* list);
  void Visit(GameObject& g, const UiRect& parentRect, const UiPlacement& parentPlacement, float alpha, bool blocks,
             bool clip, const UiRect& clipRect, WalkState& w);
  std::vector<Canvas*> RootCanvases() const;
  void ProcessKeyBindings();
  void ProcessStickBindings();

  Engine& engine_;
  Vec2 screenOverride_{0.0f};
  std::vector<Canvas*> canvases_;
  std::vector<UiKeyBinding*> keyBindings_;
  std::vector<UiStickBinding*> stickBindings_;
  int nextBindingPointer_ = -2;
  std::vector<RaycastEntry> raycasts_;
  UiDrawList drawList_;
  std::unordered_map<int, PointerEventData> pointers_;
  UiFocus focus_;
};

template <class H>
GameObject* UiSystem::FindHandler(GameObject* from) {
  for (GameObject* g = from; g; g = g->transform().parent() ? g->transform().parent()->gameObject() : nullptr)
    for (const auto& c : g->components())
      if (IsA<H>(*c) && c->isActiveAndEnabled()) return g;
  return nullptr;
}

template <class H, class F>
GameObject* UiSystem::Execute(GameObject* from, F&& fn, bool bubble) {
  GameObject* target = bubble ? FindHandler<H>(from) : from;
  if (!target) return nullptr;
  std::vector<Ref<Component>> handlers;
  for (const auto& c : target->components())
    if (IsA<H>(*c) && c->isActiveAndEnabled()) handlers.emplace_back(c.get());
  if (handlers.empty()) return nullptr;
  for (const auto& h : handlers)
    if (h && h->isActiveAndEnabled()) fn(*ComponentCast<H>(h.get()));
  return target;
}

}  // namespace qf

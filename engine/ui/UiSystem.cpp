/*
 * Walks the canvas trees to place nodes, and turns input into pointer events on them. One
 * recursive walk serves two passes: without a draw list it records raycast targets, with one it
 * draws. The input phase lays out first, because touches are matched against the recorded targets,
 * then runs touches, key bindings, stick bindings and focus in that order. A finger's state lives
 * in pointers_ from its press to its release, so later events reach the objects chosen at the
 * press.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/input/Touch.h"
#include "engine/text/TextService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKeyBinding.h"

namespace qf {

namespace {
Vec2 Xy(const Vec3& v) {
  return {v.x, v.y};
}
}  // namespace

struct UiSystem::WalkState {
  // Null during a layout pass, which records raycast targets instead of drawing.
  UiDrawList* list = nullptr;
  std::vector<Graphic*> graphics;  // scratch, reused per node
};

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}

UiSystem& UiSystem::Current() {
  return Engine::Current().Service<UiSystem>();
}
UiSystem* UiSystem::Find() {
  return Engine::HasCurrent() ? Engine::Current().FindService<UiSystem>() : nullptr;
}

Vec2 UiSystem::screenSize() const {
  // The override counts only when both sides are positive, so setting a zero size returns to the
  // input's size.
  if (screenOverride_.x > 0.0f && screenOverride_.y > 0.0f) return screenOverride_;
  return engine_.Service<Input>().screenSize();
}

void UiSystem::AddCanvas(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}
void UiSystem::RemoveCanvas(Canvas* canvas) {
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), canvas), canvases_.end());
}

void UiSystem::AddKeyBinding(UiKeyBinding* binding) {
  if (std::find(keyBindings_.begin(), keyBindings_.end(), binding) != keyBindings_.end()) return;
  // Ids count down from -2, so the first two bindings get -2 and -3; a binding that is removed and
  // added again gets a new one.
  binding->pointerId_ = nextBindingPointer_--;
  keyBindings_.push_back(binding);
}
void UiSystem::RemoveKeyBinding(UiKeyBinding* binding) {
  keyBindings_.erase(std::remove(keyBindings_.begin(), keyBindings_.end(), binding), keyBindings_.end());
  binding->held_ = false;
}

void UiSystem::AddStickBinding(UiStickBinding* binding) {
  if (std::find(stickBindings_.begin(), stickBindings_.end(), binding) == stickBindings_.end())
    stickBindings_.push_back(binding);
}
void UiSystem::RemoveStickBinding(UiStickBinding* binding) {
  stickBindings_.erase(std::remove(stickBindings_.begin(), stickBindings_.end(), binding), stickBindings_.end());
  // A binding removed while pushed would leave its virtual finger down; a cancel lifts it without
  // a click.
  if (binding->down_) engine_.Service<Input>().InjectTouchCancel(binding->fingerId);
  binding->down_ = false;
}

// Canvases with another canvas above them are left out because the walk reaches them through their
// ancestors; listing them too would visit them twice. The stable sort keeps canvases of equal
// sortingOrder in the order they were added.
std::vector<Canvas*> UiSystem::RootCanvases() const {
  std::vector<Canvas*> roots;
  for (Canvas* c : canvases_) {
    bool nested = false;
    for (Transform* t = c->gameObject()->transform().parent(); t && !nested; t = t->parent())
      nested = t->gameObject()->GetComponent<Canvas>() != nullptr;
    if (!nested && c->isActiveAndEnabled()) roots.push_back(c);
  }
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

// Places one node, handles its graphics, then recurses into its children. Alpha, blocks and the
// clip go down by value, so what a node changes affects its own subtree and not its siblings. An
// inactive or dying node drops its whole subtree.
void UiSystem::Visit(GameObject& g, const UiRect& parentRect, const UiPlacement& parentPlacement, float alpha,
                     bool blocks, bool clip, const UiRect& clipRect, WalkState& w) {
  if (!g.activeSelf() || g.IsDestroying()) return;
  RectTransform* rt = nullptr;
  GridLayoutGroup* grid = nullptr;
  bool mask = false;
  // This node's graphics are the tail of the shared scratch list from here on; each way out past
  // this point cuts the list back to this size.
  const size_t firstGraphic = w.graphics.size();
  for (const auto& c : g.components()) {
    Component* comp = c.get();
    if (auto* r = ComponentAs<RectTransform>(comp)) {
      rt = r;
    } else if (auto* gr = ComponentAs<Graphic>(comp)) {
      if (gr->enabled()) w.graphics.push_back(gr);
    } else if (auto* cg = ComponentAs<CanvasGroup>(comp)) {
      if (cg->enabled()) {
        // Nested groups multiply: 0.5 inside 0.5 draws at 0.25. Graphics wait until all components
        // are read, so the group's place among them does not matter.
        alpha *= cg->alpha;
        blocks = blocks && cg->blocksRaycasts;
      }
    } else if (auto* gl = ComponentAs<GridLayoutGroup>(comp)) {
      if (gl->enabled()) grid = gl;
    } else if (IsA<RectMask2D>(*comp)) {
      mask = mask || comp->enabled();
    }
  }
  if (!rt) {
    // A node without a rectangle is not part of the UI: nothing below it is laid out.
    w.graphics.resize(firstGraphic);
    return;
  }
  rt->SyncWithTransform(parentRect);
  const UiRect local = rt->RectIn(parentRect);
  const Vec3& euler = g.transform().localEulerAngles();
  const float turn = euler.z == 0.0f ? 0.0f : glm::radians(euler.z);
  const UiPlacement placement = parentPlacement.Child(rt->PivotIn(parentRect), Xy(g.transform().localScale()), turn);
  const UiRect screen = placement.Apply(local);
  // The grid runs before the children are visited, so they are placed with this pass's
  // arrangement.
  if (grid) grid->Arrange(local);

  for (size_t i = firstGraphic; i < w.graphics.size(); ++i) {
    Graphic* gr = w.graphics[i];
    if (w.list) {
      if (alpha <= 0.0f) continue;  // a faded-out subtree draws nothing
      UiDrawContext ctx;
      ctx.list = w.list;
      // The rectangle is passed unturned, with angle and pivot beside it; passing the turned
      // bounds would apply the rotation twice.
      ctx.screenRect = placement.Unrotated(local);
      ctx.angle = placement.angle;
      ctx.pivot = placement.origin;
      ctx.pixelScale = std::abs(placement.scale.y);
      ctx.alpha = alpha;
      ctx.clip = clip;
      ctx.clipRect = clipRect;
      ctx.ui = this;
      gr->Draw(ctx);
    } else if (gr->raycastTarget && blocks) {
      raycasts_.push_back({Ref<GameObject>(&g), local, placement, clip, clipRect});
    }
  }
  w.graphics.resize(firstGraphic);

  const bool childClip = clip || mask;
  // A mask clips the children but not its own node's graphics, and nested masks intersect: x
  // 0..100 inside x 50..200 leaves 50..100. The clip is screen-aligned, so a turned mask clips to
  // its bounding box.
  const UiRect childClipRect = mask ? (clip ? clipRect.Intersect(screen) : screen) : clipRect;
  // Index loop: a handler of an earlier frame may have re-parented nodes; the list is stable here.
  const auto& children = g.transform().children();
  for (size_t i = 0; i < children.size(); ++i)
    Visit(*children[i]->gameObject(), local, placement, alpha, blocks, childClip, childClipRect, w);
}

void UiSystem::Walk(UiDrawList* list) {
  const Vec2 screen = screenSize();
  WalkState w;
  w.list = list;
  // Only a layout pass renews the targets; a draw pass leaves them for Raycast to use.
  if (!list) raycasts_.clear();
  for (Canvas* canvas : RootCanvases()) {
    canvas->FitScreen(screen);
    Visit(*canvas->gameObject(), UiRect{}, UiPlacement{}, 1.0f, true, false, UiRect{}, w);
  }
}

void UiSystem::Layout() {
  Walk(nullptr);
}

const UiDrawList& UiSystem::BuildDrawList() {
  GlyphAtlas* atlas = engine_.Service<TextService>().atlas();
  // A text met late in the frame may grow the atlas and move the glyphs of texts drawn before it;
  // then the list is built again (the glyphs are all in place by then).
  for (int pass = 0; pass < 3; ++pass) {
    // Taken before the walk and compared after it: an unchanged number means no glyph moved while
    // the list was built. Three passes at most bound the work.
    const std::uint64_t generation = atlas ? atlas->generation() : 0;
    drawList_.Clear();
    Walk(&drawList_);
    // Appended after the walk so that the mark lies over all canvases.
    focus_.AppendMarker(drawList_);
    if (!atlas || atlas->generation() == generation) break;
  }
  return drawList_;
}

GameObject* UiSystem::Raycast(Vec2 p) const {
  // Targets are recorded in drawing order, so searching from the back finds the topmost first. An
  // entry whose object has been destroyed since the layout is passed over.
  for (auto it = raycasts_.rbegin(); it != raycasts_.rend(); ++it) {
    if (!it->object || !it->placement.Contains(it->local, p)) continue;
    if (it->clip && !it->clipRect.Contains(p)) continue;
    return it->object.get();
  }
  return nullptr;
}

Vec2 UiSystem::ClickPoint(GameObject& control) {
  // Headless frames lay the UI out only in their input phase, so a window opened since then has
  // its place only once laid out again.
  if (UiSystem* ui = Find()) ui->Layout();
  return RectOf(control).ScreenRect().center();
}

bool UiSystem::IsReachable(GameObject& control) const {
  // ClickPoint lays out again before Raycast reads the targets, so both use the same placement. A
  // hit on a descendant counts too, such as a label inside a button.
  GameObject* hit = Raycast(ClickPoint(control));
  return hit && (hit == &control || hit->transform().IsChildOf(control.transform()));
}

std::vector<GameObject*> UiSystem::RaycastAll(Vec2 p) const {
  std::vector<GameObject*> out;
  for (auto it = raycasts_.rbegin(); it != raycasts_.rend(); ++it)
    if (it->object && it->placement.Contains(it->local, p) && (!it->clip || it->clipRect.Contains(p)))
      out.push_back(it->object.get());
  return out;
}

void UiSystem::ProcessTouches(const std::vector<Touch>& touches) {
  for (const Touch& t : touches) {
    if (t.phase == TouchPhase::Began) {
      PointerEventData& e = pointers_[t.fingerId];
      // Finger ids are reused, so nothing of an earlier touch may remain.
      e = PointerEventData{};
      e.pointerId = t.fingerId;
      e.position = e.pressPosition = t.position;
      GameObject* hit = Raycast(t.position);
      e.hit = Ref<GameObject>(hit);
      focus_.OnPointerDown(hit);
      GameObject* press = Execute<IPointerDownHandler>(hit, [&e](IPointerDownHandler& h) { h.OnPointerDown(e); });
      // Without a press handler, a click handler still makes the object the pressed one.
      if (!press) press = FindHandler<IPointerClickHandler>(hit);
      e.pointerPress = Ref<GameObject>(press);
      e.pointerDrag = Ref<GameObject>(FindHandler<IDragHandler>(hit));
      continue;
    }
    auto it = pointers_.find(t.fingerId);
    // A finger whose press was not seen here has no state, and its later events are ignored.
    if (it == pointers_.end()) continue;
    PointerEventData& e = it->second;
    e.delta = t.deltaPosition;
    e.position = t.position;
    if (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary) {
      GameObject* drag = e.pointerDrag.get();
      if (!drag || t.phase == TouchPhase::Stationary) continue;
      // With the threshold at 10, a press at (100, 100) moved to (106, 107) has gone about 9.2 and
      // does not drag; at (106, 108) it has gone 10 and does. The distance is from the press, so
      // slow movement adds up. The same event then also delivers the first OnDrag.
      if (!e.dragging && glm::length(t.position - e.pressPosition) >= dragThreshold) {
        e.dragging = true;
        Execute<IBeginDragHandler>(
            drag, [&e](IBeginDragHandler& h) { h.OnBeginDrag(e); }, false);
      }
      if (e.dragging)
        Execute<IDragHandler>(
            drag, [&e](IDragHandler& h) { h.OnDrag(e); }, false);
      continue;
    }
    // Ended or canceled: release where it was pressed; click when it ends over the same control.
    PointerEventData done = e;
    // Erasing ends the life of e, so the handlers below work on the copy.
    pointers_.erase(it);
    if (GameObject* press = done.pointerPress.get()) {
      Execute<IPointerUpHandler>(
          press, [&done](IPointerUpHandler& h) { h.OnPointerUp(done); }, false);
      // The release handler may have destroyed the control, so the reference is tested again. A
      // canceled touch gets its release but no click.
      if (t.phase == TouchPhase::Ended && done.pointerPress) {
        GameObject* over = Raycast(t.position);
        // Comparing click handlers rather than hit objects lets a finger pressed on a button's
        // picture and lifted over its label still click.
        if (over && FindHandler<IPointerClickHandler>(over) == done.pointerPress.get())
          Execute<IPointerClickHandler>(
              done.pointerPress.get(), [&done](IPointerClickHandler& h) { h.OnPointerClick(done); }, false);
      }
    }
    if (done.dragging)
      if (GameObject* drag = done.pointerDrag.get())
        Execute<IEndDragHandler>(
            drag, [&done](IEndDragHandler& h) { h.OnEndDrag(done); }, false);
  }
}

void UiSystem::ProcessKeyBindings() {
  Input& input = engine_.Service<Input>();
  // Works on a copy of the list, because a handler may enable or disable bindings and so change
  // the original.
  for (UiKeyBinding* b : std::vector<UiKeyBinding*>(keyBindings_)) {
    bool down = false;
    for (const auto& k : b->keys) down = down || input.GetKey(Input::KeyFromName(k));
    for (const auto& p : b->padButtons) down = down || input.GetPadButton(Input::PadButtonFromName(p));
    GameObject* g = b->gameObject();
    // While a window on top holds the focus, the keys serve it: a binding outside it lets go
    // without clicking.
    const bool allowed = focus_.AllowsBinding(*g);
    if (!allowed) down = false;
    // Events go out only when the state changes; a key that stays down sends nothing more.
    if (down == b->held_) continue;
    b->held_ = down;
    PointerEventData e;
    e.pointerId = b->pointerId();
    if (auto* rt = g->GetComponent<RectTransform>()) e.position = e.pressPosition = rt->ScreenRect().center();
    e.hit = e.pointerPress = Ref<GameObject>(g);
    if (down) {
      Execute<IPointerDownHandler>(g, [&e](IPointerDownHandler& h) { h.OnPointerDown(e); });
    } else {
      Execute<IPointerUpHandler>(g, [&e](IPointerUpHandler& h) { h.OnPointerUp(e); });
      if (allowed) Execute<IPointerClickHandler>(g, [&e](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
  }
}

void UiSystem::ProcessStickBindings() {
  // The virtual finger's events are committed by the input at the next frame, like a real finger's.
  Input& input = engine_.Service<Input>();
  for (UiStickBinding* b : stickBindings_) {
    const Vec2 push(input.GetAxis(b->horizontalAxis), input.GetAxis(b->verticalAxis));
    const bool active = glm::length(push) > b->deadZone && focus_.AllowsBinding(*b->gameObject());
    const UiRect rect = RectOf(*b->gameObject()).ScreenRect();
    // A diagonal push of (1, 1) has length 1.41 and is cut to (0.71, 0.71), which on a node 200
    // pixels wide and high puts the finger about 71 pixels off centre on each axis. Shorter pushes
    // keep their strength.
    const Vec2 reach = glm::length(push) > 1.0f ? glm::normalize(push) : push;
    const Vec2 target = rect.center() + reach * rect.size() * 0.5f;
    if (active && !b->down_) {
      // The finger lands at the centre and moves towards the push on a later frame, so the
      // joystick sees a press first and then a displacement.
      input.InjectTouchDown(b->fingerId, rect.center());
      b->down_ = true;
      b->last_ = rect.center();
    } else if (active && target != b->last_) {
      input.InjectTouchMove(b->fingerId, target);
      b->last_ = target;
    } else if (!active && b->down_) {
      input.InjectTouchUp(b->fingerId, b->last_);
      b->down_ = false;
    }
  }
}

void UiSystem::OnInput() {
  // Must come first: the steps below hit-test and read rectangles from this layout.
  Layout();
  ProcessTouches(engine_.Service<Input>().touches());
  ProcessKeyBindings();
  ProcessStickBindings();
  focus_.Process(engine_.Service<Input>());
}

// Nothing draws the list in a headless frame; whoever draws outside the frame loop builds it.
void UiSystem::OnRender() {
  if (engine_.framesDrawn()) {
    BuildDrawList();
  } else {
    // Without drawn frames, a list built earlier by an outside caller does not linger.
    drawList_.Clear();
  }
}

}  // namespace qf

/*
 * Moves a focus through the UI with keys or a gamepad and turns submit and cancel into pointer
 * events on controls. Process runs the input: Validate first settles which scope is active and
 * that the focus is usable in it, then directions, submit and cancel act on that scope, and a
 * second Validate picks up windows they opened or closed. Only the scope drawn topmost takes part.
 * The marker is turned on by key or pad use and off by a pointer press, while the focus itself
 * carries on across both.
 */
#include "engine/ui/UiFocus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiFocusScope.h"
#include "engine/ui/UiSystem.h"

namespace qf {

namespace {

// Pointer id of the presses the focus makes (apart from fingers and key bindings).
constexpr int kFocusPointer = -1000;

struct Direction {
  std::string_view key;
  std::string_view padButton;
  Vec2 vector;
};
// The vectors are compared with offsets between screen rectangles, where y grows upward, so Up is
// +1.
constexpr std::array<Direction, 4> kDirections = {{
    {"Up", "dpup", {0.0f, 1.0f}},
    {"Down", "dpdown", {0.0f, -1.0f}},
    {"Left", "dpleft", {-1.0f, 0.0f}},
    {"Right", "dpright", {1.0f, 0.0f}},
}};
constexpr std::array<std::string_view, 2> kSubmitKeys = {"Return", "Keypad Enter"};
constexpr std::string_view kSubmitPad = "a";
constexpr std::string_view kCancelKey = "Escape";
constexpr std::string_view kCancelPad = "b";

bool KeyDown(const Input& input, std::string_view key) {
  return input.GetKeyDown(Input::KeyFromName(key));
}
bool KeyUp(const Input& input, std::string_view key) {
  return input.GetKeyUp(Input::KeyFromName(key));
}
bool PadDown(const Input& input, std::string_view button) {
  return input.GetPadButtonDown(Input::PadButtonFromName(button));
}
bool PadUp(const Input& input, std::string_view button) {
  return input.GetPadButtonUp(Input::PadButtonFromName(button));
}

bool Shown(const GameObject& g) {
  return g.activeInHierarchy() && !g.IsDestroying();
}

// Draw order: the root canvas's sorting order, then the sibling indices from the root down (a
// parent draws before its children, earlier siblings before later ones).
struct DrawOrder {
  int sortingOrder = 0;
  std::vector<int> path;
  bool operator<(const DrawOrder& other) const {
    if (sortingOrder != other.sortingOrder) return sortingOrder < other.sortingOrder;
    // A path that is a prefix of another sorts first: {0, 2} comes before {0, 2, 1}. A scope
    // nested in another therefore counts as drawn above it.
    return std::lexicographical_compare(path.begin(), path.end(), other.path.begin(), other.path.end());
  }
};

DrawOrder DrawOrderOf(const GameObject& g) {
  DrawOrder order;
  const Transform* t = &g.transform();
  // Walks from the object up, so the indices come out deepest first and are reversed below. The
  // root's own sibling index is not included, and only a canvas on the root supplies the sorting
  // order.
  for (; t->parent(); t = t->parent()) order.path.push_back(t->GetSiblingIndex());
  if (const auto* canvas = t->gameObject()->GetComponent<Canvas>()) order.sortingOrder = canvas->sortingOrder;
  std::reverse(order.path.begin(), order.path.end());
  return order;
}

bool Usable(const Selectable& control) {
  if (!control.isActiveAndEnabled() || !control.IsInteractable()) return false;
  // Move and the marker work from a control's screen rectangle, so one without a RectTransform
  // cannot take the focus.
  const auto* rect = control.GetComponent<RectTransform>();
  return rect && Shown(*control.gameObject());
}

void CollectControls(const GameObject& node, const UiFocusScope& scope, std::vector<Selectable*>& out) {
  if (!node.activeSelf() || node.IsDestroying()) return;
  // A nested enabled scope owns the controls below it, the same ownership rule as in BelongsTo.
  // The starting scope is exempt, or the walk would stop at its first node.
  if (const auto* nested = node.GetComponent<UiFocusScope>(); nested && nested != &scope && nested->enabled()) return;
  for (const auto& c : node.components())
    if (auto* control = dynamic_cast<Selectable*>(c.get()); control && Usable(*control)) out.push_back(control);
  // Visits parents before children and siblings in order, which makes the first control collected
  // the default focus in Refocus.
  for (int i = 0; i < node.transform().childCount(); ++i)
    CollectControls(*node.transform().GetChild(i)->gameObject(), scope, out);
}

// Presses, releases and clicks a control the way a finger would.
void Deliver(GameObject& target, bool down, bool click) {
  PointerEventData e;
  e.pointerId = kFocusPointer;
  // There is no real pointer position, so the centre of the control stands in for both the press
  // and the current position.
  if (auto* rt = target.GetComponent<RectTransform>()) e.position = e.pressPosition = rt->ScreenRect().center();
  e.hit = e.pointerPress = Ref<GameObject>(&target);
  if (down) {
    UiSystem::Execute<IPointerDownHandler>(&target, [&e](IPointerDownHandler& h) { h.OnPointerDown(e); });
    return;
  }
  UiSystem::Execute<IPointerUpHandler>(&target, [&e](IPointerUpHandler& h) { h.OnPointerUp(e); });
  if (click) UiSystem::Execute<IPointerClickHandler>(&target, [&e](IPointerClickHandler& h) { h.OnPointerClick(e); });
}

// Returns false for a direction across the slider and leaves sign untouched, so Move goes on to
// look for a neighbour. Along the slider, sign tells whether the value rises or falls: pressing
// Right on a RightToLeft slider gives -1.
bool SliderAlong(const Slider& slider, Vec2 direction, float& sign) {
  const bool horizontal =
      slider.direction == SliderDirection::LeftToRight || slider.direction == SliderDirection::RightToLeft;
  const float along = horizontal ? direction.x : direction.y;
  if (along == 0.0f) return false;
  const bool reversed =
      slider.direction == SliderDirection::RightToLeft || slider.direction == SliderDirection::TopToBottom;
  sign = reversed ? -along : along;
  return true;
}

}  // namespace

// Scopes are held as plain pointers that ActiveScope dereferences, so a scope must be removed
// before it is destroyed. Adding one twice has no effect.
void UiFocus::AddScope(UiFocusScope* scope) {
  if (std::find(scopes_.begin(), scopes_.end(), scope) == scopes_.end()) scopes_.push_back(scope);
}

void UiFocus::RemoveScope(UiFocusScope* scope) {
  scopes_.erase(std::remove(scopes_.begin(), scopes_.end(), scope), scopes_.end());
}

void UiFocus::SetFocus(Selectable* control) {
  // Nothing is checked here; the next Validate replaces a control that is unusable or outside the
  // active scope.
  focused_ = Ref<Selectable>(control);
}

// Computed anew on each call, so changes in visibility, sorting order or sibling order take effect
// without notice.
UiFocusScope* UiFocus::ActiveScope() const {
  UiFocusScope* top = nullptr;
  DrawOrder topOrder;
  for (UiFocusScope* scope : scopes_) {
    if (!scope->isActiveAndEnabled() || !Shown(*scope->gameObject())) continue;
    DrawOrder order = DrawOrderOf(*scope->gameObject());
    // The strict comparison keeps the scope added first when two have equal draw orders.
    if (!top || topOrder < order) {
      top = scope;
      topOrder = std::move(order);
    }
  }
  return top;
}

bool UiFocus::BelongsTo(const GameObject& object, const UiFocusScope& scope) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const auto* found = t->gameObject()->GetComponent<UiFocusScope>();
    // The nearest enabled scope upward decides, even when a scope further up is the one asked
    // about.
    if (found && found->enabled()) return found == &scope;
  }
  return false;
}

std::vector<Selectable*> UiFocus::Controls(const UiFocusScope& scope) {
  std::vector<Selectable*> controls;
  CollectControls(*scope.gameObject(), scope, controls);
  return controls;
}

// Prefers the scope's firstSelected if it is usable and belongs to that scope, then the first
// control in hierarchy order. With no scope or no usable control the focus is left empty.
void UiFocus::Refocus(UiFocusScope* scope) {
  focused_ = nullptr;
  if (!scope) return;
  if (Selectable* first = scope->firstSelected.get();
      first && Usable(*first) && BelongsTo(*first->gameObject(), *scope)) {
    focused_ = Ref<Selectable>(first);
    return;
  }
  const std::vector<Selectable*> controls = Controls(*scope);
  if (!controls.empty()) focused_ = Ref<Selectable>(controls.front());
}

void UiFocus::Move(Vec2 direction, UiFocusScope& scope) {
  Selectable* current = focused_.get();
  if (!current) return;
  if (auto* slider = dynamic_cast<Slider*>(current)) {
    float sign = 0.0f;
    if (SliderAlong(*slider, direction, sign)) {
      // A press moves a tenth of the range. With whole numbers the step is rounded but at least 1:
      // a range of 0 to 24 gives 2.4, so 2, and 0 to 3 gives 0.3, which would round to 0 and never
      // move.
      float step = (slider->maxValue - slider->minValue) / 10.0f;
      if (slider->wholeNumbers) step = std::max(1.0f, std::round(step));
      slider->SetValue(std::clamp(slider->value() + sign * step, slider->minValue, slider->maxValue));
      return;
    }
  }
  // The nearest control whose centre lies ahead, counting distance off the line twice.
  const Vec2 from = RectOf(*current->gameObject()).ScreenRect().center();
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Selectable* control : Controls(scope)) {
    if (control == current) continue;
    const Vec2 offset = RectOf(*control->gameObject()).ScreenRect().center() - from;
    const float ahead = glm::dot(offset, direction);
    // Leaves out controls behind or level with the current one; the half pixel absorbs small
    // differences in layout.
    if (ahead <= 0.5f) continue;
    const float aside = std::abs(offset.x * direction.y - offset.y * direction.x);
    // Going right, a control offset by (100, 0) scores 100, while one at (40, 40) scores 40 + 2 *
    // 40 = 120, so the one straight ahead wins although it is farther away.
    const float score = ahead + 2.0f * aside;
    if (score < bestScore) {
      bestScore = score;
      best = control;
    }
  }
  // With nothing ahead the focus stays where it is; there is no wrapping round.
  if (best) focused_ = Ref<Selectable>(best);
}

void UiFocus::PressSubmit(bool down, UiFocusScope* scope) {
  if (down) {
    Selectable* control = focused_.get();
    if (!control || !scope) return;
    // The control and scope are remembered because either may change before the release.
    submitPressed_ = Ref<GameObject>(control->gameObject());
    submitScope_ = Ref<UiFocusScope>(scope);
    Deliver(*control->gameObject(), true, false);
    return;
  }
  GameObject* pressed = submitPressed_.get();
  const bool sameScope = submitScope_ && submitScope_.get() == scope;
  // Cleared before delivering, so that handlers run with no press pending.
  submitPressed_ = nullptr;
  submitScope_ = nullptr;
  if (!pressed) return;
  // A click needs the control still focused and usable, as a finger must still be over it.
  const bool click = sameScope && focused_ && focused_->gameObject() == pressed && Usable(*focused_);
  // The release goes out even when the click is refused, so a control that got the press also gets
  // its end.
  Deliver(*pressed, false, click);
}

// Acts on release, and only if the scope is the one that was active at the press. A press made in
// one window thus cannot cancel another that became active while the key was held.
void UiFocus::PressCancel(bool down, UiFocusScope* scope) {
  if (down) {
    cancelScope_ = Ref<UiFocusScope>(scope);
    return;
  }
  const bool sameScope = scope && cancelScope_ && cancelScope_.get() == scope;
  cancelScope_ = nullptr;
  if (!sameScope) return;
  Button* cancel = scope->cancelButton.get();
  if (!cancel || !Usable(*cancel)) return;
  // The cancel button receives a whole press and click at once, without taking the focus.
  Deliver(*cancel->gameObject(), true, false);
  Deliver(*cancel->gameObject(), false, true);
}

UiFocusScope* UiFocus::Validate() {
  UiFocusScope* scope = ActiveScope();
  // A change of scope always starts afresh through Refocus; the focus held in the earlier scope is
  // not remembered. Within the same scope, the focus is replaced only once it is gone, unusable or
  // owned by another scope.
  if (scope != lastScope_.get()) {
    lastScope_ = Ref<UiFocusScope>(scope);
    Refocus(scope);
  } else if (scope && !(focused_ && Usable(*focused_) && BelongsTo(*focused_->gameObject(), *scope))) {
    Refocus(scope);
  }
  return scope;
}

void UiFocus::Process(Input& input) {
  UiFocusScope* scope = Validate();

  bool used = false;
  for (const Direction& d : kDirections) {
    if (!KeyDown(input, d.key) && !PadDown(input, d.padButton)) continue;
    // Set even when no scope is active, so the marker is already on when a scope appears.
    used = true;
    if (scope) Move(d.vector, *scope);
  }
  const bool submitDown =
      std::any_of(kSubmitKeys.begin(), kSubmitKeys.end(), [&](std::string_view k) { return KeyDown(input, k); }) ||
      PadDown(input, kSubmitPad);
  const bool submitUp =
      std::any_of(kSubmitKeys.begin(), kSubmitKeys.end(), [&](std::string_view k) { return KeyUp(input, k); }) ||
      PadUp(input, kSubmitPad);
  // Down is handled before up, so a press and release seen in the same call still make a complete
  // click.
  if (submitDown) {
    used = true;
    PressSubmit(true, scope);
  }
  if (submitUp) PressSubmit(false, scope);
  const bool cancelDown = KeyDown(input, kCancelKey) || PadDown(input, kCancelPad);
  const bool cancelUp = KeyUp(input, kCancelKey) || PadUp(input, kCancelPad);
  if (cancelDown) {
    used = true;
    PressCancel(true, scope);
  }
  if (cancelUp) PressCancel(false, scope);
  if (used) markerVisible_ = true;
  // A press may have opened or closed a window: the focus follows at once.
  Validate();
}

void UiFocus::OnPointerDown(GameObject* hit) {
  markerVisible_ = false;
  UiFocusScope* scope = ActiveScope();
  if (!hit || !scope) return;
  // Climbs from the object hit to the nearest usable control, since the hit may be a child such as
  // a label.
  for (GameObject* g = hit; g; g = g->transform().parent() ? g->transform().parent()->gameObject() : nullptr) {
    if (auto* control = g->GetComponent<Selectable>(); control && Usable(*control)) {
      if (BelongsTo(*g, *scope)) focused_ = Ref<Selectable>(control);
      // Stops at that control even if it lies outside the active scope; the focus then stays
      // unchanged.
      return;
    }
  }
}

// With no active scope, bindings are allowed everywhere. Otherwise the object must be the scope's
// own or lie below it, so a window on top holds back bindings behind it.
bool UiFocus::AllowsBinding(const GameObject& object) const {
  const UiFocusScope* scope = ActiveScope();
  return !scope || object.transform().IsChildOf(scope->gameObject()->transform()) || &object == scope->gameObject();
}

void UiFocus::AppendMarker(UiDrawList& list) const {
  if (!markerVisible()) return;
  const Selectable* control = focused_.get();
  if (!Shown(*control->gameObject())) return;
  const RectTransform& rect = RectOf(*control->gameObject());
  const UiRect screen = rect.ScreenRect();
  const float localHeight = rect.rect().size().y;
  // Converts the style's local units to screen pixels: a control 50 units high shown at 100 pixels
  // gives 2, so a padding of 4 becomes 8 pixels. A control without height uses 1 to avoid dividing
  // by zero.
  const float scale = localHeight > 0.0f ? screen.size().y / localHeight : 1.0f;
  const Vec2 pad(style.padding * scale);
  const UiRect frame{screen.min - pad, screen.max + pad};
  if (!style.sprite.empty()) {
    // If the picture is missing, drawing falls through to the plain frame below.
    if (auto texture = SpriteCache::Instance().Load(style.sprite)) {
      UiDrawContext ctx;
      ctx.list = &list;
      ctx.screenRect = frame;
      ctx.pixelScale = scale;
      Image::AddSliced(ctx, frame, *texture, style.border, style.color);
      return;
    }
  }
  const float t = style.thickness * scale;
  auto bar = [&list, this](Vec2 min, Vec2 max) {
    UiQuad q;
    q.min = min;
    q.max = max;
    q.color = style.color;
    list.quads.push_back(q);
  };
  bar(frame.min, Vec2(frame.max.x, frame.min.y + t));
  bar(Vec2(frame.min.x, frame.max.y - t), frame.max);
  // The side bars stop short of the top and bottom ones, so corners are not covered twice, which
  // would show with a translucent colour.
  bar(Vec2(frame.min.x, frame.min.y + t), Vec2(frame.min.x + t, frame.max.y - t));
  bar(Vec2(frame.max.x - t, frame.min.y + t), Vec2(frame.max.x, frame.max.y - t));
}

}  // namespace qf

/*
 * Collects input as it arrives and turns it into a stable picture for each frame. Device events
 * and the Inject calls become InputEvents passed to Apply, which tells the observer and then
 * queues the change or applies it. OnInput later moves the queues into the state that the touch,
 * key, pad and axis getters read. The mouse position, the mouse's held flag and the screen size
 * skip the queues and change at once. Finger ids are tracked twice: allocated_ follows events as
 * they are received, fingers_ follows them as they are committed, so the two can differ between
 * commits.
 */
#include "engine/input/Input.h"

#include <SDL_hints.h>
#include <SDL_keyboard.h>
#include <SDL_mouse.h>
#include <SDL_touch.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace qf {

namespace {
// Mouse axes report 0.1 per pixel moved, the customary mouse-axis sensitivity.
constexpr float kPointerAxisScale = 0.1f;
constexpr float kPadDeadZone = 0.15f;

float ApplyDeadZone(float v) {
  if (std::fabs(v) < kPadDeadZone) return 0.0f;
  return std::clamp(v, -1.0f, 1.0f);
}
}  // namespace

// Starting from the current frame count means that events taken in before the engine counts
// another frame are assigned to the next one.
Input::Input(Engine& engine) : time_(engine.time()), committedFrame_(engine.time().frameCount) {
  ConfigureSdlHints();
}

Input::~Input() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

Input& Input::Current() {
  return Engine::Current().Service<Input>();
}

void Input::ConfigureSdlHints() {
  // The mouse is finger 0 and touches are touches: SDL must not copy one into the other, or one
  // press would be handled twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

// The pointer leads into touches_, which the next commit rebuilds, so it must not be kept across
// frames.
const Touch* Input::FindTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void Input::SetScreenSize(int width, int height, float pixelsPerPoint) {
  const int w = std::max(width, 1);
  const int h = std::max(height, 1);
  const float scale = pixelsPerPoint > 0.0f ? pixelsPerPoint : 1.0f;
  // The comparison uses the corrected values, so repeating the same size, even an invalid one such
  // as 0 by 0, sends no further event to the observer.
  if (w == screenWidth_ && h == screenHeight_ && scale == pixelsPerPoint_) return;
  Apply(InputEvent::Screen(w, h, scale));
}

// The limits are applied again here because a ScreenSize event can reach Apply directly, without
// passing through SetScreenSize.
void Input::ApplyScreenSize(int width, int height, float pixelsPerPoint) {
  screenWidth_ = std::max(width, 1);
  screenHeight_ = std::max(height, 1);
  pixelsPerPoint_ = pixelsPerPoint > 0.0f ? pixelsPerPoint : 1.0f;
}

float Input::GetAxis(std::string_view name) const {
  if (name == "Mouse X") return pointerDelta_.x * kPointerAxisScale;
  if (name == "Mouse Y") return pointerDelta_.y * kPointerAxisScale;
  if (name == "Horizontal" || name == "Vertical") {
    const bool h = name == "Horizontal";
    float v = 0.0f;
    if (GetKey(h ? SDL_SCANCODE_RIGHT : SDL_SCANCODE_UP) || GetKey(h ? SDL_SCANCODE_D : SDL_SCANCODE_W)) v += 1.0f;
    if (GetKey(h ? SDL_SCANCODE_LEFT : SDL_SCANCODE_DOWN) || GetKey(h ? SDL_SCANCODE_A : SDL_SCANCODE_S)) v -= 1.0f;
    // SDL's stick y grows downwards; the axis grows upwards.
    const float stick = h ? GetPadAxis(SDL_CONTROLLER_AXIS_LEFTX) : -GetPadAxis(SDL_CONTROLLER_AXIS_LEFTY);
    // Opposite keys cancel out, and a key plus the stick stays in range: D held with the stick at
    // 0.5 sums to 1.5 and reports 1. A name that matches no axis gives 0.
    return std::clamp(v + stick, -1.0f, 1.0f);
  }
  return 0.0f;
}

// This flag follows mouse events as they are taken in, whereas the touch made by the same press
// appears only after the next commit.
bool Input::GetMouseButton(int button) const {
  return button == 0 && mouseHeld_;
}

bool Input::GetKey(Key key) const {
  return keys_.Valid(key) && keys_.held[static_cast<size_t>(key)];
}
bool Input::GetKeyDown(Key key) const {
  return keys_.Valid(key) && keys_.down[static_cast<size_t>(key)];
}
bool Input::GetKeyUp(Key key) const {
  return keys_.Valid(key) && keys_.up[static_cast<size_t>(key)];
}

// The view is copied into a string because SDL expects a null-terminated name.
Key Input::KeyFromName(std::string_view name) {
  return SDL_GetScancodeFromName(std::string(name).c_str());
}

bool Input::GetPadButton(PadButton b) const {
  return padButtons_.Valid(b) && padButtons_.held[static_cast<size_t>(b)];
}
bool Input::GetPadButtonDown(PadButton b) const {
  return padButtons_.Valid(b) && padButtons_.down[static_cast<size_t>(b)];
}
bool Input::GetPadButtonUp(PadButton b) const {
  return padButtons_.Valid(b) && padButtons_.up[static_cast<size_t>(b)];
}

float Input::GetPadAxis(PadAxis axis) const {
  if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return 0.0f;
  return padAxes_[static_cast<size_t>(axis)];
}

PadButton Input::PadButtonFromName(std::string_view name) {
  return SDL_GameControllerGetButtonFromString(std::string(name).c_str());
}

// The preferred number is used only if it is free; otherwise the lowest free one is taken. With
// finger 0 already touching, a mouse press that prefers 0 gets 1.
int Input::AllocateFinger(int preferred) {
  const int id = preferred >= 0 && !allocated_.count(preferred) ? preferred : FreeFinger();
  allocated_.insert(id);
  return id;
}

int Input::FreeFinger() const {
  int id = 0;
  while (allocated_.count(id)) ++id;
  return id;
}

// With a height of 1080 pixels and 2 pixels per point, window y 100 becomes 1080 - 200 = 880.
Vec2 Input::FromWindow(int x, int y) const {
  // SDL's window coordinates grow downwards from the top left corner.
  return {static_cast<float>(x) * pixelsPerPoint_,
          static_cast<float>(screenHeight_) - static_cast<float>(y) * pixelsPerPoint_};
}

// If frame 10 was the last one committed, an event gets 11 both while the count is still 10 and
// once it has reached 11 but OnInput has not yet run.
std::int64_t Input::CommitFrame() const {
  // Engine::Step counts the frame before its input phase: until this frame's commit, an event
  // joins it; after, the next.
  return time_.frameCount > committedFrame_ ? time_.frameCount : committedFrame_ + 1;
}

void Input::Apply(const InputEvent& e) {
  // The observer hears the event before any filtering, including one that is then ignored, such as
  // a second down of the same finger. A replay passes through the same filters and drops it again.
  if (observer_) observer_->OnInputEvent(e, CommitFrame());
  switch (e.kind) {
    case InputEventKind::TouchDown:
    case InputEventKind::TouchMove:
    case InputEventKind::TouchUp:
    case InputEventKind::TouchCancel:
      ApplyTouch(e);
      break;
    case InputEventKind::MouseDown:
    case InputEventKind::MouseUp:
    case InputEventKind::MouseMotion:
      ApplyMouse(e);
      break;
    case InputEventKind::Key:
      keys_.pending.push_back({e.code, e.down});
      break;
    case InputEventKind::PadButton:
      padButtons_.pending.push_back({e.code, e.down});
      break;
    case InputEventKind::PadAxis:
      // Only the latest value per axis is kept until the commit, unlike buttons, whose changes are
      // queued in order.
      if (e.code >= 0 && e.code < SDL_CONTROLLER_AXIS_MAX) pendingAxes_[static_cast<size_t>(e.code)] = e.value;
      break;
    case InputEventKind::PointerMotion:
      pendingPointerDelta_ += e.delta;
      break;
    case InputEventKind::ScreenSize:
      ApplyScreenSize(e.width, e.height, e.value);
      break;
    case InputEventKind::ReleaseAll:
      ReleaseEverything();
      break;
  }
}

void Input::ApplyTouch(const InputEvent& e) {
  const int finger = e.code;
  switch (e.kind) {
    case InputEventKind::TouchDown:
      if (allocated_.count(finger)) return;  // that finger is already down
      allocated_.insert(finger);
      pendingTouches_.push_back({PendingKind::Down, finger, e.position});
      break;
    case InputEventKind::TouchMove:
      if (allocated_.count(finger)) pendingTouches_.push_back({PendingKind::Move, finger, e.position});
      break;
    case InputEventKind::TouchUp:
      // erase returns 0 for a finger that is not down, so a stray end is dropped. The id becomes
      // free at once, although fingers_ still holds the finger until its end has been reported.
      if (allocated_.erase(finger)) pendingTouches_.push_back({PendingKind::Up, finger, e.position});
      break;
    default:
      if (allocated_.erase(finger)) pendingTouches_.push_back({PendingKind::Cancel, finger, Vec2(0.0f)});
      break;
  }
}

void Input::ApplyMouse(const InputEvent& e) {
  // The position is updated even when the press or release itself is ignored below as a repeat.
  mousePosition_ = e.position;
  if (e.kind == InputEventKind::MouseMotion) {
    pendingPointerDelta_ += e.delta;
    if (mouseHeld_) pendingTouches_.push_back({PendingKind::Move, mouseFinger_, mousePosition_});
  } else if (e.kind == InputEventKind::MouseDown && !mouseHeld_) {
    mouseHeld_ = true;
    mouseFinger_ = AllocateFinger(0);
    pendingTouches_.push_back({PendingKind::Down, mouseFinger_, mousePosition_});
  } else if (e.kind == InputEventKind::MouseUp && mouseHeld_) {
    mouseHeld_ = false;
    pendingTouches_.push_back({PendingKind::Up, mouseFinger_, mousePosition_});
    allocated_.erase(mouseFinger_);
    mouseFinger_ = -1;
  }
}

void Input::ProcessEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Mouse events that SDL made from touches are skipped, since the finger events already
      // deliver them. Buttons other than the left one are ignored.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      Apply(InputEvent::Mouse(e.type == SDL_MOUSEBUTTONDOWN ? InputEventKind::MouseDown : InputEventKind::MouseUp,
                              FromWindow(e.button.x, e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Apply(InputEvent::Mouse(
          InputEventKind::MouseMotion, FromWindow(e.motion.x, e.motion.y),
          Vec2(static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)) * pixelsPerPoint_));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      // Touch coordinates are normalised to the window, y down.
      const Vec2 pos(e.tfinger.x * static_cast<float>(screenWidth_),
                     (1.0f - e.tfinger.y) * static_cast<float>(screenHeight_));
      const std::int64_t key = static_cast<std::int64_t>(e.tfinger.fingerId);
      auto it = sdlFingers_.find(key);
      if (e.type == SDL_FINGERDOWN) {
        if (it != sdlFingers_.end()) break;  // a repeated down of a finger already down
        // The number is only looked up, not taken: ApplyTouch inserts it into allocated_, and
        // would discard the touch as already down if it were there beforehand.
        const int id = FreeFinger();
        sdlFingers_[key] = id;
        Apply(InputEvent::Touch(InputEventKind::TouchDown, id, pos));
      } else if (it != sdlFingers_.end()) {
        // The id is copied first because the erase below invalidates the iterator.
        const int id = it->second;
        if (e.type == SDL_FINGERUP) sdlFingers_.erase(it);
        Apply(InputEvent::Touch(e.type == SDL_FINGERMOTION ? InputEventKind::TouchMove : InputEventKind::TouchUp, id,
                                pos));
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is not a new press, so it is neither queued nor shown to the observer.
      if (e.key.repeat) break;
      Apply(InputEvent::Button(InputEventKind::Key, e.key.keysym.scancode, e.type == SDL_KEYDOWN));
      break;
    case SDL_CONTROLLERDEVICEADDED: {
      // SDL's added event carries a device index but the removed event carries an instance id, so
      // the pad is stored under its instance id to be found again on removal.
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = pads_.find(e.cdevice.which);
      if (it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
      }
      // With the last pad gone its sticks rest: as events, so that a replay sees them rest too.
      if (pads_.empty())
        for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis) Apply(InputEvent::Axis(axis, 0.0f));
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      Apply(InputEvent::Button(InputEventKind::PadButton, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN));
      break;
    case SDL_CONTROLLERAXISMOTION:
      Apply(InputEvent::Axis(e.caxis.axis, static_cast<float>(e.caxis.value) / 32767.0f));
      break;
    case SDL_WINDOWEVENT:
      // SDL reports the new size in window points: 960 points at 2 pixels per point become 1920
      // pixels.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        SetScreenSize(static_cast<int>(std::lround(e.window.data1 * pixelsPerPoint_)),
                      static_cast<int>(std::lround(e.window.data2 * pixelsPerPoint_)), pixelsPerPoint_);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
      break;
    default:
      break;
  }
}

void Input::InjectTouchDown(int fingerId, Vec2 position) {
  Apply(InputEvent::Touch(InputEventKind::TouchDown, fingerId, position));
}

void Input::InjectTouchMove(int fingerId, Vec2 position) {
  Apply(InputEvent::Touch(InputEventKind::TouchMove, fingerId, position));
}

void Input::InjectTouchUp(int fingerId, Vec2 position) {
  Apply(InputEvent::Touch(InputEventKind::TouchUp, fingerId, position));
}

// The zero position is a placeholder: on a cancel the commit leaves the finger at its last known
// position.
void Input::InjectTouchCancel(int fingerId) {
  Apply(InputEvent::Touch(InputEventKind::TouchCancel, fingerId, Vec2(0.0f)));
}

void Input::InjectKey(Key key, bool down) {
  Apply(InputEvent::Button(InputEventKind::Key, key, down));
}
void Input::InjectPadButton(PadButton button, bool down) {
  Apply(InputEvent::Button(InputEventKind::PadButton, button, down));
}

void Input::InjectPadAxis(PadAxis axis, float value) {
  Apply(InputEvent::Axis(axis, value));
}

// This moves only the pointer axes; neither mousePosition_ nor any finger changes.
void Input::InjectPointerMotion(Vec2 deltaPixels) {
  Apply(InputEvent::Pointer(deltaPixels));
}

// A default-constructed event has the kind ReleaseAll.
void Input::ReleaseAll() {
  Apply(InputEvent{});
}

void Input::ReleaseEverything() {
  // The loop runs over a copy because ApplyTouch erases from allocated_. It calls ApplyTouch
  // rather than Apply so that the observer hears the single ReleaseAll, which produces these
  // cancels again in a replay.
  for (int id : std::vector<int>(allocated_.begin(), allocated_.end()))
    ApplyTouch(InputEvent::Touch(InputEventKind::TouchCancel, id, Vec2(0.0f)));
  // Once the mapping is gone, later motion or up events of a device finger still on the glass find
  // no entry and are ignored until it goes down anew.
  sdlFingers_.clear();
  mouseHeld_ = false;
  mouseFinger_ = -1;
  for (int k = 0; k < SDL_NUM_SCANCODES; ++k)
    if (keys_.held[static_cast<size_t>(k)]) keys_.pending.push_back({k, false});
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
    if (padButtons_.held[static_cast<size_t>(b)]) padButtons_.pending.push_back({b, false});
  // This stores an actual 0 for each axis, replacing any waiting value; an empty entry would leave
  // the old stick position in place.
  pendingAxes_.fill(0.0f);
}

// Plays queued changes in order until one would give a button both a press and a release in the
// same frame. Press and release of a key between two frames report down in the first commit and up
// in the second. Stopping there holds back everything queued behind it too, other buttons
// included, which preserves the order.
void Input::ButtonState::Commit() {
  down.fill(false);
  up.fill(false);
  while (!pending.empty()) {
    const PendingButton p = pending.front();
    // Codes are not checked when queued, so one out of range, such as SDL's -1 for an unknown pad
    // button, is discarded here before it can index the arrays.
    if (!Valid(p.code)) {
      pending.pop_front();
      continue;
    }
    const auto i = static_cast<size_t>(p.code);
    // A release of a button pressed this frame (or the reverse) waits for the next frame.
    if ((p.down && up[i]) || (!p.down && down[i])) break;
    pending.pop_front();
    // A press of a button already held, or a release of one not held, is consumed without raising
    // down or up again.
    if (p.down && !held[i]) {
      held[i] = true;
      down[i] = true;
    } else if (!p.down && held[i]) {
      held[i] = false;
      up[i] = true;
    }
  }
}

// First retires the fingers whose end was reported last frame, then plays the queue, then rebuilds
// touches_. A quick tap gives Began in one frame and Ended in the next, because the end stays
// queued while began is set. A break leaves the event at the front of the queue, so later events
// of other fingers wait with it.
void Input::CommitTouches() {
  for (auto it = fingers_.begin(); it != fingers_.end();) {
    if (it->second.ended || it->second.canceled) {
      it = fingers_.erase(it);
    } else {
      // The position reached by the last commit becomes the base for this frame's movement, so
      // this must happen before queued moves are played.
      it->second.framePosition = it->second.position;
      it->second.began = false;
      ++it;
    }
  }
  while (!pendingTouches_.empty()) {
    const PendingTouch p = pendingTouches_.front();
    auto it = fingers_.find(p.fingerId);
    if (p.kind == PendingKind::Down) {
      if (it != fingers_.end()) break;  // the same finger ended this frame: down again next frame
      Finger f;
      f.position = f.framePosition = p.position;
      f.began = true;
      fingers_.emplace(p.fingerId, f);
    } else if (it != fingers_.end()) {
      Finger& f = it->second;
      if (f.ended || f.canceled) break;
      if (p.kind == PendingKind::Move) {
        // Several moves in one frame merge into the last position: from x 100 through 110 to 130
        // the frame reports a delta of 30.
        f.position = p.position;
      } else if (f.began) {
        break;  // began this frame: report the end next frame
      } else if (p.kind == PendingKind::Up) {
        // The end carries its own position, so the final movement still shows in the delta of the
        // Ended touch.
        f.position = p.position;
        f.ended = true;
      } else {
        f.canceled = true;
      }
    }
    pendingTouches_.pop_front();
  }
  touches_.clear();
  // The map is ordered by finger id, so touches_ is too, and its front is the lowest finger
  // present.
  for (auto& [id, f] : fingers_) {
    Touch t;
    t.fingerId = id;
    t.position = f.position;
    t.deltaPosition = f.began ? Vec2(0.0f) : f.position - f.framePosition;
    if (f.began) {
      t.phase = TouchPhase::Began;
    } else if (f.canceled) {
      t.phase = TouchPhase::Canceled;
    } else if (f.ended) {
      t.phase = TouchPhase::Ended;
    } else {
      t.phase = t.deltaPosition != Vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    touches_.push_back(t);
  }
}

void Input::CommitAxes() {
  for (size_t i = 0; i < pendingAxes_.size(); ++i) {
    // An axis without a new event keeps its previous value, since SDL reports sticks only when
    // they change. The dead zone is applied here, so the observer has heard the raw value.
    if (pendingAxes_[i]) padAxes_[i] = ApplyDeadZone(*pendingAxes_[i]);
    pendingAxes_[i].reset();
  }
}

void Input::OnInput() {
  // From here on CommitFrame assigns new events to the following frame.
  committedFrame_ = time_.frameCount;
  CommitTouches();
  keys_.Commit();
  padButtons_.Commit();
  CommitAxes();
  // Pointer axes: the mouse's movement, or on a touch screen the first finger's (as a mouse would).
  pointerDelta_ = pendingPointerDelta_;
  pendingPointerDelta_ = Vec2(0.0f);
  // This reads touches_, so the touches must be committed first. While the mouse is held its own
  // motion is what counts, and its finger is not used as a substitute.
  if (pointerDelta_ == Vec2(0.0f) && !touches_.empty() && !mouseHeld_) pointerDelta_ = touches_.front().deltaPosition;
}

}  // namespace qf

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

Input::Input(Engine& /*engine*/) {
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

const Touch* Input::FindTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void Input::SetScreenSize(int width, int height, float pixelsPerPoint) {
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
    return std::clamp(v + stick, -1.0f, 1.0f);
  }
  return 0.0f;
}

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

int Input::AllocateFinger(int preferred) {
  if (preferred >= 0 && !allocated_.count(preferred)) {
    allocated_.insert(preferred);
    return preferred;
  }
  int id = 0;
  while (allocated_.count(id)) ++id;
  allocated_.insert(id);
  return id;
}

Vec2 Input::FromWindow(int x, int y) const {
  // SDL's window coordinates grow downwards from the top left corner.
  return {static_cast<float>(x) * pixelsPerPoint_,
          static_cast<float>(screenHeight_) - static_cast<float>(y) * pixelsPerPoint_};
}

void Input::ProcessEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mousePosition_ = FromWindow(e.button.x, e.button.y);
      if (!mouseHeld_) {
        mouseHeld_ = true;
        mouseFinger_ = AllocateFinger(0);
        pendingTouches_.push_back({PendingKind::Down, mouseFinger_, mousePosition_});
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mousePosition_ = FromWindow(e.button.x, e.button.y);
      if (mouseHeld_) {
        mouseHeld_ = false;
        pendingTouches_.push_back({PendingKind::Up, mouseFinger_, mousePosition_});
        allocated_.erase(mouseFinger_);
        mouseFinger_ = -1;
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      mousePosition_ = FromWindow(e.motion.x, e.motion.y);
      pendingPointerDelta_ +=
          Vec2(static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)) * pixelsPerPoint_;
      if (mouseHeld_) pendingTouches_.push_back({PendingKind::Move, mouseFinger_, mousePosition_});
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
        const int id = AllocateFinger(-1);
        sdlFingers_[key] = id;
        pendingTouches_.push_back({PendingKind::Down, id, pos});
      } else if (it != sdlFingers_.end()) {
        const int id = it->second;
        if (e.type == SDL_FINGERMOTION) {
          pendingTouches_.push_back({PendingKind::Move, id, pos});
        } else {
          pendingTouches_.push_back({PendingKind::Up, id, pos});
          allocated_.erase(id);
          sdlFingers_.erase(it);
        }
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat) break;
      keys_.pending.push_back({e.key.keysym.scancode, e.type == SDL_KEYDOWN});
      break;
    case SDL_CONTROLLERDEVICEADDED: {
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
      if (pads_.empty()) padAxes_.fill(0.0f);
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      padButtons_.pending.push_back({e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN});
      break;
    case SDL_CONTROLLERAXISMOTION:
      InjectPadAxis(static_cast<PadAxis>(e.caxis.axis), static_cast<float>(e.caxis.value) / 32767.0f);
      break;
    case SDL_WINDOWEVENT:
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
  if (allocated_.count(fingerId)) return;  // that finger is already down
  allocated_.insert(fingerId);
  pendingTouches_.push_back({PendingKind::Down, fingerId, position});
}

void Input::InjectTouchMove(int fingerId, Vec2 position) {
  if (allocated_.count(fingerId)) pendingTouches_.push_back({PendingKind::Move, fingerId, position});
}

void Input::InjectTouchUp(int fingerId, Vec2 position) {
  if (!allocated_.erase(fingerId)) return;
  pendingTouches_.push_back({PendingKind::Up, fingerId, position});
}

void Input::InjectTouchCancel(int fingerId) {
  if (!allocated_.erase(fingerId)) return;
  pendingTouches_.push_back({PendingKind::Cancel, fingerId, Vec2(0.0f)});
}

void Input::InjectKey(Key key, bool down) {
  keys_.pending.push_back({key, down});
}
void Input::InjectPadButton(PadButton button, bool down) {
  padButtons_.pending.push_back({button, down});
}

void Input::InjectPadAxis(PadAxis axis, float value) {
  if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return;
  padAxes_[static_cast<size_t>(axis)] = ApplyDeadZone(value);
}

void Input::InjectPointerMotion(Vec2 deltaPixels) {
  pendingPointerDelta_ += deltaPixels;
}

void Input::ReleaseAll() {
  for (int id : std::vector<int>(allocated_.begin(), allocated_.end())) InjectTouchCancel(id);
  sdlFingers_.clear();
  mouseHeld_ = false;
  mouseFinger_ = -1;
  for (int k = 0; k < SDL_NUM_SCANCODES; ++k)
    if (keys_.held[static_cast<size_t>(k)]) keys_.pending.push_back({k, false});
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
    if (padButtons_.held[static_cast<size_t>(b)]) padButtons_.pending.push_back({b, false});
  padAxes_.fill(0.0f);
}

void Input::ButtonState::Commit() {
  down.fill(false);
  up.fill(false);
  while (!pending.empty()) {
    const PendingButton p = pending.front();
    if (!Valid(p.code)) {
      pending.pop_front();
      continue;
    }
    const auto i = static_cast<size_t>(p.code);
    // A release of a button pressed this frame (or the reverse) waits for the next frame.
    if ((p.down && up[i]) || (!p.down && down[i])) break;
    pending.pop_front();
    if (p.down && !held[i]) {
      held[i] = true;
      down[i] = true;
    } else if (!p.down && held[i]) {
      held[i] = false;
      up[i] = true;
    }
  }
}

void Input::CommitTouches() {
  for (auto it = fingers_.begin(); it != fingers_.end();) {
    if (it->second.ended || it->second.canceled) {
      it = fingers_.erase(it);
    } else {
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
        f.position = p.position;
      } else if (f.began) {
        break;  // began this frame: report the end next frame
      } else if (p.kind == PendingKind::Up) {
        f.position = p.position;
        f.ended = true;
      } else {
        f.canceled = true;
      }
    }
    pendingTouches_.pop_front();
  }
  touches_.clear();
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

void Input::OnInput() {
  CommitTouches();
  keys_.Commit();
  padButtons_.Commit();
  // Pointer axes: the mouse's movement, or on a touch screen the first finger's (as a mouse would).
  pointerDelta_ = pendingPointerDelta_;
  pendingPointerDelta_ = Vec2(0.0f);
  if (pointerDelta_ == Vec2(0.0f) && !touches_.empty() && !mouseHeld_) pointerDelta_ = touches_.front().deltaPosition;
}

}  // namespace qf

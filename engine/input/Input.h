#pragma once
// Touches, pointer axes, keyboard and gamepad, as seen by the game in one frame. Touches are the
// primary model: on the desktop the left mouse button is finger 0, and real touch screens add
// their own fingers. The platform feeds SDL events through ProcessEvent; tests, the automation
// driver and the built-in player inject the same input with the Inject* calls. Either way each
// change enters as one InputEvent (Apply), which an observer hears with the frame that will see it,
// so that a replay can feed the same events before the same frames. Touches, keys, buttons and
// axes that arrive between two frames, or during a frame after its input phase, take effect
// together when the next frame's input phase commits them (OnInput); an end that arrives in the
// same frame as its beginning is kept for the next frame, so no tap or key press is lost. The
// screen size and the mouse position change at once: the platform sets them between frames or in
// its own input phase, before the commit.

#include <SDL_events.h>
#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"

namespace qf {

using Key = SDL_Scancode;
using PadButton = SDL_GameControllerButton;
using PadAxis = SDL_GameControllerAxis;

class Input : public EngineSystem {
 public:
  explicit Input(Engine& engine);
  ~Input() override;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // The running engine's input (created on first use).
  static Input& Current();
  // Sets the SDL hints that keep SDL from turning touches into mouse events and back; call before
  // SDL_Init (the constructor also sets them).
  static void ConfigureSdlHints();

  // --- This frame's state ---
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  // The touch of a finger this frame, or null when that finger is not on the screen.
  const Touch* FindTouch(int fingerId) const;

  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  Vec2 screenSize() const { return {static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)}; }
  // Screen size in pixels, and how many pixels one window coordinate of SDL's mouse events covers.
  // A ScreenSize event when it changes anything.
  void SetScreenSize(int width, int height, float pixelsPerPoint = 1.0f);

  // "Mouse X" and "Mouse Y": pointer movement this frame (0.1 per pixel, like a mouse axis with the
  // usual sensitivity); "Horizontal" and "Vertical": arrow keys, WASD and the left stick, in -1..1.
  float GetAxis(std::string_view name) const;
  Vec2 mousePosition() const { return mousePosition_; }
  bool GetMouseButton(int button) const;

  bool GetKey(Key key) const;
  bool GetKeyDown(Key key) const;
  bool GetKeyUp(Key key) const;
  // A key by its SDL name ("Space", "J", "Left"); SDL_SCANCODE_UNKNOWN when there is none.
  static Key KeyFromName(std::string_view name);

  bool GetPadButton(PadButton button) const;
  bool GetPadButtonDown(PadButton button) const;
  bool GetPadButtonUp(PadButton button) const;
  float GetPadAxis(PadAxis axis) const;                       // -1..1 (triggers 0..1), with a small dead zone
  static PadButton PadButtonFromName(std::string_view name);  // "a", "b", "x", "start", ...
  int padCount() const { return static_cast<int>(pads_.size()); }

  // --- Feeding ---
  // Takes in one event (every feeding call below comes here).
  void Apply(const InputEvent& event);
  // Hears every event taken in from now on; null stops it. The observer must outlive its use.
  void SetObserver(InputObserver* observer) { observer_ = observer; }
  // The frame whose input phase commits an event taken in now.
  std::int64_t CommitFrame() const;
  // A device event from SDL, turned into input events.
  void ProcessEvent(const SDL_Event& event);
  void InjectTouchDown(int fingerId, Vec2 position);
  void InjectTouchMove(int fingerId, Vec2 position);
  void InjectTouchUp(int fingerId, Vec2 position);
  void InjectTouchCancel(int fingerId);
  void InjectKey(Key key, bool down);
  void InjectPadButton(PadButton button, bool down);
  void InjectPadAxis(PadAxis axis, float value);
  void InjectPointerMotion(Vec2 deltaPixels);
  // Drops every finger, key and button (focus lost).
  void ReleaseAll();

  // EngineSystem: commits the events received since the previous frame.
  void OnInput() override;
  int Order() const override { return -900; }  // after the platform pumps events, before the UI

 private:
  enum class PendingKind { Down, Move, Up, Cancel };
  struct PendingTouch {
    PendingKind kind;
    int fingerId;
    Vec2 position;
  };
  struct Finger {
    Vec2 position{0.0f};
    Vec2 framePosition{0.0f};  // position at the previous commit
    bool began = false;
    bool ended = false;
    bool canceled = false;
  };
  struct PendingButton {
    int code;
    bool down;
  };
  struct ButtonState {
    std::array<bool, SDL_NUM_SCANCODES> held{};
    std::array<bool, SDL_NUM_SCANCODES> down{};
    std::array<bool, SDL_NUM_SCANCODES> up{};
    std::deque<PendingButton> pending;
    void Commit();
    bool Valid(int code) const { return code >= 0 && code < SDL_NUM_SCANCODES; }
  };

  int AllocateFinger(int preferred);
  // The lowest finger number not down, without taking it.
  int FreeFinger() const;
  Vec2 FromWindow(int x, int y) const;
  void ApplyTouch(const InputEvent& e);
  void ApplyMouse(const InputEvent& e);
  void ApplyScreenSize(int width, int height, float pixelsPerPoint);
  void ReleaseEverything();
  void CommitTouches();
  void CommitAxes();

  const TimeState& time_;
  InputObserver* observer_ = nullptr;
  std::int64_t committedFrame_;  // the frame of the last commit (or the frame before this Input existed)

  std::deque<PendingTouch> pendingTouches_;
  std::map<int, Finger> fingers_;                     // by finger id; ended ones stay for the frame that reports them
  std::set<int> allocated_;                           // finger ids down, counting events not yet committed
  std::unordered_map<std::int64_t, int> sdlFingers_;  // SDL finger id -> our finger id
  std::vector<Touch> touches_;
  ButtonState keys_;
  ButtonState padButtons_;
  std::array<float, SDL_CONTROLLER_AXIS_MAX> padAxes_{};
  std::array<std::optional<float>, SDL_CONTROLLER_AXIS_MAX> pendingAxes_{};  // the latest value since the commit
  std::unordered_map<int, SDL_GameController*> pads_;                        // by joystick instance id
  int mouseFinger_ = -1;
  bool mouseHeld_ = false;
  Vec2 mousePosition_{0.0f};
  Vec2 pendingPointerDelta_{0.0f};
  Vec2 pointerDelta_{0.0f};
  int screenWidth_ = 1920;
  int screenHeight_ = 1080;
  float pixelsPerPoint_ = 1.0f;
};

}  // namespace qf

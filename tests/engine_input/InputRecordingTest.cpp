// What a replay relies on: every change to the input enters as an event that an observer hears
// with the frame that first sees it, and the same events fed before the same frames give an
// Input that reports the same in every frame.

#include <SDL_events.h>
#include <SDL_touch.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputEventJson.h"

namespace qf::test {
namespace {

struct Heard {
  InputEvent event;
  std::int64_t frame;
};

class Journal : public InputObserver {
 public:
  void OnInputEvent(const InputEvent& event, std::int64_t frame) override { heard.push_back({event, frame}); }
  std::vector<Heard> heard;
};

// Everything a frame of the game could read from the input, as text, so that two runs compare
// with one equality and a difference shows where it is.
std::string Snapshot(const Input& input) {
  std::string s = std::to_string(input.screenWidth()) + "x" + std::to_string(input.screenHeight());
  for (const Touch& t : input.touches())
    s += " touch" + std::to_string(t.fingerId) + ":" + TouchPhaseName(t.phase) + "@" + std::to_string(t.position.x) +
         "," + std::to_string(t.position.y) + "d" + std::to_string(t.deltaPosition.x) + "," +
         std::to_string(t.deltaPosition.y);
  for (Key k : {SDL_SCANCODE_J, SDL_SCANCODE_K, SDL_SCANCODE_SPACE})
    s += " key" + std::to_string(k) + (input.GetKey(k) ? "H" : "") + (input.GetKeyDown(k) ? "D" : "") +
         (input.GetKeyUp(k) ? "U" : "");
  for (PadButton b : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_X})
    s += " pad" + std::to_string(b) + (input.GetPadButton(b) ? "H" : "") + (input.GetPadButtonDown(b) ? "D" : "") +
         (input.GetPadButtonUp(b) ? "U" : "");
  for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"})
    s += std::string(" ") + axis + "=" + std::to_string(input.GetAxis(axis));
  s += " mouse" + std::to_string(input.mousePosition().x) + "," + std::to_string(input.mousePosition().y) +
       (input.GetMouseButton(0) ? "H" : "");
  return s;
}

SDL_Event Mouse(Uint32 type, int x, int y, int dx = 0, int dy = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 7;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Window(Uint8 event, int w = 0, int h = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  e.window.data1 = w;
  e.window.data2 = h;
  return e;
}

SDL_Event Stick(Uint8 axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}

// Feeds what the script says before each frame (index = frame number), runs `frames` frames and
// returns the snapshot of each.
std::vector<std::string> RunFrames(int frames, const std::function<void(Input&, int frame)>& between,
                                   Journal* journal = nullptr) {
  Engine engine;
  Input& input = engine.Service<Input>();
  input.SetObserver(journal);
  input.SetScreenSize(1000, 500);
  std::vector<std::string> snapshots;
  for (int frame = 1; frame <= frames; ++frame) {
    between(input, frame);
    engine.Step(1.0f / 60.0f);
    snapshots.push_back(Snapshot(input));
  }
  return snapshots;
}

// A session of every kind of device event and injection, with the awkward cases: a tap within one
// frame, a key pressed and let go between two frames, a resize that changes where the mouse lands,
// the window losing focus with fingers and keys down.
void Session(Input& input, int frame) {
  switch (frame) {
    case 1:
      input.ProcessEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
      input.InjectKey(SDL_SCANCODE_J, true);
      input.InjectKey(SDL_SCANCODE_J, false);
      break;
    case 2:
      input.ProcessEvent(Mouse(SDL_MOUSEMOTION, 130, 40, 30, -10));
      input.ProcessEvent(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.2f));
      input.InjectPadButton(SDL_CONTROLLER_BUTTON_A, true);
      break;
    case 3:
      input.ProcessEvent(Stick(SDL_CONTROLLER_AXIS_LEFTX, -20000));
      input.InjectTouchDown(5, Vec2(3.0f, 4.0f));
      input.InjectTouchUp(5, Vec2(3.0f, 4.0f));
      input.ProcessEvent(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 400));
      break;
    case 4:
      input.ProcessEvent(Mouse(SDL_MOUSEBUTTONUP, 10, 10));
      input.ProcessEvent(Finger(SDL_FINGERMOTION, 9001, 0.5f, 0.5f));
      input.InjectPointerMotion(Vec2(2.0f, -1.0f));
      input.InjectKey(SDL_SCANCODE_K, true);
      break;
    case 6:
      input.ProcessEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
      break;
    case 7:
      input.ProcessEvent(Finger(SDL_FINGERDOWN, 12, 0.1f, 0.9f));
      input.InjectPadAxis(SDL_CONTROLLER_AXIS_LEFTY, 0.9f);
      break;
    default:
      break;
  }
}

TEST(InputRecordingTest, TheSameEventsBeforeTheSameFramesGiveTheSameInputEveryFrame) {
  Journal journal;
  const std::vector<std::string> live = RunFrames(10, Session, &journal);
  ASSERT_FALSE(journal.heard.empty());

  // The second run has no devices at all: only the events heard, each before its frame.
  size_t next = 0;
  const std::vector<std::string> replayed = RunFrames(10, [&](Input& input, int frame) {
    while (next < journal.heard.size() && journal.heard[next].frame == frame) input.Apply(journal.heard[next++].event);
  });
  EXPECT_EQ(next, journal.heard.size()) << "every event belongs to one of the frames";
  EXPECT_EQ(replayed, live);

  // And what it reports is what the session did, not merely the same nothing twice.
  EXPECT_NE(live[0].find("touch0:Began"), std::string::npos) << live[0];
  EXPECT_NE(live[5].find("touch1:Canceled"), std::string::npos) << live[5];
  EXPECT_NE(live[4].find("800x400"), std::string::npos) << live[4];
}

TEST(InputRecordingTest, AnEventBelongsToTheFirstFrameWhoseInputPhaseCommitsIt) {
  // A component that presses a key in its Update, as the built-in player does.
  struct Presser : Component {
    void Update() override { Input::Current().InjectKey(SDL_SCANCODE_K, true); }
  };
  // A system just before the input's commit, as the platform's event pump is.
  struct Pump : EngineSystem {
    explicit Pump(Engine&) {}
    void OnInput() override { Input::Current().InjectKey(SDL_SCANCODE_J, true); }
    int Order() const override { return -1000; }
  };

  Engine engine;
  Journal journal;
  engine.Service<Pump>();
  Input& input = engine.Service<Input>();
  input.SetObserver(&journal);
  input.InjectKey(SDL_SCANCODE_SPACE, true);  // before the first frame
  engine.Step(1.0f / 60.0f);
  engine.scene().CreateObject("player")->AddComponent<Presser>();
  input.InjectKey(SDL_SCANCODE_SPACE, false);  // between frames 1 and 2
  engine.Step(1.0f / 60.0f);
  input.SetObserver(nullptr);

  std::multimap<std::int64_t, int> framesOfKeys;
  for (const Heard& h : journal.heard) framesOfKeys.emplace(h.frame, h.event.code);
  const std::multimap<std::int64_t, int> expected{
      {1, SDL_SCANCODE_SPACE}, {1, SDL_SCANCODE_J}, {2, SDL_SCANCODE_SPACE}, {2, SDL_SCANCODE_J}, {3, SDL_SCANCODE_K}};
  EXPECT_EQ(framesOfKeys, expected);
}

TEST(InputRecordingTest, AStickMovedDuringAFrameIsSeenFromTheNextFrame) {
  Engine engine;
  Input& input = engine.Service<Input>();
  engine.Step(1.0f / 60.0f);
  input.InjectPadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.5f);
  EXPECT_FLOAT_EQ(input.GetPadAxis(SDL_CONTROLLER_AXIS_LEFTX), 0.0f) << "the frame that ran goes on as it began";
  engine.Step(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(input.GetPadAxis(SDL_CONTROLLER_AXIS_LEFTX), 0.5f);
  input.ReleaseAll();
  engine.Step(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(input.GetPadAxis(SDL_CONTROLLER_AXIS_LEFTX), 0.0f);
}

TEST(InputRecordingTest, AnUnchangedScreenSizeIsNoEvent) {
  Engine engine;
  Journal journal;
  Input& input = engine.Service<Input>();
  input.SetScreenSize(1280, 720);
  input.SetObserver(&journal);
  for (int i = 0; i < 3; ++i) input.SetScreenSize(1280, 720);  // the window's loop asks every frame
  input.SetScreenSize(1280, 720, 2.0f);
  ASSERT_EQ(journal.heard.size(), 1u);
  EXPECT_EQ(journal.heard[0].event, InputEvent::Screen(1280, 720, 2.0f));
}

TEST(InputEventJsonTest, EveryKindOfEventReadsBackAsItWasWritten) {
  const std::vector<InputEvent> events = {
      InputEvent::Touch(InputEventKind::TouchDown, 0, Vec2(640.25f, 359.5f)),
      InputEvent::Touch(InputEventKind::TouchMove, 3, Vec2(1.0f / 3.0f, 2.0f)),
      InputEvent::Touch(InputEventKind::TouchUp, 63, Vec2(0.0f, 1080.0f)),
      InputEvent::Touch(InputEventKind::TouchCancel, 2, Vec2(0.0f)),
      InputEvent::Mouse(InputEventKind::MouseDown, Vec2(10.0f, 20.0f)),
      InputEvent::Mouse(InputEventKind::MouseUp, Vec2(11.0f, 21.0f)),
      InputEvent::Mouse(InputEventKind::MouseMotion, Vec2(12.0f, 22.0f), Vec2(1.5f, -0.1f)),
      InputEvent::Button(InputEventKind::Key, SDL_SCANCODE_SPACE, true),
      InputEvent::Button(InputEventKind::Key, SDL_SCANCODE_K, false),
      InputEvent::Button(InputEventKind::Key, SDL_SCANCODE_INTERNATIONAL1, true),  // a key without a name of its own
      InputEvent::Button(InputEventKind::PadButton, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true),
      InputEvent::Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.7f),
      InputEvent::Pointer(Vec2(-3.25f, 8.0f)),
      InputEvent::Screen(1280, 720, 1.5f),
      InputEvent{},
  };
  for (const InputEvent& e : events) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    WriteInputEvent(e, j);
    // Through text, as a file holds it.
    const nlohmann::json read = nlohmann::json::parse(j.dump());
    EXPECT_TRUE(HoldsInputEvent(read)) << j.dump();
    EXPECT_EQ(ReadInputEvent(read), e) << j.dump();
  }
  nlohmann::ordered_json key = nlohmann::ordered_json::object();
  WriteInputEvent(InputEvent::Button(InputEventKind::Key, SDL_SCANCODE_SPACE, true), key);
  EXPECT_EQ(key["key"], "Space") << "keys are written by name where the name reads back";
}

TEST(InputEventJsonTest, WhatIsNotAnEventSaysWhy) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {R"([1, 2])", "is a JSON object"},
      {R"({"touch": "down", "key": "K", "finger": 0, "x": 1, "y": 1, "down": true})", "exactly one of"},
      {R"({"touch": "press", "finger": 0, "x": 1, "y": 1})", "down, move, up or cancel"},
      {R"({"touch": "down", "finger": 64, "x": 1, "y": 1})", "from 0 to 63"},
      {R"({"touch": "down", "finger": -1, "x": 1, "y": 1})", "from 0 to 63"},
      {R"({"touch": "down", "finger": 0.5, "x": 1, "y": 1})", "from 0 to 63"},
      {R"({"touch": "down", "finger": 0, "x": 1})", "needs \"y\""},
      {R"({"touch": "move", "finger": 0, "x": "1", "y": 1})", "\"x\" must be a number"},
      {R"({"touch": "up", "finger": 0, "x": 1e300, "y": 1})", "finite number within"},
      {R"({"mouse": "move", "x": 1, "y": 1})", "needs \"dx\""},
      {R"({"key": "NoSuchKey", "down": true})", "unknown key \"NoSuchKey\""},
      {R"({"key": 100000, "down": true})", "outside 0 to"},
      {R"({"key": "K", "down": 1})", "\"down\" must be true or false"},
      {R"({"key": [1], "down": true})", "a name or a number"},
      {R"({"pad": "thumbs", "down": true})", "unknown gamepad button"},
      {R"({"axis": "leftx", "value": 2})", "within 1"},
      {R"({"axis": 99, "value": 0})", "outside 0 to"},
      {R"({"pointer": [1]})", "two numbers"},
      {R"({"screen": [0, 720], "scale": 1})", "whole pixels"},
      {R"({"screen": [1280.5, 720], "scale": 1})", "whole pixels"},
      {R"({"screen": [1280, 720], "scale": 0})", "above 0"},
      {R"({"releaseAll": false})", "only as true"},
  };
  for (const Case& c : cases) {
    try {
      ReadInputEvent(nlohmann::json::parse(c.text));
      ADD_FAILURE() << c.text << " was read";
    } catch (const InputEventFormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.text << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace qf::test

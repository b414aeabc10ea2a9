/*
 * Drives the engine through text requests and checks the JSON replies along with the effects on
 * the engine. The fixture builds a small canvas and a set of hooks that stand in for the user
 * interface and the touch device. A session made from them takes one request per Handle call,
 * finds objects by path, steps frames or sends touches, and answers with "ok" plus either data or
 * an error. The last test puts the line-based loop around a session and reads its output back.
 */
#include <sstream>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/driver/DriverLoop.h"
#include "engine/driver/DriverSession.h"
#include "engine/resources/ComponentRegistry.h"
#include "tests/support/EngineFixture.h"

namespace qf {
namespace {

using json = nlohmann::json;

// The default values are what the inspect test expects to read back, so changing them breaks that
// test. The non-ASCII label checks that text passes through the reply intact.
class Gauge : public Component {
 public:
  int level = 3;
  std::string label = "气";
  void Fields(FieldVisitor& v) override {
    v("level", level);
    v("label", label);
  }
};

struct TouchEvent {
  int finger;
  DriverTouchPhase phase;
  Vec2 position;
  // Frame count at the moment the touch arrived, which lets a test tell two touches in one frame
  // from touches on separate frames.
  long long frame;
};

class DriverSessionTest : public test::EngineFixture {
 protected:
  DriverSessionTest() {
    ComponentRegistry::Instance().Register<Gauge>("DriverTestGauge");
    canvas = scene().CreateObject("Canvas");
    button = scene().CreateObject("StartBtn", &canvas->transform());
    hidden = scene().CreateObject("Hidden", &canvas->transform());
    // The object stays in the hierarchy while inactive, so requests can find it by path even
    // though it cannot be clicked.
    hidden->SetActive(false);
    hidden->AddComponent<Gauge>();
    // An empty result means the object exists but has no place to touch. The session reports that
    // as "not interactable", which differs from the error for a path that finds nothing.
    hooks.controlCentre = [](GameObject& g) -> std::optional<Vec2> {
      if (g.name == "StartBtn") return Vec2(960, 100);
      return std::nullopt;
    };
    hooks.touch = [this](int finger, DriverTouchPhase phase, Vec2 p) {
      // The lambda holds a pointer to the fixture, so a session that uses it must not outlive the
      // test.
      touches.push_back({finger, phase, p, engine.time().frameCount});
    };
  }

  // A test that replaces a hook or sets the control roots does so before calling this, so that the
  // session is built from the changed set.
  DriverSession MakeSession() { return DriverSession(engine, hooks); }

  GameObject* canvas = nullptr;
  GameObject* button = nullptr;
  GameObject* hidden = nullptr;
  DriverHooks hooks;
  std::vector<TouchEvent> touches;
};

TEST_F(DriverSessionTest, StepSecondsAdvancesGameTimeByThatMuch) {
  DriverSession session = MakeSession();
  const float before = engine.time().time;
  const json reply = session.Handle("step seconds 1");
  ASSERT_TRUE(reply["ok"].get<bool>()) << reply.dump();
  // Time moves in frames, so the total may miss the requested second by up to one frame at 60 per
  // second.
  EXPECT_NEAR(engine.time().time - before, 1.0f, 1.0f / 60.0f);
  EXPECT_NEAR(reply["time"].get<float>(), engine.time().time, 1e-6);

  const long long frame = engine.time().frameCount;
  ASSERT_TRUE(session.Handle("step frames 5")["ok"].get<bool>());
  EXPECT_EQ(engine.time().frameCount, frame + 5);
}

TEST_F(DriverSessionTest, BadRequestsGetErrorRepliesNamingTheProblem) {
  DriverSession session = MakeSession();
  // Expected errors are matched as substrings. The table covers unknown commands, paths that find
  // nothing, malformed numbers and features whose hooks the fixture leaves unset. "nan" is in it
  // because common number parsers accept that word, yet it is no usable length of time.
  const struct {
    const char* request;
    const char* error;
  } cases[] = {
      {"dance", "unknown command 'dance'"},
      {"find Canvas/Nothing", "no such object 'Canvas/Nothing'"},
      {"inspect Nowhere", "no such object 'Nowhere'"},
      {"click NoButton", "no such object 'NoButton'"},
      {"click Hidden", "control 'Hidden' is not interactable"},
      {"step frames -3", "step frames needs a whole number"},
      {"step frames many", "step frames needs a whole number"},
      {"step seconds nan", "step seconds needs a number"},
      {"step minutes 2", "usage: step"},
      {"touch sideways 0 1 2", "touch phase must be down, move or up"},
      {"touch down 0 x 2", "touch position must be two numbers"},
      {"seed -1", "usage: seed N"},
      {"key down F1", "keyboard input is not available"},
      {"pad down a", "gamepad input is not available"},
      {"pad sideways a", "usage: pad down|up NAME"},
      {"windows", "the window list is not available"},
      {"screenshot a.png", "screenshots need the offscreen renderer"},
      {"stats", "frame statistics are not available"},
      {"", "empty request"},
  };
  for (const auto& c : cases) {
    const json reply = session.Handle(c.request);
    EXPECT_FALSE(reply["ok"].get<bool>()) << c.request;
    EXPECT_NE(reply["error"].get<std::string>().find(c.error), std::string::npos)
        << c.request << " -> " << reply.dump();
  }
  // A run of failed requests must leave the session going, since quitting takes a request of its
  // own.
  EXPECT_FALSE(session.quitRequested());
}

TEST_F(DriverSessionTest, ClickTouchesTheControlCentreDownThenUpOnSeparateFrames) {
  DriverSession session = MakeSession();
  const json reply = session.Handle("click StartBtn");
  ASSERT_TRUE(reply["ok"].get<bool>()) << reply.dump();
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches[0].phase, DriverTouchPhase::Down);
  EXPECT_EQ(touches[1].phase, DriverTouchPhase::Up);
  EXPECT_EQ(touches[0].finger, 0);
  EXPECT_EQ(touches[0].position, Vec2(960, 100));
  // The release comes exactly one frame after the press. With both in the same frame, code that
  // looks at the state once per frame could miss the press.
  EXPECT_EQ(touches[1].frame, touches[0].frame + 1);

  touches.clear();
  // The press names the button by its full path and the release by a shorter one, and both lead to
  // the same control.
  ASSERT_TRUE(session.Handle("press Canvas/StartBtn")["ok"].get<bool>());
  ASSERT_TRUE(session.Handle("release StartBtn")["ok"].get<bool>());
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches[0].phase, DriverTouchPhase::Down);
  EXPECT_EQ(touches[1].phase, DriverTouchPhase::Up);
}

TEST_F(DriverSessionTest, ControlPathsAreTriedUnderEachControlRootInTurnThenAsFullPaths) {
  GameObject* manager = scene().CreateObject("UIManager", &canvas->transform());
  GameObject* window = scene().CreateObject("StartWindow", &manager->transform());
  // There are now three buttons with this name: directly under Canvas, inside StartWindow and
  // under Other. The name alone does not settle which one a request means, so the order of lookup
  // decides.
  scene().CreateObject("StartBtn", &window->transform());
  GameObject* other = scene().CreateObject("Other");
  scene().CreateObject("StartBtn", &other->transform());
  std::vector<std::string> touched;
  // This hook accepts any object and notes its path, so the recorded path shows which button the
  // lookup chose.
  hooks.controlCentre = [&touched](GameObject& g) -> std::optional<Vec2> {
    touched.push_back(g.transform().Path());
    return Vec2(10, 20);
  };
  // Order matters. "StartBtn" is first tried as "Canvas/UIManager/StartBtn", which does not exist
  // because that button sits one level deeper in StartWindow, and then as "Canvas/StartBtn", which
  // does.
  hooks.controlRoots = {"Canvas/UIManager", "Canvas"};
  DriverSession session = MakeSession();
  const struct {
    const char* request;
    const char* found;
  } cases[] = {
      {"click StartWindow/StartBtn", "Canvas/UIManager/StartWindow/StartBtn"},  // the first root
      {"click StartBtn", "Canvas/StartBtn"},                                    // the second
      {"click Other/StartBtn", "Other/StartBtn"},                               // a full path
      {"press Canvas/UIManager/StartWindow/StartBtn", "Canvas/UIManager/StartWindow/StartBtn"},
  };
  for (const auto& c : cases) {
    touched.clear();
    const json reply = session.Handle(c.request);
    ASSERT_TRUE(reply["ok"].get<bool>()) << c.request << " -> " << reply.dump();
    // One entry means the hook was asked about the chosen object alone and not about candidates
    // along the way.
    ASSERT_EQ(touched.size(), 1u) << c.request;
    EXPECT_EQ(touched[0], c.found) << c.request;
  }
  // The error repeats the path as it was requested, without any root put in front.
  EXPECT_EQ(session.Handle("click UIManager/Nothing")["error"], "no such object 'UIManager/Nothing'");
}

TEST_F(DriverSessionTest, StatsRepliesWithTheRenderersFigures) {
  // The pairs form a JSON object, and its members appear at the top level of the reply beside
  // "ok".
  hooks.frameStats = [] { return json{{"drawCalls", 12}, {"uiDrawCalls", 9}}; };
  DriverSession session = MakeSession();
  const json reply = session.Handle("stats");
  EXPECT_TRUE(reply["ok"].get<bool>()) << reply.dump();
  EXPECT_EQ(reply["drawCalls"], 12);
  EXPECT_EQ(reply["uiDrawCalls"], 9);
}

TEST_F(DriverSessionTest, InspectShowsInactiveObjectsWithTheirFields) {
  DriverSession session = MakeSession();
  const json reply = session.Handle("inspect Canvas/Hidden");
  ASSERT_TRUE(reply["ok"].get<bool>()) << reply.dump();
  EXPECT_FALSE(reply["activeSelf"].get<bool>());
  EXPECT_EQ(reply["path"], "Canvas/Hidden");
  ASSERT_EQ(reply["components"].size(), 1u);
  EXPECT_EQ(reply["components"][0]["type"], "DriverTestGauge");
  EXPECT_EQ(reply["components"][0]["fields"]["level"], 3);
  EXPECT_EQ(reply["components"][0]["fields"]["label"], "气");

  scene().CreateObject("Main  Camera");
  // Spaces around the path are dropped, but the two inside the name have to survive, so the
  // request cannot simply be split into words and joined again.
  EXPECT_EQ(session.Handle("find   Main  Camera ")["name"], "Main  Camera");

  const json found = session.Handle("find Canvas");
  // Children are listed by name in sibling order, with the inactive one included.
  EXPECT_EQ(found["children"], json::array({"StartBtn", "Hidden"}));
}

TEST_F(DriverSessionTest, LogGivesTheLinesSinceTheLastCall) {
  DriverSession session = MakeSession();
  log::Info("第一行");
  log::Warning("second line");
  json reply = session.Handle("log");
  ASSERT_EQ(reply["lines"].size(), 2u);
  EXPECT_EQ(reply["lines"][0]["text"], "第一行");
  EXPECT_EQ(reply["lines"][1]["level"], log::LevelName(LogLevel::Warning));
  // The first call used up both lines, and nothing was logged in between, so the second gives an
  // empty list and not an error.
  EXPECT_TRUE(session.Handle("log")["lines"].empty());
}

TEST_F(DriverSessionTest, SeedMakesRandomNumbersRepeat) {
  DriverSession session = MakeSession();
  ASSERT_TRUE(session.Handle("seed 77")["ok"].get<bool>());
  const int first = Random::Range(0, 1000000);
  // Seeding again restarts the sequence, so the first draw after it equals the first draw before.
  session.Handle("seed 77");
  EXPECT_EQ(Random::Range(0, 1000000), first);
}

TEST_F(DriverSessionTest, LoopAnnouncesReadinessAndStopsReadingAtQuit) {
  DriverSession session = MakeSession();
  // The second line ends in a carriage return, as text from Windows does, and it must not show up
  // in the reported command name. The request after quit would run 100 frames if the loop read on.
  std::istringstream in("step frames 2\nbogus\r\nquit\nstep frames 100\n");
  std::ostringstream out;
  EXPECT_EQ(RunDriverLoop(session, in, out, json{{"version", "test"}}), 0);
  std::istringstream replies(out.str());
  std::vector<json> lines;
  for (std::string line; std::getline(replies, line);) lines.push_back(json::parse(line));
  // One line announces readiness before any request is read, and three more answer the step, the
  // unknown command and quit. An error reply does not end the loop.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(lines[0]["ready"].get<bool>());
  EXPECT_EQ(lines[0]["version"], "test");
  EXPECT_TRUE(lines[1]["ok"].get<bool>());
  EXPECT_EQ(lines[2]["error"], "unknown command 'bogus'");
  EXPECT_TRUE(lines[3]["quit"].get<bool>());
  EXPECT_LT(engine.time().frameCount, 100);
}

}  // namespace
}  // namespace qf

/*
 * Opens the platform with its null, offscreen and window backends and checks size, GL context,
 * close handlers, events and the error text. The tests reach the Platform through the engine's
 * services, open it with small options and use StepFrames to run its event pump. The offscreen
 * tests need a working GL driver, and the window test changes an environment variable for the
 * length of one call.
 */
#include <cstdlib>

#include <SDL.h>

#include "engine/platform/Platform.h"
#include "tests/engine_platform/GlDrivers.h"
#include "tests/support/EngineFixture.h"

namespace qf {
namespace {

class PlatformTest : public test::EngineFixture {
 protected:
  // Runs before each test opens a context, so the drivers are already held when that context is
  // closed.
  void SetUp() override { test::KeepGlDriversLoaded(); }
};

WindowOptions Options(PlatformBackend backend, int width = 160, int height = 120) {
  WindowOptions o;
  o.backend = backend;
  o.width = width;
  o.height = height;
  return o;
}

TEST_F(PlatformTest, NullBackendRunsWithoutGlAndKeepsItsSize) {
  Platform& p = engine.Service<Platform>();
  ASSERT_TRUE(p.Open(Options(PlatformBackend::Null, 320, 200)));
  EXPECT_FALSE(p.hasGl());
  EXPECT_EQ(p.drawableWidth(), 320);
  EXPECT_EQ(p.drawableHeight(), 200);
  p.Resize(640, 360);
  EXPECT_EQ(p.drawableWidth(), 640);
  StepFrames(3);  // the pump has nothing to read and must not touch SDL
  EXPECT_FALSE(p.quitRequested());
}

TEST_F(PlatformTest, OffscreenBackendGivesAGlContextOfTheAskedSize) {
  Platform& p = engine.Service<Platform>();
  ASSERT_TRUE(p.Open(Options(PlatformBackend::Offscreen))) << "offscreen OpenGL (EGL on Mesa) is needed: " << p.error();
  EXPECT_TRUE(p.hasGl());
  EXPECT_EQ(p.drawableWidth(), 160);
  EXPECT_EQ(p.drawableHeight(), 120);
  // Looks only for a dot, as in a version number, because the rest of the text depends on the
  // driver.
  EXPECT_NE(p.GlDescription().find('.'), std::string::npos) << p.GlDescription();
  p.Close();
  EXPECT_FALSE(p.hasGl());
}

TEST_F(PlatformTest, CloseHandlersRunWhileTheContextStillExists) {
  Platform& p = engine.Service<Platform>();
  ASSERT_TRUE(p.Open(Options(PlatformBackend::Offscreen))) << p.error();
  bool sawContext = false;
  int calls = 0;
  // The handler refers to locals of this test by reference, so it must be removed before the test
  // ends; the engine belongs to the fixture and outlives them.
  const int id = p.AddCloseHandler([&] {
    ++calls;
    // SDL returns null when no context is current, so this is true only if the handler runs before
    // the context is torn down.
    sawContext = SDL_GL_GetCurrentContext() != nullptr;
  });
  p.Close();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(sawContext);
  p.RemoveCloseHandler(id);
  ASSERT_TRUE(p.Open(Options(PlatformBackend::Offscreen))) << p.error();
  p.Close();
  // The second close must leave the count at 1, as the handler has been removed.
  EXPECT_EQ(calls, 1);
}

TEST_F(PlatformTest, QuitEventsAreSeenByThePumpAndPassedToHandlers) {
  Platform& p = engine.Service<Platform>();
  ASSERT_TRUE(p.Open(Options(PlatformBackend::Offscreen))) << p.error();
  std::vector<Uint32> seen;
  p.AddEventHandler([&](const SDL_Event& e) { seen.push_back(e.type); });
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // SDL copies the event into its queue; it is noticed only when the next frame pumps.
  SDL_PushEvent(&quit);
  StepFrames(1);
  EXPECT_TRUE(p.quitRequested());
  // Searches the list and does not compare all of it, since other events may arrive in the same
  // frame.
  EXPECT_NE(std::find(seen.begin(), seen.end(), static_cast<Uint32>(SDL_QUIT)), seen.end());
}

TEST_F(PlatformTest, NoVideoDriverIsAClearErrorNotACrash) {
  // A window with a video driver that does not exist stands for a machine with no display.
  const char* saved = std::getenv("SDL_VIDEODRIVER");
  // Copied because the setenv below may invalidate the pointer that getenv returned.
  const std::string previous = saved ? saved : "";
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  Platform& p = engine.Service<Platform>();
  const bool opened = p.Open(Options(PlatformBackend::Window));
  // Restored before the checks, so that later tests find the environment as it was. A variable
  // that was not set is removed again, not left empty.
  if (saved) {
    setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
  } else {
    unsetenv("SDL_VIDEODRIVER");
  }
  EXPECT_FALSE(opened);
  EXPECT_FALSE(p.hasGl());
  EXPECT_NE(p.error().find("no display"), std::string::npos) << p.error();
}

}  // namespace
}  // namespace qf

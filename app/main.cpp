// qingfeng: the game's executable.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <SDL.h>

#include "app/AppOptions.h"
#include "app/AutoPlayer.h"
#include "app/AutoplayRun.h"
#include "app/Demo.h"
#include "app/DriverMode.h"
#include "app/FaultInjection.h"
#include "app/FrameGuard.h"
#include "app/GameScene.h"
#include "app/LandView.h"
#include "app/LevelDriver.h"
#include "app/MapEditor.h"
#include "app/Registration.h"
#include "app/ReplayFile.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/ReplayRun.h"
#include "app/ReplaySaveFiles.h"
#include "app/RunSummary.h"
#include "app/StartupChecks.h"
#include "app/StopSignals.h"
#include "app/TestScene.h"
#include "app/TitleRecovery.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/DataFolder.h"
#include "engine/resources/ResourceStore.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextService.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GM.h"
#include "game/core/GMStorage.h"
#include "game/statehash/StateHash.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowGallery.h"

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

// Ends a run that a signal stopped: says so and gives the signal's exit code.
int StoppedBySignal(qf::Engine& engine) {
  const int signal = app::StopSignal();
  qf::log::Infof("stopped by {} after {} frames", app::StopSignalName(signal), engine.time().frameCount);
  return app::StopExitCode(signal);
}

// Fixed frame times until the frame or game-time limit (one frame without either), a signal, or
// for ever. 1 when a frame failed on the way (the game went back to the title and ran on).
int RunHeadless(qf::Engine& engine, app::FrameGuard& guard, const app::AppOptions& options) {
  const qf::TimeState& t = engine.time();
  long long frames = options.frames;
  if (frames < 0 && options.seconds < 0) frames = 1;
  // Game time that stands still cannot end the run: then the seconds count as real frames.
  if (options.seconds >= 0 && t.timeScale <= 0.0f)
    frames = static_cast<long long>(options.seconds / kHeadlessFrame + 0.5f);
  const bool byTime = options.seconds >= 0 && frames < 0;
  const double end = t.time + options.seconds - 1e-6;
  for (long long i = 0; byTime ? t.time < end : i < frames; ++i) {
    if (app::StopSignal()) return StoppedBySignal(engine);
    guard.Step(kHeadlessFrame);
  }
  qf::log::Infof("headless run ended after {} frames, {:.2f} s of game time", t.frameCount, t.time);
  return guard.failedFrames() > 0 ? 1 : 0;
}

// Renders frames offscreen with the fixed frame time and writes the last one.
int RunScreenshot(qf::Engine& engine, app::FrameGuard& guard, const app::AppOptions& options) {
  const int frames = options.frames > 0 ? options.frames : 60;
  for (int i = 0; i < frames; ++i) {
    if (app::StopSignal()) return StoppedBySignal(engine);
    guard.Step(kHeadlessFrame);
  }
  qf::Renderer& renderer = engine.Service<qf::Renderer>();
  if (!renderer.SaveScreenshot(options.screenshot)) return 1;
  const qf::FrameStats& s = renderer.stats();
  qf::log::Infof("wrote {} after {} frames ({} draw calls, {} triangles, {:.2f} ms drawing the last frame)",
                 options.screenshot, frames, s.drawCalls, s.triangles, s.renderMs);
  return 0;
}

// The window's loop: real frame times (a long stall advances the game by at most the engine's
// maximum step), until the window closes, a signal, or the frame or time limit is reached.
int RunWindow(qf::Engine& engine, app::FrameGuard& guard, qf::Platform& platform, qf::Input& input,
              const app::AppOptions& options) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!platform.quitRequested()) {
    if (app::StopSignal()) return StoppedBySignal(engine);
    if (options.frames >= 0 && engine.time().frameCount >= options.frames) break;
    if (options.seconds >= 0 && engine.time().time >= options.seconds) break;
    input.SetScreenSize(platform.drawableWidth(), platform.drawableHeight(), platform.pixelScale());
    const auto now = Clock::now();
    const float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    guard.Step(dt);
    if (!platform.vsync()) SDL_Delay(1);  // do not spin when nothing holds the frame rate back
  }
  return 0;
}

qf::DriverHooks MakeDriverHooks(qf::Input& input, qf::Renderer& renderer, qf::Platform& platform) {
  qf::DriverHooks hooks;
  // Windows live under the window manager's node, the other controls under the UI root.
  hooks.controlRoots = {"Canvas/UIManager", "Canvas"};
  hooks.touch = [&input](int finger, qf::DriverTouchPhase phase, qf::Vec2 position) {
    switch (phase) {
      case qf::DriverTouchPhase::Down:
        input.InjectTouchDown(finger, position);
        break;
      case qf::DriverTouchPhase::Move:
        input.InjectTouchMove(finger, position);
        break;
      case qf::DriverTouchPhase::Up:
        input.InjectTouchUp(finger, position);
        break;
    }
  };
  // Controls are operated where a finger would touch them, through the UI's own event system.
  hooks.controlCentre = [](qf::GameObject& control) -> std::optional<qf::Vec2> {
    if (!control.GetComponent<qf::RectTransform>()) return std::nullopt;
    return qf::UiSystem::ClickPoint(control);
  };
  hooks.interactable = [](qf::GameObject& control) {
    qf::UiSystem* ui = qf::UiSystem::Find();
    if (!ui) return false;
    if (const auto* selectable = control.GetComponent<qf::Selectable>(); selectable && !selectable->IsInteractable())
      return false;
    ui->Layout();
    return ui->IsReachable(control);
  };
  // The window manager's children are the open windows, in drawing order.
  hooks.windows = []() -> nlohmann::json { return game::OpenWindowNames(); };
  hooks.key = [&input](const std::string& name, bool down) {
    const qf::Key key = qf::Input::KeyFromName(name);
    if (key == SDL_SCANCODE_UNKNOWN) return false;
    input.InjectKey(key, down);
    return true;
  };
  hooks.padButton = [&input](const std::string& name, bool down) {
    const qf::PadButton button = qf::Input::PadButtonFromName(name);
    if (button == SDL_CONTROLLER_BUTTON_INVALID) return false;
    input.InjectPadButton(button, down);
    return true;
  };
  // Headless runs draw nothing, so that stepping stays fast: a screenshot opens an offscreen
  // context for the one frame it draws and goes back to the null backend.
  hooks.screenshot = [&renderer, &platform](const std::string& file) -> std::optional<std::string> {
    const bool borrowed = !platform.hasGl();
    if (borrowed) {
      qf::WindowOptions offscreen;
      offscreen.backend = qf::PlatformBackend::Offscreen;
      offscreen.width = platform.width() > 0 ? platform.width() : offscreen.width;
      offscreen.height = platform.height() > 0 ? platform.height() : offscreen.height;
      if (!platform.Open(offscreen)) {
        const std::string error = platform.error();
        qf::WindowOptions null;
        null.backend = qf::PlatformBackend::Null;
        platform.Open(null);
        return "no offscreen OpenGL for screenshots: " + error;
      }
    }
    // Outside the frame loop the UI's list is made here, as its render phase would. The world's
    // floating texts are laid out while the frame is drawn, after that list: a glyph of theirs
    // that grows the atlas moves the glyphs the list points at, so the frame is drawn once more
    // from a list built afresh.
    const qf::GlyphAtlas* atlas = qf::Engine::Current().Service<qf::TextService>().atlas();
    for (int pass = 0; pass < 2; ++pass) {
      const std::uint64_t generation = atlas ? atlas->generation() : 0;
      if (qf::UiSystem* ui = qf::UiSystem::Find()) ui->BuildDrawList();
      renderer.RenderNow();
      if (!atlas || atlas->generation() == generation) break;
    }
    const bool saved = renderer.SaveScreenshot(file);
    if (borrowed) {
      qf::WindowOptions null;
      null.backend = qf::PlatformBackend::Null;
      null.width = platform.width();
      null.height = platform.height();
      platform.Open(null);
    }
    if (!saved) return "cannot write " + file;
    return std::nullopt;
  };
  hooks.frameStats = [&renderer] {
    const qf::FrameStats& s = renderer.stats();
    return nlohmann::json{{"frames", s.frames},
                          {"drawCalls", s.drawCalls},
                          {"uiDrawCalls", s.uiDrawCalls},
                          {"uiQuads", s.uiQuads},
                          {"triangles", s.triangles},
                          {"culled", s.culled},
                          {"shadowDrawCalls", s.shadowDrawCalls}};
  };
  return hooks;
}

app::FrameRecovery RecoveryFor(const app::AppOptions& options) {
  // Only the game scene has a title to go back to; in the others every frame error is fatal.
  if (options.testScene || options.demo || options.landView >= 0 || options.mapEditor >= 0) return {};
  return app::GameSceneRecovery();
}

// The driver's `hash [verbose]`: the state hash of the game now, and with `verbose` its parts
// with their values.
nlohmann::json HashRequest(qf::Engine& engine, const std::string& rest) {
  if (!rest.empty() && rest != "verbose") return {{"ok", false}, {"error", "usage: hash [verbose]"}};
  nlohmann::json reply = game::StateHashJson(game::ComputeStateHash(engine), rest == "verbose", rest == "verbose");
  reply["ok"] = true;
  reply["frame"] = engine.time().frameCount;
  return reply;
}

// `replay` (when playing one back) carries the seed, the mode and the data folder in `options`.
int Run(const app::AppOptions& options, const app::Replay* replay) {
  qf::LogLevel level = qf::LogLevel::Info;
  qf::log::ParseLevel(options.logLevel, level);
  qf::log::SetPrintLevel(level);
  if (!options.dataDir.empty()) qf::SetDataFolder(options.dataDir);
  if (!options.resources.empty()) qf::ResourceStore::Instance().SetRoot(options.resources);
  if (options.seed) qf::Random::InitState(*options.seed);
  const std::uint32_t seed = options.seed.value_or(qf::Random::kDefaultSeed);

  // Standard output belongs to the driver's replies when it runs, and to the summary of a replay or
  // of the built-in player's run.
  const bool summarised = replay || (options.autoplay && !options.testScene);
  std::FILE* banner = options.driver || summarised ? stderr : stdout;
  std::fprintf(banner, "qingfeng %s\n", QF_VERSION);
  std::fprintf(banner, "data folder: %s\n", qf::DataFolder().string().c_str());
  std::fprintf(banner, "resources: %s\n", qf::ResourceStore::Instance().root().string().c_str());
  std::fflush(banner);

  if (options.autoplay && !options.testScene && options.level >= 0) {
    qf::log::Error("--autoplay plays a whole run from the title, not a level started with --level");
    return 2;
  }
  app::CheckResources(options);
  app::InstallStopSignals();

  // Runs nobody listens to (headless, the driver, pictures drawn offscreen) open no sound device at
  // all: no probing of sound cards, no mixing thread to wait for at exit. Clips still start, run
  // and end on the null device.
  if (options.headless || options.driver || options.gallery || !options.screenshot.empty())
    setenv("QINGFENG_NO_SOUND", "1", 1);
  app::RegisterAllComponents();

  qf::Engine engine;
  qf::Platform& platform = engine.Service<qf::Platform>();
  qf::Input::ConfigureSdlHints();
  qf::Input& input = engine.Service<qf::Input>();
  qf::Renderer& renderer = engine.Service<qf::Renderer>();
  // A replay is played by what it recorded: the devices (a person at the window) are not heard.
  if (!replay) platform.AddEventHandler([&input](const SDL_Event& e) { input.ProcessEvent(e); });
  app::FrameGuard guard(engine, RecoveryFor(options));
  std::unique_ptr<app::ReplayRecorder> recorder;

  std::unique_ptr<qf::DriverSession> driver;
  std::optional<std::string> fatal;  // a fatal error met by a driver request
  if (options.driver) {
    qf::DriverHooks hooks = MakeDriverHooks(input, renderer, platform);
    hooks.stepFrame = [&guard, &fatal](float frameSeconds) {
      try {
        if (std::optional<std::string> error = guard.Step(frameSeconds)) throw std::runtime_error(*error);
      } catch (const app::FatalError& e) {
        fatal = e.what();
        throw;
      }
    };
    hooks.stopRequested = [&fatal] { return app::StopSignal() != 0 || fatal.has_value(); };
    hooks.requests["fault"] = [&engine, &recorder](const std::string& rest) {
      nlohmann::json reply = app::ArmFault(engine, rest);
      if (recorder) recorder->FaultArmed(rest);
      return reply;
    };
    hooks.requests["hash"] = [&engine](const std::string& rest) { return HashRequest(engine, rest); };
    hooks.reseeded = [&recorder](std::uint32_t newSeed) {
      if (recorder) recorder->Reseeded(newSeed);
    };
    if (!options.testScene && !options.demo && !options.gallery && options.landView < 0 && options.mapEditor < 0) {
      app::AddLevelRequests(hooks, engine);
      // A direct level start, the hit tool, placing a character and warp change the game without
      // input events, so a replay could not repeat them: a recorded session refuses them.
      if (!options.record.empty()) {
        for (const char* request : {"level", "hit", "place", "warp"}) {
          hooks.requests[request] = [request](const std::string&) {
            return nlohmann::json{
                {"ok", false},
                {"error", std::string("'") + request + "' cannot be recorded: it is not a player's input"}};
          };
        }
      }
    }
    driver = std::make_unique<qf::DriverSession>(engine, std::move(hooks), kHeadlessFrame);
  }
  // Temporaries of earlier runs go, and a folder that cannot be written is said once.
  game::GMStorage::CheckDataFolder();
  // --gallery and --screenshot draw offscreen; --headless (and the driver) draw nothing; otherwise a window.
  qf::WindowOptions window;
  if (options.gallery) {
    // The windows are laid out for the 1920 x 1080 reference screen.
    window.backend = qf::PlatformBackend::Offscreen;
    window.width = 1920;
    window.height = 1080;
  } else if (!options.screenshot.empty()) {
    window.backend = qf::PlatformBackend::Offscreen;
  } else if (options.headless || options.driver) {
    window.backend = qf::PlatformBackend::Null;
  }
  if (!platform.Open(window)) {
    qf::log::Error(platform.error());
    return 2;
  }
  if (platform.hasGl()) qf::log::Infof("OpenGL {}", platform.GlDescription());
  if (replay) {
    input.SetScreenSize(replay->header.screenWidth, replay->header.screenHeight, replay->header.pixelsPerPoint);
  } else {
    input.SetScreenSize(platform.drawableWidth(), platform.drawableHeight(), platform.pixelScale());
  }
  // Headless, the built-in player spars on the sparring ground; in a window a person does (or the
  // built-in player with --autoplay); the driver plays for itself; in a replay the recording does.
  const bool demoInput = options.testScene && !replay && (options.autoplay || (options.headless && !options.driver));
  if (!options.record.empty()) {
    app::ReplayHeader header;
    header.game = QF_VERSION;
    header.seed = seed;
    header.frameSeconds = kHeadlessFrame;
    header.testScene = options.testScene;
    header.demoInput = demoInput;
    header.checkpointFrames = options.checkpointFrames;
    header.screenWidth = input.screenWidth();
    header.screenHeight = input.screenHeight();
    header.pixelsPerPoint = platform.pixelScale() > 0.0f ? platform.pixelScale() : 1.0f;
    header.saveFiles = app::SnapshotSaveFiles(qf::DataFolder());
    recorder = std::make_unique<app::ReplayRecorder>(engine, input, options.record, header);
    guard.AddObserver(*recorder);
  }

  if (options.gallery) return game::RunWindowGallery(engine, options.screenshotDir);
  if (options.testScene) {
    app::TestSceneOptions sparring;
    sparring.demoInput = demoInput;
    app::BuildTestScene(engine, sparring);
  } else if (options.mapEditor >= 0) {
    if (!app::BuildMapEditor(engine, options.mapEditor)) return 1;
  } else if (options.landView >= 0) {
    if (!app::BuildLandView(engine, options.landView,
                            options.view == "above" ? app::LandViewKind::above : app::LandViewKind::eye))
      return 1;
  } else if (options.demo) {
    app::BuildDemoScene(engine);
  } else {
    app::GameSceneOptions scene;
    if (options.level >= 0) scene.directLevel = game::DirectLevel{options.level, options.wins, options.load};
    app::AssembleGameScene(engine, scene);
  }

  // The game scene and the sparring ground have a game manager, whose checkpoints the recording
  // and the replay take.
  if (recorder) recorder->ListenToCheckpoints(game::GM::Instance()->providers);
  if (replay) {
    app::ReplayPlayer player(engine, input, *replay,
                             [&engine](const std::string& text) { app::ArmFault(engine, text); });
    player.ListenToCheckpoints(game::GM::Instance()->providers);
    app::RunTally tally(engine);
    guard.AddObserver(player);
    guard.AddObserver(tally);
    return app::RunReplayLoop(engine, guard, platform, player, tally, seed, !options.headless);
  }

  // The built-in player of whole runs plays along with the driver's frames, or runs its own loop.
  std::unique_ptr<app::AutoPlayer> autoplayer;
  std::unique_ptr<app::RunTally> tally;
  if (options.autoplay && !options.testScene) {
    app::AutoplaySettings settings;
    settings.levels = options.autoplayLevels;
    settings.skill = options.autoplaySkill;
    settings.seed = seed;
    autoplayer = std::make_unique<app::AutoPlayer>(engine, input, settings);
    tally = std::make_unique<app::RunTally>(engine);
    guard.AddObserver(*autoplayer);
    guard.AddObserver(*tally);
  }
  if (driver) {
    const int code = app::RunDriverMode(*driver);
    if (fatal) throw app::FatalError(*fatal);
    if (app::StopSignal()) return StoppedBySignal(engine);
    return code;
  }
  if (!options.screenshot.empty()) return RunScreenshot(engine, guard, options);
  if (autoplayer) return app::RunAutoplayLoop(engine, guard, platform, input, *autoplayer, *tally, seed, options);
  if (options.headless) return RunHeadless(engine, guard, options);
  return RunWindow(engine, guard, platform, input, options);
}

// `--replay FILE`: the file is read and checked whole before anything runs; the run takes its
// seed and mode from it and its save files in a data folder of its own, removed afterwards. A file
// that cannot be replayed ends the run with its reason, on standard error and in the summary line.
int ReplayFile(const app::AppOptions& given) {
  app::Replay replay;
  try {
    replay = app::ReadReplay(given.replay);
  } catch (const app::ReplayFormatError& e) {
    std::fprintf(stderr, "qingfeng: %s\n", e.what());
    app::RunSummary summary;
    summary.error = e.what();
    std::fprintf(stdout, "%s\n", app::RunSummaryLine(summary).c_str());
    return 2;
  }
  const app::ReplayDataFolder folder(replay.header.saveFiles);
  app::AppOptions options = given;
  options.seed = replay.header.seed;
  options.testScene = replay.header.testScene;
  options.headless = !given.window;
  options.dataDir = folder.path().string();
  return Run(options, &replay);
}

}  // namespace

int main(int argc, char** argv) {
  app::AppOptions options;
  if (std::optional<int> exit = app::ParseOptions(argc, argv, options)) return *exit;
  // The top of the error boundary (app/FrameGuard.h): a fault at start-up or a fatal one in a
  // frame ends the run with one line and exit code 2, never with an abort.
  try {
    if (!options.replay.empty()) return ReplayFile(options);
    return Run(options, nullptr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qingfeng: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "qingfeng: stopped by an exception that is not a std::exception\n");
  }
  return 2;
}

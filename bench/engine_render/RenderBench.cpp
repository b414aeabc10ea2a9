// Frame times drawn offscreen (SDL offscreen driver, EGL on Mesa): the demo scene at 1280 x 720,
// and a UI of 200 widgets over an empty scene. Each iteration steps one frame and waits for the
// GPU to finish it, so the time is the whole frame's.

#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "app/Demo.h"
#include "engine/anim/AnimRegistration.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

namespace {

// Holds the engine and two of its services for one benchmark. The pointers are null until Open
// fills them, so Report needs an Open that returned true.
struct OffscreenEngine {
  qf::Engine engine;
  qf::Platform* platform = nullptr;
  qf::Renderer* renderer = nullptr;

  bool Open(benchmark::State& state, int width, int height) {
    // Set before the platform opens, as SDL reads its video driver from the environment when video
    // starts; the last argument, 1, replaces a value already set.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    qf::log::SetPrintLevel(qf::LogLevel::Warning);
    platform = &engine.Service<qf::Platform>();
    qf::WindowOptions options;
    options.backend = qf::PlatformBackend::Offscreen;
    options.width = width;
    options.height = height;
    // On failure the benchmark is marked as skipped and false comes back; the caller must then
    // return at once, since renderer is still null.
    if (!platform->Open(options)) {
      state.SkipWithError(("no offscreen OpenGL: " + platform->error()).c_str());
      return false;
    }
    qf::Input& input = engine.Service<qf::Input>();
    input.SetScreenSize(width, height);
    renderer = &engine.Service<qf::Renderer>();
    return true;
  }

  void Frame() {
    engine.Step(1.0f / 60.0f);
    // OpenGL queues its commands, so without this wait the timing could end while the GPU is still
    // drawing, and the cost would slip into a later frame.
    glFinish();
  }

  // Read once after the timed loop: the counters show what the renderer's statistics hold then,
  // not a mean over the iterations.
  void Report(benchmark::State& state) {
    const qf::FrameStats& s = renderer->stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["uiQuads"] = s.uiQuads;
    state.counters["textureUploads"] = s.textureUploads;
  }
};

void BM_DemoSceneFrame(benchmark::State& state) {
  qf::RegisterUiComponents(qf::ComponentRegistry::Instance());
  qf::RegisterAnimComponents(qf::ComponentRegistry::Instance());
  OffscreenEngine e;
  if (!e.Open(state, 1280, 720)) return;
  app::DemoOptions options;
  // Argument 0 times the scene without the UI, 1 with it; comparing the two results gives the UI's
  // share.
  options.ui = state.range(0) != 0;
  app::BuildDemoScene(e.engine, options);
  for (int i = 0; i < 10; ++i) e.Frame();  // past the first uploads
  for (auto _ : state) e.Frame();
  e.Report(state);
}
BENCHMARK(BM_DemoSceneFrame)->Arg(0)->Arg(1)->ArgName("ui")->Unit(benchmark::kMillisecond);

// 200 widgets: 100 buttons with a label in a grid (an image and a text each).
void BM_Ui200WidgetsFrame(benchmark::State& state) {
  OffscreenEngine e;
  if (!e.Open(state, 1280, 720)) return;
  qf::Scene& scene = e.engine.scene();
  qf::GameObject* cameraObject = scene.CreateObject("Camera");
  cameraObject->AddComponent<qf::Camera>();
  qf::GameObject* canvas = scene.CreateObject("Canvas");
  qf::RectOf(*canvas);
  canvas->AddComponent<qf::Canvas>();
  qf::GameObject* grid = scene.CreateObject("Grid", &canvas->transform());
  qf::RectTransform& gridRect = qf::RectOf(*grid);
  // Anchors from 0 to 1 with a size delta of 0 stretch the grid over its whole parent; the labels
  // below fill their buttons the same way.
  gridRect.SetAnchors(qf::Vec2(0.0f), qf::Vec2(1.0f));
  gridRect.SetSizeDelta(qf::Vec2(0.0f));
  auto* layout = grid->AddComponent<qf::GridLayoutGroup>();
  layout->cellSize = qf::Vec2(180.0f, 90.0f);
  layout->spacing = qf::Vec2(10.0f);
  for (int i = 0; i < 100; ++i) {
    qf::GameObject* b = scene.CreateObject("Button " + std::to_string(i), &grid->transform());
    qf::RectOf(*b);
    b->AddComponent<qf::Image>()->color = qf::Vec4(0.118f, 0.106f, 0.094f, 1.0f);
    b->AddComponent<qf::Button>();
    qf::GameObject* label = scene.CreateObject("Label", &b->transform());
    qf::RectTransform& r = qf::RectOf(*label);
    r.SetAnchors(qf::Vec2(0.0f), qf::Vec2(1.0f));
    r.SetSizeDelta(qf::Vec2(0.0f));
    auto* text = label->AddComponent<qf::Text>();
    text->SetText("第" + std::to_string(i) + "关");
    text->alignment = qf::TextAnchor::MiddleCenter;
  }
  // The renderer is given the list's address once, before the first frame, so the list object must
  // stay in place while frames are drawn. Nothing else here connects the widgets to the renderer.
  e.renderer->SetUiDrawList(&e.engine.Service<qf::UiSystem>().drawList());
  for (int i = 0; i < 5; ++i) e.Frame();
  for (auto _ : state) e.Frame();
  e.Report(state);
}
BENCHMARK(BM_Ui200WidgetsFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

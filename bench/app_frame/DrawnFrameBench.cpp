// The training ground drawn offscreen at 1280 x 720 (SDL offscreen driver, EGL on Mesa), every
// fighter in view: the frame's draw calls (shadow pass, scene and UI) and its time. Each
// iteration steps one frame and waits for the GPU, so the time is the whole frame's. With
// QF_BENCH_SCREENSHOT=folder the last frame of each run is written there, to look at.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "bench/app_frame/TrainingGround.h"

namespace {

void BM_DrawnFrame(benchmark::State& state) {
  app::bench::TrainingGround ground;
  if (!ground.Open(state, static_cast<int>(state.range(0)), qf::PlatformBackend::Offscreen)) return;
  ground.WarmUp();
  for (auto _ : state) {
    ground.engine.Step(app::bench::kFrame);
    glFinish();
  }
  ground.Report(state);
  if (const char* folder = std::getenv("QF_BENCH_SCREENSHOT"))
    ground.engine.Service<qf::Renderer>().SaveScreenshot(
        std::filesystem::path(folder) / ("training-ground-" + std::to_string(state.range(0)) + ".png"));
  const qf::FrameStats& s = ground.engine.Service<qf::Renderer>().stats();
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["shadowDrawCalls"] = s.shadowDrawCalls;
  state.counters["uiDrawCalls"] = s.uiDrawCalls;
  state.counters["triangles"] = s.triangles;
  state.counters["culled"] = s.culled;
  state.counters["uiQuads"] = s.uiQuads;
}
BENCHMARK(BM_DrawnFrame)->Arg(2)->Arg(60)->ArgName("fighters")->Unit(benchmark::kMillisecond);

}  // namespace

// UI frame cost on the CPU: layout and draw-list building for a screen of 200 widgets (100 images,
// 100 labels) showing 2,000 CJK glyphs.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/text/TextService.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace qf {
namespace {

constexpr int kLabels = 100;
constexpr int kCharsPerLabel = 20;

// Labels of 20 common characters each, taken from a run of the unified ideographs.
std::string Label(int index, int variant) {
  std::u32string s;
  for (int i = 0; i < kCharsPerLabel; ++i)
    s.push_back(static_cast<char32_t>(0x4E00 + (index * 7 + i * 13 + variant * 3) % 600));
  return EncodeUtf8(s);
}

struct Screen {
  Engine engine;
  std::vector<Text*> labels;

  Screen() {
    log::SetPrinting(false);
    engine.Service<Input>().SetScreenSize(1920, 1080);
    GameObject* canvas = engine.scene().CreateObject("Canvas");
    RectOf(*canvas);
    canvas->AddComponent<Canvas>();
    GameObject* grid = engine.scene().CreateObject("Grid", &canvas->transform());
    RectOf(*grid).SetAnchors(Vec2(0.0f), Vec2(1.0f));
    RectOf(*grid).SetSizeDelta(Vec2(0.0f));
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = Vec2(180.0f, 100.0f);
    layout->spacing = Vec2(8.0f);
    for (int i = 0; i < kLabels; ++i) {
      // Each cell: an image button with a label child.
      GameObject* cell = engine.scene().CreateObject("Cell", &grid->transform());
      RectOf(*cell);
      cell->AddComponent<Image>()->color = Vec4(0.2f, 0.2f, 0.3f, 0.8f);
      cell->AddComponent<Button>();
      GameObject* label = engine.scene().CreateObject("Label", &cell->transform());
      RectOf(*label).SetAnchors(Vec2(0.0f), Vec2(1.0f));
      RectOf(*label).SetSizeDelta(Vec2(-8.0f));
      auto* text = label->AddComponent<Text>();
      text->fontSize = 18;
      text->SetText(Label(i, 0));
      labels.push_back(text);
    }
    engine.Step(1.0f / 60.0f);
    // Warm the atlas with every variant so the timings measure layout, not first rasterisation.
    for (int v = 0; v < 4; ++v) {
      SetTexts(v);
      engine.Service<UiSystem>().BuildDrawList();
    }
  }
  void SetTexts(int variant) {
    for (int i = 0; i < kLabels; ++i) labels[static_cast<size_t>(i)]->SetText(Label(i, variant));
  }
};

// Texts change every frame: every label is laid out again.
void BM_UiFrame_TextsChangeEveryFrame(benchmark::State& state) {
  Screen screen;
  UiSystem& ui = screen.engine.Service<UiSystem>();
  int variant = 0;
  size_t quads = 0;
  for (auto _ : state) {
    screen.SetTexts(variant++ % 4);
    ui.Layout();
    quads = ui.BuildDrawList().quads.size();
    benchmark::DoNotOptimize(quads);
  }
  state.counters["quads"] = static_cast<double>(quads);
  state.counters["glyphs"] = static_cast<double>(quads - kLabels);
}
BENCHMARK(BM_UiFrame_TextsChangeEveryFrame)->Unit(benchmark::kMicrosecond);

// Texts stay the same: their layouts are reused.
void BM_UiFrame_SteadyTexts(benchmark::State& state) {
  Screen screen;
  UiSystem& ui = screen.engine.Service<UiSystem>();
  for (auto _ : state) {
    ui.Layout();
    benchmark::DoNotOptimize(ui.BuildDrawList().quads.size());
  }
}
BENCHMARK(BM_UiFrame_SteadyTexts)->Unit(benchmark::kMicrosecond);

// First sight of 2,000 new glyphs: rasterised into the atlas on demand.
void BM_RasteriseCjkGlyphs(benchmark::State& state) {
  auto font = Font::Load();
  for (auto _ : state) {
    GlyphAtlas atlas(font);
    for (char32_t c = 0x4E00; c < 0x4E00 + 2000; ++c) atlas.Get(c, 24);
    benchmark::DoNotOptimize(atlas.glyphCount());
  }
  state.counters["glyphs"] = 2000;
}
BENCHMARK(BM_RasteriseCjkGlyphs)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace qf
BENCHMARK_MAIN();

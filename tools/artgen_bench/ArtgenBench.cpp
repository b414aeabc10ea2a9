// Time of each painter and of the sound bank, writing into a scratch folder.

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "tools/artgen/ArtContext.h"
#include "tools/artgen/Generator.h"
#include "tools/artgen/SoundBank.h"

namespace {

namespace fs = std::filesystem;
using qf::artgen::ArtContext;

// Owns a folder under the system's temporary path for as long as it lives; the random suffix keeps
// runs side by side from sharing one.
struct Scratch {
  Scratch() : path(fs::temp_directory_path() / ("qf-artgen-bench-" + std::to_string(std::random_device{}()))) {
    fs::create_directories(path);
  }
  ~Scratch() {
    // The error_code overload reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

// The checked-in catalogues, found from the working folder (the source tree or a build folder in it).
fs::path Catalogues() {
  for (fs::path at = fs::current_path(); !at.empty(); at = at.parent_path()) {
    if (fs::exists(at / "data/Json")) return at / "data/Json";
    // The root is its own parent, so without this the search would never end.
    if (at == at.parent_path()) break;
  }
  return "data/Json";
}

// The checked-in land layouts, found the same way.
const std::vector<qf::landgen::Land>& Lands() {
  // The lambda runs on the first call only; later iterations and benchmarks share its result.
  static const std::vector<qf::landgen::Land> lands = [] {
    // Stays relative to the working folder when neither it nor a parent has the file.
    fs::path file = "tools/landgen/Lands.json";
    for (fs::path at = fs::current_path(); !at.empty(); at = at.parent_path()) {
      if (fs::exists(at / file)) {
        file = at / file;
        break;
      }
      if (at == at.parent_path()) break;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return qf::landgen::ReadLands(text.str());
  }();
  return lands;
}

// The glyph painter and the folder are set up once, outside the timed loop. Each iteration gets a
// new sink and empty notes but writes into the same folder.
void RunPainter(benchmark::State& state, const std::function<void(ArtContext&)>& paint) {
  Scratch scratch;
  // front() needs at least one font candidate.
  qf::artgen::GlyphPainter glyphs(qf::artgen::DefaultFontCandidates({}).front());
  for (auto _ : state) {
    qf::artgen::AssetSink sink(scratch.path);
    std::vector<std::string> notes;
    ArtContext context{glyphs, sink, notes};
    paint(context);
    // Makes the compiler treat the byte count as used.
    benchmark::DoNotOptimize(sink.totalBytes());
  }
}

void BM_InterfacePictures(benchmark::State& state) {
  RunPainter(state, qf::artgen::PaintUiPictures);
}
void BM_PropAndSkillIcons(benchmark::State& state) {
  RunPainter(state, [](ArtContext& c) {
    // Catalogues() searches the folders again at each call, so that time is part of the
    // measurement.
    qf::artgen::PaintPropIcons(c, Catalogues());
    qf::artgen::PaintSkillIcons(c, Catalogues());
  });
}
void BM_Portraits(benchmark::State& state) {
  RunPainter(state, qf::artgen::PaintPortraits);
}
void BM_MapPlates(benchmark::State& state) {
  RunPainter(state, [](ArtContext& c) { qf::artgen::PaintMapPlates(c, Catalogues(), Lands()); });
}
void BM_MiniMapPictures(benchmark::State& state) {
  RunPainter(state, [](ArtContext& c) { qf::artgen::PaintMiniMapPictures(c, Lands()); });
}
void BM_SoundEffects(benchmark::State& state) {
  // Needs only the sink, but goes through RunPainter to be timed the same way.
  RunPainter(state, [](ArtContext& c) { qf::artgen::WriteSoundEffects(c.sink); });
}

BENCHMARK(BM_InterfacePictures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PropAndSkillIcons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Portraits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapPlates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MiniMapPictures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoundEffects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

#pragma once
// The engine's shared text resources: the game's font and one glyph atlas that the UI and the
// renderer's floating text draw from. An engine service (Engine::Service<TextService>()).

#include <memory>

#include "engine/text/GlyphAtlas.h"

namespace qf {

class Engine;

class TextService {
 public:
  explicit TextService(Engine& engine);

  // Loads the default font on first use; false (an error logged once) when it is missing.
  bool Ready();
  Font* font();
  GlyphAtlas* atlas();

 private:
  void EnsureLoaded();
  bool tried_ = false;
  std::unique_ptr<GlyphAtlas> atlas_;
};

}  // namespace qf

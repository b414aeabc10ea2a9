/*
 * Loads the default font and builds its glyph atlas on the first call to any accessor; later calls
 * share them.
 */
#include "engine/text/TextService.h"

namespace qf {

TextService::TextService(Engine& /*engine*/) {}

void TextService::EnsureLoaded() {
  if (tried_) return;
  // Set before loading, so a failed load is not repeated.
  tried_ = true;
  if (auto font = Font::Load(kDefaultFontPath)) atlas_ = std::make_unique<GlyphAtlas>(std::move(font));
}

bool TextService::Ready() {
  EnsureLoaded();
  return atlas_ != nullptr;
}

Font* TextService::font() {
  EnsureLoaded();
  return atlas_ ? &atlas_->font() : nullptr;
}

GlyphAtlas* TextService::atlas() {
  EnsureLoaded();
  return atlas_.get();
}

}  // namespace qf

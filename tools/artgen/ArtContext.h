#pragma once
// What every painter needs: the brush glyphs, the output folder, and a place for remarks that the
// command prints at the end (for example a catalogue that could not be read).

#include <filesystem>
#include <string>
#include <vector>

#include "tools/artgen/AssetSink.h"
#include "tools/artgen/Canvas.h"
#include "tools/artgen/Glyphs.h"
#include "tools/landgen/LandLayout.h"

namespace qf::artgen {

struct ArtContext {
  GlyphPainter& glyphs;
  AssetSink& sink;
  std::vector<std::string>& notes;

  // Saves the canvas as resourcePath + ".png".
  void Save(const std::string& resourcePath, const Canvas& canvas) {
    sink.Write(resourcePath + ".png", canvas.EncodePng());
  }
};

// The painters, one per picture folder.
void PaintUiPictures(ArtContext& context);
void PaintTestSprite(ArtContext& context);
// Props and skills from the catalogues under catalogueRoot (data/Json/...).
void PaintPropIcons(ArtContext& context, const std::filesystem::path& catalogueRoot);
void PaintSkillIcons(ArtContext& context, const std::filesystem::path& catalogueRoot);
void PaintPortraits(ArtContext& context);
// The backgrounds of the hub's picture stories.
void PaintStoryBackgrounds(ArtContext& context);
// The land plates, and the level-selection picture of each land its map record names.
void PaintMapPlates(ArtContext& context, const std::filesystem::path& catalogueRoot,
                    const std::vector<landgen::Land>& lands);
// The minimap: each land's grid picture, the team marker and the map's frame.
void PaintMiniMapPictures(ArtContext& context, const std::vector<landgen::Land>& lands);

}  // namespace qf::artgen

#pragma once
// One run of the generator: every picture and sound of the game, written under one data folder.
// The output depends only on the catalogue files read, the land layouts and the font, never on
// time or chance.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qf::artgen {

struct GeneratorOptions {
  std::filesystem::path outputRoot;     // the data folder to write into
  std::filesystem::path catalogueRoot;  // where PropConfig.json, SkillConfig.json and Map/ are read
  std::filesystem::path landsFile;      // the land layouts (tools/landgen/Lands.json) the maps are painted from
  std::filesystem::path fontFile;       // empty: the first of DefaultFontCandidates() that exists
};

struct GeneratorReport {
  std::vector<std::string> files;  // written, relative to outputRoot
  std::uintmax_t totalBytes = 0;
  std::vector<std::string> notes;
};

std::vector<std::filesystem::path> DefaultFontCandidates(const GeneratorOptions& options);

// Throws std::runtime_error when the font or the land layouts are missing or a file cannot be
// written, and landgen::LayoutError when the layouts are malformed.
GeneratorReport GenerateAll(const GeneratorOptions& options);

}  // namespace qf::artgen

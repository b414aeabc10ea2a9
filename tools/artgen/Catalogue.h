#pragma once
// Reads the item and skill catalogues (data/Json/PropConfig.json, data/Json/SkillConfig.json) for
// the pictures they name, and decides which colour family an icon belongs to.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/artgen/Colour.h"

namespace qf::artgen {

enum class IconFamily { reward, medicine, weapon, energy };

struct IconEntry {
  std::string sprite;  // picture name, also the prop class name
  std::string name;    // display name; its first character goes on the icon
  std::string hint;    // description and action text, used to choose the family
  int skillKind = -1;  // skills only
};

// The entries of a catalogue file that have a "sprite"; nothing when the file is absent or is
// not a JSON array.
std::optional<std::vector<IconEntry>> ReadIconCatalogue(const std::filesystem::path& file);

// The props the game knows by class name, with a Chinese name each, for when no catalogue exists.
std::vector<IconEntry> DefaultPropEntries();

// Weapons (by their action) first, then energy words over medicine words (an energy pill is a
// pill), rewards over weapons; what is left is medicine.
IconFamily ClassifyIcon(const IconEntry& entry);

Colour FamilyColour(IconFamily family);

// Ring colour of a skill icon by "skillKind" (passive, counterattack, detectattack, initiative).
Colour SkillColour(int skillKind);

}  // namespace qf::artgen

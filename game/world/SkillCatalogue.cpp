/*
 * Parses the skill catalogue into a vector whose index is the skill id, whatever the order of the
 * entries. ReadSkill converts one entry and reports whether it had an id; ParseSkillCatalogue then
 * checks the id, binds the action and moves the skill into its slot. With n entries, distinct ids
 * within 0 to n-1 fill each slot exactly once, so no search for gaps is needed after the loop.
 */
#include "game/world/SkillCatalogue.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

namespace {

constexpr std::string_view kCatalogue = "skill catalogue";

SkillData ReadSkill(const nlohmann::ordered_json& entry, size_t index, bool& hasId) {
  using namespace catalogue_text;
  SkillData skill;
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    const Place place{kCatalogue, index, it.key()};
    const std::string& member = it.key();
    const std::string text = AsText(it.value(), place);
    if (member == "id") {
      skill.id = ToInt(text, place);
      // Presence is recorded apart, since the number alone cannot tell a given id from the
      // default.
      hasId = true;
    } else if (member == "name") {
      skill.name = text;
      // Logs the id read so far, so "id" has to precede "name" in the entry for the two to match.
      qf::log::Info(std::to_string(skill.id) + " " + skill.name);
    } else if (member == "sprite") {
      skill.sprite = std::string(kSkillPicturePrefix) + text;
      qf::log::Info("Sprite: " + skill.sprite);
    } else if (member == "desc") {
      skill.desc = text;
    } else if (member == "price") {
      skill.price = ToInt(text, place);
    } else if (member == "action") {
      skill.actionText = text;
    } else if (member == "skillKind") {
      const int kind = ToInt(text, place);
      if (kind >= 0 && kind <= 3) skill.skillKind = static_cast<SkillKind>(kind);
    } else if (member == "animationName") {
      skill.animationName = text;
    } else if (member == "consumption") {
      skill.consumption = ToInt(text, place);
    }
  }
  return skill;
}

}  // namespace

std::vector<SkillData> ParseSkillCatalogue(std::string_view text, const SkillActionBinder& bindAction) {
  const auto entries = catalogue_text::ParseEntries(kCatalogue, text);
  std::vector<SkillData> skills(entries.size());
  std::vector<bool> filled(entries.size(), false);
  for (size_t i = 0; i < entries.size(); ++i) {
    bool hasId = false;
    SkillData skill = ReadSkill(entries[i], i, hasId);
    const catalogue_text::Place place{kCatalogue, i, "id"};
    if (!hasId) catalogue_text::Fail(place, "every skill needs an id");
    // With 3 entries the ids 0, 1 and 2 pass and 3 fails. The loop body runs only when there is an
    // entry, so size() - 1 in the message cannot wrap.
    if (skill.id < 0 || static_cast<size_t>(skill.id) >= entries.size()) {
      catalogue_text::Fail(place,
                           "id " + std::to_string(skill.id) + " is outside 0.." + std::to_string(entries.size() - 1));
    }
    const auto slot = static_cast<size_t>(skill.id);
    if (filled[slot]) catalogue_text::Fail(place, "id " + std::to_string(skill.id) + " is already in the catalogue");
    // Bound before the move below, while skill still holds its fields.
    if (bindAction) skill.action = bindAction(skill);
    skills[slot] = std::move(skill);
    filled[slot] = true;
  }
  return skills;
}

}  // namespace game

/*
 * Converts award tables and single awards to and from JSON. nlohmann::json finds these functions
 * by argument-dependent lookup, so their names and namespace must stay. Each reader uses the same
 * keys as its writer, so a renamed key has to change in both.
 */
#include "game/world/AwardData.h"

#include <string>

#include <nlohmann/json.hpp>

#include "game/world/JsonRecord.h"

namespace game {

void to_json(nlohmann::json& j, const AwardData& table) {
  j = nlohmann::json{{"AwardID", table.AwardID}, {"AwardIDs", table.AwardIDs}, {"probabilities", table.probabilities},
                     {"counts", table.counts},   {"mixKind", table.mixKind},   {"minKind", table.minKind}};
}

void from_json(const nlohmann::json& j, AwardData& table) {
  json_record::RequireObject(j, "AwardData");
  json_record::ReadMember(j, "AwardID", table.AwardID);
  json_record::ReadMember(j, "AwardIDs", table.AwardIDs);
  json_record::ReadMember(j, "probabilities", table.probabilities);
  json_record::ReadMember(j, "counts", table.counts);
  json_record::ReadMember(j, "mixKind", table.mixKind);
  json_record::ReadMember(j, "minKind", table.minKind);
  // Three empty arrays pass; three ids with three probabilities and two counts throw, with (3, 3,
  // 2) in the message. The check runs after the members are read, so on a throw the caller's table
  // already holds the mismatched arrays.
  if (table.AwardIDs.size() != table.probabilities.size() || table.counts.size() != table.probabilities.size()) {
    throw nlohmann::json::other_error::create(
        501,
        "AwardData " + std::to_string(table.AwardID) + ": AwardIDs, probabilities and counts differ in length (" +
            std::to_string(table.AwardIDs.size()) + ", " + std::to_string(table.probabilities.size()) + ", " +
            std::to_string(table.counts.size()) + ")",
        &j);
  }
}

void to_json(nlohmann::json& j, const AwardInfo& award) {
  j = nlohmann::json{{"id", award.id}, {"count", award.count}};
}

void from_json(const nlohmann::json& j, AwardInfo& award) {
  json_record::RequireObject(j, "AwardInfo");
  json_record::ReadMember(j, "id", award.id);
  json_record::ReadMember(j, "count", award.count);
}

}  // namespace game

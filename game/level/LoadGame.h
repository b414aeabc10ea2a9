#pragma once
// Level loading: the level's character list (GM.CreateLevelCharacterIData) becomes living
// characters under the character root "Enemy", right after the map's obstacle boxes and navigation
// mesh exist.
//
// Each record's template is chosen by its name ("Enemy_" + n and "Boss_" + n the enemy and boss
// templates, the bystanders' names their own templates, anything else the player), placed, named
// after the record and, by its camp:
//  - an enemy gets its kind, team, event, spawn point and statistics by kind and wins
//    (EnemyStatisticsFor), its tree the three decision-weight arrays of its template's set and the
//    game's row, and joins the enemy list (a boss also the boss list, with the label "头目" over
//    its head, and a team's leader its sash); an enemy of an in-level event that takes enemies is
//    handed to that event;
//  - the player gets the profile's numbers and weapon (its effective attack is the profile's attack
//    and the weapon's power) and joins the friendly list;
//  - a bystander is tagged "Neutrality", joins the neutral list and is handed to the event of its
//    kind when that event takes characters;
//  - a friend joins the friendly list.
// Then every enemy knows the friendly characters as its opponents and the player as its tree's
// "TargetEntity", every friend knows the enemies, the battle HUD opens and `LoadGameFinish` is
// broadcast with the player. The camp lists, the boss list, the killed list and the kill count are
// new for the level.
//
// A record naming a template that does not exist, a weight file that does not exist or a template
// without the component its camp needs is a data error: LevelLoadingError (or the resource
// error) fails the level start. A level without a player record is an error too: nothing could be
// fought or won.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/world/LevelCharacterIData.h"

namespace game {

class GM;

class LevelLoadingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The object template a level record's name selects.
std::string CharacterTemplatePath(std::string_view recordName);

void LoadGame(GM& gm, const std::vector<LevelCharacterIData>& characters);

}  // namespace game

#pragma once
// What a death in a level brings (every `killed`, heard by the game manager from GM.Init to
// GM.ResetInit):
//  - an enemy: half the time the player gains 1 inner energy; it leaves the enemy list; merit by
//    its kind (80 ordinary, 160 captain or elite, 240 named character, 300 boss) and a drop from
//    its kind's drop table (bosses and named characters GM.popUpAwardDataArr[0], the others [1]):
//    a drop of a boss or named character is announced first (`dropTreasures`, whose listeners may
//    raise it), then the item notice opens and the item's action runs with its count; a boss
//    leaves the boss list, and when it was the last one the player can no longer be hurt and
//    GM.OnWin follows 1 s later, unless the level has ended by then; the kill is counted
//    (GM.killedEnemyList with its kind, GM.playerKillCount) and its team's count goes down, the
//    team's end announced once (`enemyTeamDead`);
//  - a friend: it leaves the friendly list;
//  - a bystander: its event team's count goes down (`eventCharacterTeamDead` when none is left)
//    and it leaves the neutral list;
//  - anyone else: nothing.
// A kill whose team is not in its team list, or a drop that is not in the prop catalogue, is a
// data error (std::logic_error).

namespace game {

class Character;
class GM;

inline constexpr int kNormalKillMerit = 80;
inline constexpr int kEliteKillMerit = 160;  // elites and captains
inline constexpr int kCharacterKillMerit = 240;
inline constexpr int kBossKillMerit = 300;
// Seconds from the last boss's death to the win.
inline constexpr float kWinDelaySeconds = 1.0f;

void OnKill(GM& gm, Character* character);

}  // namespace game

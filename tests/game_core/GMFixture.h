#pragma once
// A game manager in a scene with the roots a game expects ("Canvas" with "Lifebars", "Enemy") and
// the few resources a game start reads, with values the tests can count on. A window manager that
// records every request stands in for the real one, and awards that bind no action for the level
// module's.

#include <string>

#include "engine/core/GameObject.h"
#include "game/core/GM.h"
#include "game/core/LifebarManager.h"
#include "tests/game_core/CoreFixture.h"
#include "tests/game_core/NoAwards.h"
#include "tests/game_core/RecordingWindows.h"

namespace game::test {

inline constexpr const char* kInitialProfile = R"({
  "name": "侠客", "mixHP": 100.0, "HP": 90.0, "attack": 10, "defense": 2, "weaponsID": 10,
  "winCount": 4, "isIndependent": false, "skillPoints": 7, "ZhenQiMix": 10,
  "ResurgenceChangeCount": 1, "alreadyResurgenceCount": 0,
  "ownedPropDic": {"30": 2}, "unlockSkillIDic": {"1": true}, "mapUniformityDic": {"2": 10},
  "bag": {"1": 5}
})";

class GMFixture : public CoreFixture {
 protected:
  GMFixture() {
    WriteResource("Json/PropConfig.json", "[]");
    const char* award = R"({"AwardID": 1, "AwardIDs": [1, 2], "probabilities": [60.0, 40.0], "counts": [5, 1],
                             "mixKind": 0, "minKind": 0})";
    WriteResource("Json/popUpAwardData1.json", award);
    WriteResource("Json/popUpAwardData2.json", award);
    WriteResource("Json/saveEventAwardData.json", award);
    WriteResource("Json/CharacterInitialData.json", kInitialProfile);
    WriteResource("Json/EffectAttackDataConfig.json",
                  R"([{"id": 0, "name": "剑气", "damage": 1, "basicPow": 0, "powCoefficient": 1.2, "speed": 20,
                       "destroyTime": 3.2}])");
    WriteResource("Json/WeaponData/Knife1WeaponInitialData.json", R"({"ID": 10, "power": 20})");
    WriteResource("Json/WeaponData/Knife2WeaponInitialData.json", R"({"ID": 11, "power": 30})");
    WriteResource("Json/WeaponData/Knife3WeaponInitialData.json", R"({"ID": 12, "power": 45})");
    WriteResource("Json/WeaponData/Knife4WeaponInitialData.json", R"({"ID": 13, "power": 60})");

    canvas = scene().CreateObject("Canvas");
    lifebars = scene().CreateObject("Lifebars", &canvas->transform());
    lifebars->AddComponent<LifebarManager>();
    enemyRoot = scene().CreateObject("Enemy");
  }

  // The manager, created on first use, with the recording window manager and the awards without
  // actions (unless a test turned provideWindows or provideAwards off).
  GM& gm() {
    GM& manager = *GM::Instance();
    if (provideWindows && !windowsRegistration.active()) {
      windowsRegistration = manager.providers.Register<GameWindows>(windows);
    }
    if (provideAwards && !awardsRegistration.active()) {
      awardsRegistration = manager.providers.Register<LevelAwards>(awards);
    }
    return manager;
  }

  qf::GameObject* canvas = nullptr;
  qf::GameObject* lifebars = nullptr;
  qf::GameObject* enemyRoot = nullptr;
  RecordingWindows windows;
  bool provideWindows = true;
  ProviderRegistration windowsRegistration;
  NoAwards awards;
  bool provideAwards = true;
  ProviderRegistration awardsRegistration;
};

}  // namespace game::test

/*
 * Adapts the level code's free functions to the interfaces through which the game manager calls
 * them; the adapters hold no state of their own.
 */
#include "game/level/LevelModule.h"

#include <memory>

#include "game/core/GM.h"
#include "game/core/LevelAwards.h"
#include "game/core/LevelStart.h"
#include "game/core/PropClassRegistry.h"
#include "game/core/Providers.h"
#include "game/level/KillBookkeeping.h"
#include "game/level/LevelStartup.h"
#include "game/level/PropActions.h"

namespace game {

namespace {

class Awards final : public LevelAwards {
 public:
  // The qualifier is needed: a plain OnKill would find this member and not the free function.
  void OnKill(GM& gm, Character* character) override { game::OnKill(gm, character); }
  std::function<void(int)> PropAction(const PropData& prop) override {
    // The action is bound to the current GM instance, which must therefore exist when this is
    // called.
    return game::PropAction(*GM::Instance(), prop, PropClassRegistry::Instance());
  }
};

class Start final : public LevelStart {
 public:
  void StartLevel(GM& gm, const std::optional<std::vector<int>>& chosenPropIds) override {
    game::StartLevel(gm, chosenPropIds);
  }
};

}  // namespace

void InstallLevelModule(Providers& providers) {
  providers.Install<LevelAwards>(std::make_unique<Awards>());
  providers.Install<LevelStart>(std::make_unique<Start>());
}

}  // namespace game

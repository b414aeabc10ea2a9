#pragma once
// A level assembled by hand: a game begun from the shipped profile and catalogue, the real player
// (template, controller, weapon) with the battle HUD open over it, and enemies built in code that
// die as every fighter does (the bus event `killed`). The level's own catalogue actions are bound;
// the bookkeeping of a death is the part of the level's that props depend on (counting the level's
// kills before anyone else hears of them), since these enemies are not the level's templates.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/combat/PlayerC.h"
#include "game/core/LevelAwards.h"
#include "game/core/PropClassRegistry.h"
#include "game/hud/FightPanel.h"
#include "game/items/Prop.h"
#include "game/items/PropRegistration.h"
#include "game/level/PropActions.h"
#include "game/world/PropCatalogue.h"
#include "tests/game_player/PlayerFixture.h"

namespace game::test {

// What the level does with a death, as far as props depend on it, and the level's catalogue actions.
class LevelBookkeeping : public LevelAwards {
 public:
  void OnKill(GM& gm, Character* character) override {
    const auto it = std::find_if(gm.enemyCharacterList.begin(), gm.enemyCharacterList.end(),
                                 [character](const qf::Ref<Character>& c) { return c.get() == character; });
    if (it == gm.enemyCharacterList.end()) return;
    gm.enemyCharacterList.erase(it);
    gm.killedEnemyList.push_back({character, CharacterKind::normal});
    ++gm.playerKillCount;
  }
  std::function<void(int)> PropAction(const PropData& prop) override {
    return game::PropAction(*GM::Instance(), prop, PropClassRegistry::Instance());
  }
};

// The window manager as the game manager reaches it, with a record of what was asked of it.
class SeenWindows : public GameWindows {
 public:
  explicit SeenWindows(UIManager& manager) : manager_(manager) {}
  std::vector<std::string> reports;
  std::vector<std::string> messages;
  std::vector<AwardInfo> tips;

  void OpenStartWindow() override { manager_.OpenStartWindow(); }
  void OpenClearingWindow() override { manager_.OpenClearingWindow(); }
  void OpenDialogWindow(const DiaLogData& dialog) override { manager_.OpenDialogWindow(dialog); }
  void OpenMessageWindow(const std::string& message) override {
    messages.push_back(message);
    manager_.OpenMessageWindow(message);
  }
  void OpenScrollReportWindow(const std::string& text) override {
    reports.push_back(text);
    manager_.OpenScrollReportWindow(text);
  }
  void OpenGetItemTip(const AwardInfo& award) override {
    tips.push_back(award);
    manager_.OpenGetItemTip(award);
  }
  void OpenFightPanel() override { manager_.OpenFightPanel(); }
  void OpenFightPanelModel() override { manager_.OpenFightPanelModel(); }
  void OpenSettingWindow() override { manager_.OpenSettingWindow(); }
  void OpenBagWindow() override { manager_.OpenBagWindow(); }
  void OpenPlayerDeadWindow() override { manager_.OpenPlayerDeadWindow(); }
  void OpenCharacterGetWindow(const std::string& text, const qf::Vec3& pos, const qf::Vec4& color) override {
    manager_.OpenCharacterGetWindow(text, pos, color);
  }
  void CloseAllWindows() override { manager_.CloseAllWindows(); }

 private:
  UIManager& manager_;
};

class LevelFixture : public PlayerFixture {
 protected:
  explicit LevelFixture(bool withPlayer = true) {
    RegisterPropClasses(PropClassRegistry::Instance());
    bookkeepingRegistration_ = gm().providers.Register<LevelAwards>(bookkeeping, -1);
    windowsRegistration_ = gm().providers.Register<GameWindows>(seen, -1);
    gm().Init();
    profile = gm().GetCharacterData().get();
    if (withPlayer) MakeLevelPlayer();
  }
  ~LevelFixture() override {
    if (gm().characterDataCache) gm().ResetInit();
  }

  // The player of the level with the HUD open over it.
  void MakeLevelPlayer(int weapon = 10) {
    player = MakePlayer(weapon);
    manager->OpenFightPanel();
    StepFrames(1);
    panel = manager->fightPanel.get();
  }

  // An enemy of the level (or someone of another camp), standing a few steps off.
  Character* MakeEnemy(CharacterCamp camp = CharacterCamp::enemy, int teamID = 1) {
    ++made_;
    Attacker* enemy = MakeAttacker("Enemy" + std::to_string(made_), qf::Vec3(3.0f + 0.1f * made_, 0.0f, 3.0f));
    enemy->characterCamp = camp;
    enemy->teamID = teamID;
    if (camp == CharacterCamp::enemy) gm().enemyCharacterList.emplace_back(enemy);
    return enemy;
  }
  // Enemies die one after another, each announcing its death.
  void KillEnemies(int count) {
    for (int i = 0; i < count; ++i) MakeEnemy()->SendDeadEvent();
  }

  // A prop of a registered class, created by its name and put into effect as the level start does.
  template <class P = Prop>
  std::shared_ptr<P> UseProp(const std::string& className) {
    std::shared_ptr<PropBase> prop = PropClassRegistry::Instance().Create(className);
    EXPECT_NE(prop, nullptr) << className;
    gm().UseProp(std::vector<std::shared_ptr<PropBase>>{prop});
    return std::dynamic_pointer_cast<P>(prop);
  }
  // Runs game time forward by about `seconds`, frame by frame.
  void StepSeconds(float seconds) { StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
  // The end of level loading, as the level announces it.
  void FinishLoading() { EventCenter::Broadcast<PlayerC*>(EventName::LoadGameFinish, player); }

  size_t ReportsOf(const std::string& text) const {
    return static_cast<size_t>(std::count(seen.reports.begin(), seen.reports.end(), text));
  }

  LevelBookkeeping bookkeeping;
  SeenWindows seen{*manager};
  CharacterData* profile = nullptr;
  FightPanel* panel = nullptr;

 private:
  ProviderRegistration bookkeepingRegistration_;
  ProviderRegistration windowsRegistration_;
  int made_ = 0;
};

}  // namespace game::test

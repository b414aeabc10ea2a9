// The melee enemy's attack windows with sounds, its foot and hand attack sites and footsteps.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "game/combat/AttackSite.h"
#include "tests/game_enemy/EnemyFixture.h"

namespace game::test {
namespace {

// Drives the enemy's attack events by direct calls with hand-made arguments and then reads the
// sites, the damage switch, the sounds or the log. Each test must call SetUpEnemy first, because
// the inherited enemy pointer is null until then. A sound is looked up by the clip name the event
// carries, an attack site by the attack name.
class EnemyAttackSiteTest : public EnemyFixture {
 protected:
  // An enemy with a sound source and its two attack sites (0: foot, 1: hand), started.
  void SetUpEnemy() {
    enemy = Enemy("Boss1", qf::Vec3(0.0f));
    // The source and both sites are added before the frame at the end of this method, so they are
    // in place when the enemy starts.
    enemy->gameObject()->AddComponent<qf::AudioSource>();
    for (int i = 0; i < 2; ++i) {
      qf::GameObject* g = scene().CreateObject(i == 0 ? "Foot" : "Hand", &enemy->transform());
      g->tag = "EnemyWeapons";
      auto* box = g->AddComponent<qf::BoxCollider>();
      box->isTrigger = true;
      // The order fixes the indices that SiteOpen and SiteCase use: the foot goes in first as 0,
      // the hand second as 1.
      enemy->myAttackSites.emplace_back(g->AddComponent<AttackSite>());
    }
    StepFrames(1, kStep);
  }
  static qf::OperationArgs Event(int code, const std::string& text) {
    qf::OperationArgs e;
    e.intParameter = code;
    e.floatParameter = 1.0f;
    e.stringParameter = text;
    return e;
  }
  bool SiteOpen(int i) const { return enemy->myAttackSites[static_cast<size_t>(i)]->IsOpen(); }
};

// A site of -1 equals neither index, so for such an attack both checks after opening demand a
// closed site.
struct SiteCase {
  const char* attack;
  int site;  // -1: none
};

class EnemyAttackSiteByAttack : public EnemyAttackSiteTest, public ::testing::WithParamInterface<SiteCase> {};

TEST_P(EnemyAttackSiteByAttack, OpensAndClosesTheSiteOfTheAttack) {
  const SiteCase& c = GetParam();
  SetUpEnemy();
  enemy->OpenAttackSite(Event(1, c.attack));
  EXPECT_EQ(SiteOpen(0), c.site == 0);
  EXPECT_EQ(SiteOpen(1), c.site == 1);
  EXPECT_EQ(enemy->damageEffect, 1) << "the attack window opened too";
  enemy->CloseAttackSite(Event(0, c.attack));
  EXPECT_FALSE(SiteOpen(0));
  EXPECT_FALSE(SiteOpen(1));
}

// "Chop" opens neither site, yet damageEffect must still become 1: the window does not depend on a
// site being found.
INSTANTIATE_TEST_SUITE_P(Attacks, EnemyAttackSiteByAttack,
                         ::testing::Values(SiteCase{"Boss1BelowAttack1", 0}, SiteCase{"SwordCombo10", 0},
                                           SiteCase{"Boss1GrabAttack1", 1}, SiteCase{"Boss1GrabAttack2", 1},
                                           SiteCase{"Chop", -1}));

TEST_F(EnemyAttackSiteTest, TheSoundsAreKeyedByClipName) {
  SetUpEnemy();
  for (const char* name : {"NormalAttack1", "Run", "Kick", "Kicked", "Hit1", "Hit2"})
    EXPECT_EQ(enemy->audioClipDic.count(name), 1u) << name;
  ASSERT_TRUE(enemy->audioSource);
  EXPECT_FLOAT_EQ(enemy->audioSource->maxDistance, 20.0f);
}

TEST_F(EnemyAttackSiteTest, AnAttackWithoutItsSoundOnlyWarnsAndStillOpensTheWindow) {
  SetUpEnemy();
  player = Fighter("Player", "Player", qf::Vec3(0.0f, 0.0f, 1.5f));
  StepFrames(1, kStep);
  // The enemy must know the player as an opponent before the window opens, since SwitchOpen looks
  // at the switch between these two.
  enemy->GetNearllyOppsizeCharacter({qf::Ref<Character>(player)}, Character::GetCharacterMethod::create);
  enemy->DamageDetermineSwitch(Event(1, "NoSuchClip"));
  EXPECT_TRUE(logs.Contains(qf::LogLevel::Warning, "报错动画长度"));
  EXPECT_TRUE(SwitchOpen(enemy, player));
  // Without this the warning of the first call would still be in the log and the check below would
  // fail.
  logs.Clear();
  enemy->DamageDetermineSwitch(Event(1, "NormalAttack1"));
  EXPECT_FALSE(logs.Contains("报错动画长度"));
}

TEST_F(EnemyAttackSiteTest, FootstepsLoopWhileMoving) {
  SetUpEnemy();
  enemy->StartMove();
  ASSERT_TRUE(enemy->audioSource);
  EXPECT_TRUE(enemy->audioSource->loop);
  EXPECT_TRUE(enemy->audioSource->isPlaying());
  // The clip must be the very one stored under "Run"; stopping then has to end both the playback
  // and the loop flag.
  EXPECT_EQ(enemy->audioSource->clip(), enemy->audioClipDic.at("Run"));
  enemy->StopMove();
  EXPECT_FALSE(enemy->audioSource->loop);
  EXPECT_FALSE(enemy->audioSource->isPlaying());
}

}  // namespace
}  // namespace game::test

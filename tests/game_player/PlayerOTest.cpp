// The player object of a level: what a won level keeps of it, attribute gains with their texts,
// weapons through the game manager, skill clips, the execute heal, inner energy and the skill, and
// the skills unlocked in the profile.

#include "engine/render/SwordTrail.h"
#include "game/combat/StraightFlightEffectAttack.h"
#include "game/ui/CharacterGetWindow.h"
#include "tests/game_player/PlayerFixture.h"

namespace game::test {
namespace {

// One player is made per test and then driven either by broadcasts on the static EventCenter or by
// direct calls, with the outcome read from its fields, animator, weapon and the log. The
// broadcasts reach it without further set-up, because making the player also subscribes it. Weapon
// changes pass through the game manager or the ChangeWeapon event. Skills unlocked in the profile
// are applied while a player is made, so the test for them fills the profile first and then makes
// a second player.
class PlayerOTest : public PlayerFixture {
 protected:
  PlayerOTest() { player = MakePlayer(); }
};

TEST_F(PlayerOTest, AWonLevelKeepsThePlayersNumbersInTheProfile) {
  // The values all differ from one another, so a number copied into the wrong profile field would
  // be noticed.
  player->HP = 61.0f;
  player->mixHP = 120.0f;
  player->attack = 14;
  player->defense = 3;
  player->ZhenQiMix = 12;
  player->ResurgenceChangeCount = 0;
  player->alreadyResurgenceCount = 1;
  gm().ChangeWeapon(11);
  CharacterData profile;
  std::vector<LevelParticipant*> participants = gm().providers.All<LevelParticipant>();
  // The provider list holds LevelParticipant pointers, so the player is cast to that base before
  // the search. Finding it shows that the player registered itself as a participant.
  ASSERT_NE(std::find(participants.begin(), participants.end(), static_cast<LevelParticipant*>(player)),
            participants.end());
  player->OnLevelWon(gm(), profile);
  EXPECT_EQ(profile.name, "Player");
  EXPECT_FLOAT_EQ(profile.HP, 61.0f);
  EXPECT_FLOAT_EQ(profile.mixHP, 120.0f);
  EXPECT_EQ(profile.attack, 14);
  EXPECT_EQ(profile.defense, 3);
  EXPECT_EQ(profile.weaponsID, 11);
  EXPECT_EQ(profile.ZhenQiMix, 12);
  EXPECT_EQ(profile.ResurgenceChangeCount, 0);
  EXPECT_EQ(profile.alreadyResurgenceCount, 1);
}

TEST_F(PlayerOTest, AttributeGainsChangeThePlayerAndFloatTheirTexts) {
  struct Case {
    EventName event;
    std::string text;
    qf::Vec4 color;
  };
  const Case cases[] = {
      {EventName::CharacterAttackIncrease, "角色攻击力+3", qf::Vec4(0.7f, 0.3f, 0.3f, 1.0f)},
      {EventName::CharacteMixHPIncrease, "角色体力+3", qf::Vec4(0.2f, 0.7f, 0.7f, 1.0f)},
      {EventName::CharacterDefenseIncrease, "角色防御力+3", qf::Vec4(0.4f, 0.7f, 0.2f, 1.0f)},
  };
  // The starting values are read before the broadcasts, so that the checks below measure the gain
  // alone, whatever the weapon already adds to the sums.
  const int attack = player->attack, sum = player->sumAttack, defense = player->defense;
  const int sumDefense = player->sumDefense;
  const float hp = player->HP, mix = player->mixHP;
  for (const Case& c : cases) {
    EventCenter::Broadcast<int>(c.event, 3);
    ASSERT_TRUE(manager->characterGetWindow) << c.text;
    EXPECT_EQ(manager->characterGetWindow->content, c.text);
    EXPECT_EQ(manager->characterGetWindow->color, c.color);
    // The text is expected at half the character's height above the player's position.
    const qf::Vec3 expected = player->transform().position() + qf::Vec3(0.0f, player->characterHeight * 0.5f, 0.0f);
    EXPECT_NEAR(glm::length(manager->characterGetWindow->pos - expected), 0.0f, 1e-4f);
  }
  EXPECT_EQ(player->attack, attack + 3);
  EXPECT_EQ(player->sumAttack, sum + 3);
  EXPECT_EQ(player->defense, defense + 3);
  EXPECT_EQ(player->sumDefense, sumDefense + 3) << "the defence that hits meet";
  // A gain of 3 raises the current and the maximum hit points alike, so a wounded player stays as
  // far below its maximum as before.
  EXPECT_FLOAT_EQ(player->HP, hp + 3.0f);
  EXPECT_FLOAT_EQ(player->mixHP, mix + 3.0f);
}

TEST_F(PlayerOTest, TheBusChangesTheWeaponAndItsPowerMovesIntoTheAttack) {
  const int before = player->sumAttack;  // with weapon 10 (power 20)
  EventCenter::Broadcast<int>(EventName::ChangeWeapon, 11);
  EXPECT_EQ(player->currentWeaponID, 11);
  // The sum already holds the 20 of weapon 10. A rise of only 10 means that the old power was
  // taken out when the new one went in.
  EXPECT_EQ(player->sumAttack, before + 10);
  ASSERT_TRUE(player->weapon);
  EXPECT_EQ(player->weapon->gameObject()->name, "Knife2");
  // The old weapon's object leaves the hand only once a frame has passed, so the children are
  // counted after it.
  StepFrames(1);
  EXPECT_EQ(player->WeaponParentTransform()->childCount(), 1u) << "the old weapon is gone";
}

TEST_F(PlayerOTest, EveryWeaponsBladeLiesAlongTheHandAndCarriesTheTrail) {
  for (int id : {10, 11, 12, 13}) {
    gm().ChangeWeapon(id);
    ASSERT_TRUE(player->weapon) << id;
    qf::GameObject* weapon = player->weapon->gameObject();
    Weapon* blade = nullptr;
    // A weapon's hierarchy can hold several Weapon components; the blade is the one that also
    // carries a Collider.
    for (Weapon* w : weapon->GetComponentsInChildren<Weapon>(true))
      if (w->GetComponent<qf::Collider>()) blade = w;
    ASSERT_NE(blade, nullptr) << id;
    EXPECT_EQ(blade->character.get(), player);
    EXPECT_EQ(blade->gameObject()->tag, "PlayerWeapons");
    const qf::Transform& hand = *player->WeaponParentTransform();
    // For unit vectors, a dot product within 0.001 of 1 allows the blade to stray about 2.6
    // degrees from the hand's direction.
    EXPECT_NEAR(glm::dot(blade->transform().forward(), hand.forward()), 1.0f, 1e-3f) << "weapon " << id;
    EXPECT_NEAR(blade->transform().lossyScale().x, 1.0f, 1e-3f) << "weapon " << id;
    ASSERT_TRUE(player->weaponTrail) << id;
    EXPECT_FALSE(player->weaponTrail->emitting);
    // Both offsets are local to the trail, so they are turned into world points before the
    // direction from base to tip is compared with the hand.
    const qf::Vec3 tip = player->weaponTrail->transform().TransformPoint(player->weaponTrail->tipOffset);
    const qf::Vec3 base = player->weaponTrail->transform().TransformPoint(player->weaponTrail->baseOffset);
    EXPECT_GT(glm::dot(glm::normalize(tip - base), hand.forward()), 0.999f) << "the trail runs along the blade";
  }
}

TEST_F(PlayerOTest, AnOpeningWindowShowsTheTrailAndItsSoundAClosingOneEndsTheAttack) {
  // The flag starts as false, so that finding it true at the end proves that the closing event set
  // it.
  player->isFinishAttack = false;
  player->DamageDetermineSwitch(Character::AnimationEvent{1, 1.0f, "Attack1"});
  EXPECT_TRUE(player->weaponTrail->emitting);
  // This is checked before the unknown sound is played, because the log keeps its lines and would
  // contain the error afterwards.
  EXPECT_FALSE(logs.Contains(qf::LogLevel::Error, "audioSource.clip"));
  player->DamageDetermineSwitch(Character::AnimationEvent{1, 1.0f, "NoSuchSound"});
  EXPECT_TRUE(logs.Contains(
      qf::LogLevel::Error,
      "audioSource.clip = audioClipDic[animationEvent.stringParameter];   animationEvent.stringParameter:NoSuchSound"));
  EXPECT_TRUE(player->weaponTrail->emitting) << "the window still opens";
  // An event with default values closes the window: the trail stops and the attack counts as
  // finished.
  player->DamageDetermineSwitch(Character::AnimationEvent{});
  EXPECT_FALSE(player->weaponTrail->emitting);
  EXPECT_TRUE(player->isFinishAttack);
}

TEST_F(PlayerOTest, ASkillsClipReplacesEveryClipOfItsPrefix) {
  EventCenter::Broadcast<std::string>(EventName::ChangePlayerAnimation, "SkillAttack_LieKong");
  EXPECT_EQ(LinesEqual("动画替换成功"), 1u);
  const auto& clips = player->animator->overrides().clips;
  // The overrides are keyed by the clip being replaced. "SkillAttack_LieKong" has the prefix
  // "SkillAttack", so it takes the place of "SkillAttack_Default".
  ASSERT_EQ(clips.count("SkillAttack_Default"), 1u);
  EXPECT_EQ(clips.at("SkillAttack_Default"), "Animation/Player/SkillAttack_LieKong");
  // The second name has no clip. It must only log a warning, without undoing the valid entry
  // beside it or the replacement made earlier.
  player->ChangeAnimatorController(std::vector<std::string>{"PerfectBlockAttack_HuiFeng", "Nothing_Here"});
  EXPECT_EQ(player->animator->overrides().clips.at("PerfectBlockAttack_Default"),
            "Animation/Player/PerfectBlockAttack_HuiFeng");
  EXPECT_EQ(player->animator->overrides().clips.at("SkillAttack_Default"), "Animation/Player/SkillAttack_LieKong")
      << "earlier replacements stay";
  EXPECT_TRUE(logs.Contains(qf::LogLevel::Warning, "Animation/Player/Nothing_Here"));
}

TEST_F(PlayerOTest, TheExecuteHealRestoresFiveOnEachExecutionOnceHoweverOftenItIsGranted) {
  player->mixHP = 100.0f;
  player->HP = 90.0f;
  // The heal is granted twice on purpose. One execution must still give 5 and not 10, so 90
  // becomes 95.
  player->AddListenerOnExecuteRecover();
  player->AddListenerOnExecuteRecover();
  // The executed character is null here, so the heal must work without looking at it.
  EventCenter::Broadcast<Character*>(EventName::SuccessfulExecute, nullptr);
  EXPECT_FLOAT_EQ(player->HP, 95.0f);
  EventCenter::Broadcast<Character*>(EventName::SuccessfulExecute, nullptr);
  // The second execution brings 95 to 100, and the third would make 105 if the maximum did not
  // hold it.
  EventCenter::Broadcast<Character*>(EventName::SuccessfulExecute, nullptr);
  EXPECT_FLOAT_EQ(player->HP, 100.0f) << "never above the maximum";
  // The listener must go with the player, because the bus is static and would otherwise call into
  // a destroyed object.
  scene().Destroy(player->gameObject());
  StepFrames(1);
  EXPECT_EQ(EventCenter::ListenerCount(EventName::SuccessfulExecute), 0u);
}

TEST_F(PlayerOTest, TheSkillSpendsInnerEnergyOrShakesTheButton) {
  RecordingHud hud;
  // The HUD is declared before its registration, so it is destroyed after it and the provider list
  // never refers to a dead object.
  const ProviderRegistration registration = gm().providers.Register<PlayerHud>(hud);
  player->ZhenQi = 4;
  player->ZhenQiMix = 10;
  // The argument is the cost: 4 - 3 leaves 1. The AttackType of 3 below does not come from it; a
  // skill sent with cost 0 in the state tests sets 3 as well.
  player->InitiativeSkill(3);
  EXPECT_EQ(player->ZhenQi, 1);
  EXPECT_TRUE(player->animator->IsTriggerSet("Attack"));
  EXPECT_EQ(player->animator->GetInteger("AttackType"), 3);
  // The trigger stays set until it is cleared, and the refused second call could not be told from
  // the first without this reset.
  player->animator->ResetTrigger("Attack");
  player->InitiativeSkill(3);
  EXPECT_EQ(player->ZhenQi, 1) << "nothing consumed";
  EXPECT_FALSE(player->animator->IsTriggerSet("Attack"));
  EXPECT_EQ(LinesEqual(" 真气不足"), 1u);
  EXPECT_EQ(hud.calls, (std::vector<std::string>{"energy", "shake"}));
  // 1 + 20 would be 21, so the maximum of 10 cuts the gain.
  player->GetZhenQi(20);
  EXPECT_EQ(player->ZhenQi, 10) << "capped at the maximum";
}

TEST_F(PlayerOTest, ThePlayerHealsByTheBusUpToItsMaximum) {
  player->mixHP = 100.0f;
  player->HP = 90.0f;
  // 90 + 50 would be 140; the maximum of 100 holds it.
  EventCenter::Broadcast<int>(EventName::recoverHP, 50);
  EXPECT_FLOAT_EQ(player->HP, 100.0f);
}

TEST_F(PlayerOTest, UnlockedSkillsTakeEffectWhenThePlayerIsSetUp) {
  // 0 嗜血 (passive: executions heal), 5 裂空剑气 (its clip replaces the skill attack).
  gm().GetCharacterData()->unlockSkillIDic = {{0, true}, {5, true}, {4, false}, {77, true}};
  PlayerO* second = MakePlayer();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->animator->overrides().clips.at("SkillAttack_Default"), "Animation/Player/SkillAttack_LieKong");
  EXPECT_EQ(second->animator->overrides().clips.count("SkillAttack_XuanFeng"), 0u);
  second->HP = 50.0f;
  EventCenter::Broadcast<Character*>(EventName::SuccessfulExecute, nullptr);
  EXPECT_FLOAT_EQ(second->HP, 55.0f);
  // Each player logs the line when it is ready, and the fixture's first player has already logged
  // one.
  EXPECT_GE(LinesEqual("角色加载完成"), 2u);
}

TEST_F(PlayerOTest, ASkillReleasesItsSwordEnergyFromThePlayer) {
  Attacker* enemy = MakeAttacker("Target", player->transform().position() + qf::Vec3(0.0f, 0.0f, 4.0f));
  (void)enemy;
  // The event's number picks the effect record and its string picks the template, as the two error
  // messages below show.
  player->CreateEffectAttack(Character::AnimationEvent{6, 0.0f, "0"});
  StepFrames(1);
  std::vector<StraightFlightEffectAttack*> flying = scene().FindObjectsOfType<StraightFlightEffectAttack>();
  ASSERT_EQ(flying.size(), 1u);
  EXPECT_EQ(flying[0]->gameObject()->tag, EffectAttack::kPlayerAttackTag);
  EXPECT_EQ(flying[0]->character.get(), player);
  EXPECT_EQ(flying[0]->effectIndex, 6);
  EXPECT_GT(glm::dot(flying[0]->flightVelocity(), player->transform().forward()), 0.0f);
  // Each bad event spoils one part only: a known record with an unknown template, then an unknown
  // record with a known template. Both must end in a log line of their own.
  player->CreateEffectAttack(Character::AnimationEvent{6, 0.0f, "9"});
  player->CreateEffectAttack(Character::AnimationEvent{99, 0.0f, "0"});
  EXPECT_TRUE(logs.Contains(qf::LogLevel::Error, "CreateEffectAttack: no effect template '9'"));
  EXPECT_TRUE(logs.Contains(qf::LogLevel::Error, "CreateEffectAttack: no effect record 99"));
}

}  // namespace
}  // namespace game::test

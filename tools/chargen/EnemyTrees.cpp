#include "tools/chargen/EnemyTrees.h"

#include <string>

#include "tools/chargen/TreeParts.h"

namespace qf::chargen {

using namespace tree;

namespace {

// Where the archer shoots from.
constexpr double kShootingDistance = 11.0;

// What sets one kind of fighter apart from another within the common frame.
struct Style {
  std::string hurtEvent = "Hurt";               // the tree event a hit sends
  double reach = 2.6;                           // within it the near choices apply
  double pauseMin = 0.4, pauseMax = 1.0;        // before each near choice
  double farPauseMin = 0.2, farPauseMax = 0.6;  // before each far choice
  bool menace = false;                          // threatens the player when it first finds him
  int turns = 1;                                // how many of its team may be attacking the target when it takes a turn
  double rest = 0.6;                            // seconds before it may take a turn again
  double circling = 50;                         // degrees per second (and in all) of a walk round the target
  double waiting = 35;                          // the same while it waits for a turn
  double speed = 3.5;                           // running speed of a chase
  double jump = 4.5;                            // distance from the target a back jump ends at
  double block = 1.3;                           // seconds a block is held after a hit
};

Json Attack(const std::string& name, int attackType, double seconds) {
  return Sequence(name,
                  Json::array({FaceTarget(), SetInt("AttackType", attackType), SetTrigger("Attack"), Wait(seconds)}));
}
// The special attack: its state shows the tip "刺" and gives super armour after a moment.
Json Thrust(const std::string& name = "SprintAttack") {
  return Sequence(name, Json::array({FaceTarget(), SetBool("IsSpecialAttack", true), Wait(2.0)}));
}
// A super-armoured attack; the "BatiAttack" state shows the tip "霸".
Json Armoured(const std::string& name, const std::string& trigger, double seconds) {
  return Sequence(name, Json::array({FaceTarget(), SetTrigger(trigger), Wait(seconds)}));
}
Json JumpBack(double distance, const std::string& name = "BackJump") {
  return Sequence(name, Json::array({SetTrigger("BackJump"),
                                     Task("BackJump", Json{{"targetEntity", Var("TargetEntity")},
                                                           {"myEnemyC", Var("MyCharacter")},
                                                           {"maxDistance", distance},
                                                           {"time", 0.45}}),
                                     Wait(0.25)}));
}
Json Circle(double angle, const std::string& name = "WalkAround") {
  const auto side = [angle](int direction) {
    return Sequence(direction > 0 ? "Left" : "Right",
                    Json::array({SetBool("WalkAround", true),
                                 Task("ReturnSuccess", Json::object(),
                                      Json::array({Task("WalkAroundTarget", Json{{"targetEntity", Var("TargetEntity")},
                                                                                 {"SharedEnemyC", Var("MyCharacter")},
                                                                                 {"RandomInt", direction},
                                                                                 {"angle", angle}})})),
                                 SetBool("WalkAround", false)}));
  };
  return Task("RandomSelector", Json::object(), Json::array({side(1), side(-1)}), name);
}
// Runs at the target until it is within reach (or got away).
Json Chase(const std::string& name, double reach, double speed) {
  return Sequence(
      name,
      Json::array({SetFloat("Velocity", 1),
                   Task("ReturnSuccess", Json::object(),
                        Json::array({Task("Overtake", Json{{"sharedEnemyC", Var("MyCharacter")},
                                                           {"targetEntity", Var("TargetEntity")},
                                                           {"chaseDistance", reach},
                                                           {"vanishDistance", 40},
                                                           {"SharedSpeed", speed},
                                                           {"isHaveVanishDistance", Var("IsHaveVanishDistance")}})})),
                   SetFloat("Velocity", 0)}));
}
// The attack, while the enemy holds a turn at its target; without one it circles instead.
Json OnItsTurn(const std::string& name, Json attack, const Style& s) {
  return Selector(name, Json::array({Task("AttackTurn",
                                          Json{{"targetEntity", Var("TargetEntity")},
                                               {"myEnemyC", Var("MyCharacter")},
                                               {"turns", s.turns},
                                               {"rest", s.rest}},
                                          Json::array({std::move(attack)}), "MyTurn"),
                                     Circle(s.waiting, "WaitForTurn")}));
}
Json Then(const std::string& name, Json first, Json second) {
  return Sequence(name, Json::array({std::move(first), std::move(second)}));
}
// Runs close first, then strikes on its turn.
Json Rushed(const std::string& name, double reach, Json blow, const Style& s) {
  return Sequence(name, Json::array({Chase("Rush", reach, s.speed), OnItsTurn("Strike", std::move(blow), s)}));
}

Json EnemyVariables() {
  return Json::array(
      {Variable("MyEntity", "SharedGameObject"), Variable("MyCharacter", "SharedEnemyC"),
       Variable("InitialPos", "SharedVector3"), Variable("TargetEntity", "SharedGameObject"),
       Variable("PlayerEntity", "SharedGameObject"), Variable("HP", "SharedFloat", 100),
       Variable("isListenEvent", "SharedBool", false), Variable("AttackerPos", "SharedVector3"),
       Variable("ViewRadiu", "SharedFloat", 10), Variable("Detected", "SharedBool", false),
       Variable("IsHaveVanishDistance", "SharedBool", true), Variable("TargetDistance", "SharedFloat", 0),
       Variable("ShortDistanceProbabilityArr", "SharedDoubleArr"),
       Variable("LongDistanceProbabilityArr", "SharedDoubleArr"), Variable("HurtProbabilityArr", "SharedDoubleArr")});
}

// The frame every enemy tree shares, around its near and far choices (and, for the ranged kinds,
// what it does when the target is out of range).
Json EnemyTree(const Style& s, Json nearActions, Json farActions, Json outOfRange = Json()) {
  // After a hit: the target is known, and the reaction is drawn (jump back, block, or take it).
  const Json hurt = Sequence(
      "Hurt",
      Json::array(
          {Task("HasListenEvent", Json{{"eventName", s.hurtEvent}, {"isListenEvent", Var("isListenEvent")}}),
           SetVariable("Detected", true), SetFloat("Velocity", 0),
           Weighted("Reaction", "HurtProbabilityArr",
                    Json::array({JumpBack(s.jump),
                                 Sequence("Block", Json::array({FaceTarget(), SetBool("Block", true), Wait(s.block)})),
                                 Sequence("Null", Json::array({Wait(0.6)}))}))}),
      "lowerPriority");
  const Json recover = Sequence(
      "RecoverBalance", Json::array({Task("RandomRecoverComparison", Json{{"sharedEnemyC", Var("MyCharacter")}}),
                                     SetFloat("Velocity", 0), SetTrigger("RecoverBalance"), Wait(1.4)}));
  Json lookout = Json::array({Is("Detected", false), SetFloat("Velocity", 0),
                              Task("Detect", Json{{"sharedEnemyC", Var("MyCharacter")},
                                                  {"targetEntity", Var("TargetEntity")},
                                                  {"Detected", Var("Detected")},
                                                  {"viewRadius", Var("ViewRadiu")},
                                                  {"viewAngleStep", 30},
                                                  {"viewAngle", 230}})});
  if (s.menace) {
    lookout.push_back(FaceTarget());
    lookout.push_back(SetTrigger("Menace"));
    lookout.push_back(Wait(1.0));
  }

  Json choices = Json::array();
  choices.push_back(
      Sequence("Near", Json::array({Distance("LessThanOrEqualTo", s.reach), FaceTarget(), SetFloat("Velocity", 0),
                                    WaitBetween(s.pauseMin, s.pauseMax),
                                    Weighted("NearActions", "ShortDistanceProbabilityArr", std::move(nearActions))})));
  if (!outOfRange.is_null()) choices.push_back(std::move(outOfRange));
  choices.push_back(
      Sequence("Far", Json::array({Distance("LessThan", 40), WaitBetween(s.farPauseMin, s.farPauseMax),
                                   Weighted("FarActions", "LongDistanceProbabilityArr", std::move(farActions))})));
  // A hunter ("IsHaveVanishDistance" false) never lets its target get away: beyond the far range
  // it runs after it; any other enemy gives up and looks out again.
  choices.push_back(Sequence("Hunt", Json::array({Is("IsHaveVanishDistance", false), Chase("RunAfter", 38, s.speed)})));
  choices.push_back(Sequence("Lost", Json::array({SetVariable("Detected", false), SetFloat("Velocity", 0)})));

  const Json fight =
      Sequence("Fight", Json::array({Task("GetTargetXZDistance", Json{{"myEntity", Var("MyEntity")},
                                                                      {"targetEntity", Var("TargetEntity")},
                                                                      {"targetDistance", Var("TargetDistance")}}),
                                     Selector("Choice", std::move(choices))}));
  return Json{{"variables", EnemyVariables()},
              {"restartWhenComplete", true},
              {"root", Selector("Root", Json::array({hurt, recover, Sequence("Lookout", std::move(lookout)), fight}))}};
}

// The melee kinds on the "Enemy1" weights. Near: walk around, attack 1, attack 2, combo attack,
// sprint attack, back jump. Far: sprint attack, walk around, approach.
Json MeleeTree(const Style& s, Json attack1, Json attack2, Json combo) {
  return EnemyTree(
      s,
      Json::array({Circle(s.circling), OnItsTurn("Attack1", std::move(attack1), s),
                   OnItsTurn("Attack2", std::move(attack2), s), OnItsTurn("ComboAttack", std::move(combo), s),
                   OnItsTurn("SprintAttack", Thrust(), s), JumpBack(s.jump)}),
      Json::array({Rushed("SprintAttack", 3.2, Thrust(), s), Circle(s.circling), Chase("Approach", 2.2, s.speed)}));
}

// The ranged kinds on the "Enemy2" weights. Near: attack 2, back jump. Far: attack 1, walk around.
// Beyond shooting or throwing range they close in first. Two of a team may shoot at once.
Style RangedStyle() {
  Style s;
  s.reach = 3.0;
  s.pauseMin = 0.3;
  s.pauseMax = 0.9;
  s.turns = 2;
  return s;
}
Json RangedTree(const Style& s, Json nearAttack, Json farAttack) {
  Json outOfRange = Sequence("OutOfRange", Json::array({Distance("GreaterThan", 16), Chase("Approach", 12, s.speed)}));
  return EnemyTree(s, Json::array({OnItsTurn("Attack2", std::move(nearAttack), s), JumpBack(s.jump)}),
                   Json::array({OnItsTurn("Attack1", std::move(farAttack), s), Circle(s.circling)}),
                   std::move(outOfRange));
}

}  // namespace

Json BanditTree() {
  const Style s;
  return MeleeTree(s, Attack("Attack1", 1, 1.4), Attack("Attack2", 2, 1.8), Attack("ComboAttack", 3, 2.5));
}

Json CaptainTree() {
  Style s;
  s.reach = 2.8;
  s.pauseMin = 0.2, s.pauseMax = 0.6;
  s.farPauseMin = 0.1, s.farPauseMax = 0.4;
  s.menace = true;
  s.turns = 2;
  s.rest = 0.4;
  s.circling = 45;
  s.waiting = 30;
  s.speed = 4.0;
  s.jump = 4.0;
  s.block = 1.1;
  return MeleeTree(s, Attack("Attack1", 1, 1.4), Attack("Attack2", 2, 1.8),
                   Then("ComboAttack", Attack("Combo", 3, 2.5), Attack("DashCut", 4, 1.5)));
}

Json EliteTree() {
  Style s;
  s.pauseMin = 0.3, s.pauseMax = 0.7;
  s.farPauseMin = 0.2, s.farPauseMax = 0.5;
  s.menace = true;
  s.turns = 2;
  s.rest = 0.5;
  s.circling = 70;
  s.waiting = 40;
  s.speed = 3.8;
  s.jump = 3.5;
  s.block = 1.0;
  return MeleeTree(s, Then("Attack1", Attack("Cut", 1, 1.4), JumpBack(3.5, "Away")),
                   Then("Attack2", Attack("Cut", 2, 1.8), JumpBack(3.5, "Away")),
                   Then("ComboAttack", Attack("Combo", 3, 2.5), JumpBack(3.5, "Away")));
}

Json ArcherTree() {
  Style s = RangedStyle();
  s.hurtEvent = "MyEvent";
  // An arrow flies at a point 20 units ahead of the archer from its right hand, so it meets the
  // line of aim only far out: the archer steps back to shooting distance before it draws.
  return RangedTree(s, Attack("Attack2", 2, 1.4),
                    Then("Attack1", JumpBack(kShootingDistance, "ShootingDistance"), Attack("Shoot", 1, 1.8)));
}

Json TorchManTree() {
  const Style s = RangedStyle();
  return RangedTree(s, Attack("Attack2", 2, 1.3),
                    Task("RandomSelector", Json::object(),
                         Json::array({Attack("Torch", 1, 1.6), Attack("KerosenePot", 3, 2.1)}), "Attack1"));
}

// The bosses on the "Boss" weights. Near: attack 1, attack 2, combo attack, super-armour attack,
// below attack, sprint attack, accumulator attack, back jump. Far: sprint attack, sprint with a
// normal attack, super-armour attack, walk around, approach.
Json BossTree(BossStyle style) {
  Style s;
  s.menace = true;
  s.turns = 2;
  s.pauseMin = 0.3, s.pauseMax = 0.8;
  s.rest = 0.4;
  double rushReach = 3.2;
  Json combo = Attack("ComboAttack", 3, 2.5);
  bool away = false;  // a jump away after every near blow
  switch (style) {
    case BossStyle::swordsman:
      break;
    case BossStyle::brute:
      s.reach = 3.0;
      s.pauseMin = 0.1, s.pauseMax = 0.4;
      s.farPauseMin = 0.1, s.farPauseMax = 0.3;
      s.rest = 0.3;
      s.circling = 30;
      s.waiting = 20;
      s.speed = 3.0;
      s.jump = 3.5;
      s.block = 0.8;
      combo = Then("ComboAttack", Attack("Combo", 3, 2.5), Armoured("Finisher", "BatiAttack", 2.1));
      break;
    case BossStyle::skirmisher:
      s.pauseMin = 0.2, s.pauseMax = 0.5;
      s.farPauseMin = 0.1, s.farPauseMax = 0.4;
      s.rest = 0.5;
      s.circling = 80;
      s.waiting = 50;
      s.speed = 4.2;
      s.jump = 5.5;
      s.block = 1.0;
      rushReach = 4.5;
      away = true;
      break;
  }
  const auto blow = [&](const std::string& name, Json attack) {
    Json b = away ? Then(name, std::move(attack), JumpBack(s.jump, "Away")) : std::move(attack);
    return OnItsTurn(name, std::move(b), s);
  };
  Json nearActions = Json::array(
      {blow("Attack1", Attack("Attack1", 1, 1.4)), blow("Attack2", Attack("Attack2", 2, 1.8)),
       blow("ComboAttack", std::move(combo)), blow("BatiAttack", Armoured("BatiAttack", "BatiAttack", 2.1)),
       blow("BelowAttack", Attack("BelowAttack", 5, 1.6)), blow("SprintAttack", Thrust()),
       blow("AccumulatorAttack", Armoured("AccumulatorAttack", "AccumulatorAttack", 2.7)), JumpBack(s.jump)});
  Json farActions = Json::array({Rushed("SprintAttack", rushReach, Thrust(), s),
                                 Rushed("SprintNormalAttack", rushReach, Attack("DashCut", 4, 1.5), s),
                                 Rushed("BatiAttack", rushReach, Armoured("Bati", "BatiAttack", 2.1), s),
                                 Circle(s.circling), Chase("Approach", 2.2, s.speed)});
  return EnemyTree(s, std::move(nearActions), std::move(farActions));
}

}  // namespace qf::chargen

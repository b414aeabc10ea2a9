#include "tools/chargen/Trees.h"

#include <string>
#include <vector>

namespace qf::chargen {

namespace {

Json Task(const std::string& task, Json fields = Json::object(), Json children = Json::array(),
          const std::string& name = "", const std::string& abortType = "") {
  Json t{{"task", task}};
  if (!name.empty()) t["name"] = name;
  if (!abortType.empty()) t["abortType"] = abortType;
  if (!fields.empty()) t["fields"] = std::move(fields);
  if (!children.empty()) t["children"] = std::move(children);
  return t;
}
Json Sequence(const std::string& name, Json children, const std::string& abortType = "") {
  return Task("Sequence", Json::object(), std::move(children), name, abortType);
}
Json Selector(const std::string& name, Json children) {
  return Task("Selector", Json::object(), std::move(children), name);
}
Json Message(const std::string& operation, const std::string& text, int i = 0, double f = 0) {
  Json fields{{"operation", operation}, {"stringParameter", text}};
  if (i != 0) fields["intParameter"] = i;
  if (f != 0) fields["floatParameter"] = f;
  return Task("SendMessage", fields);
}
Json SetTrigger(const std::string& name) {
  return Message("SetTrigger", name);
}
Json SetBool(const std::string& name, bool value) {
  return Message("SetBool", name, value ? 1 : 0);
}
Json SetInt(const std::string& name, int value) {
  return Message("SetInteger", name, value);
}
Json SetFloat(const std::string& name, double value) {
  return Message("SetFloat", name, 0, value);
}
Json Wait(double seconds) {
  return Task("Wait", Json{{"waitTime", seconds}});
}
Json WaitBetween(double low, double high) {
  return Task("Wait", Json{{"randomWait", true}, {"randomWaitMin", low}, {"randomWaitMax", high}});
}
Json SetVariable(const std::string& variable, bool value) {
  return Task("SetSharedVariable", Json{{"variable", Var(variable)}, {"value", value}});
}
Json Is(const std::string& variable, bool value) {
  return Task("CompareSharedVariable", Json{{"variable", Var(variable)}, {"value", value}});
}
Json Distance(const std::string& operation, double limit) {
  return Task("FloatComparison2", Json{{"operation", operation}, {"float1", Var("TargetDistance")}, {"float2", limit}});
}
Json FaceTarget() {
  return Task("LookAtObjXY", Json{{"MyEntity", Var("MyEntity")}, {"targetEntity", Var("TargetEntity")}});
}
Json Weighted(const std::string& name, const std::string& weights, Json children) {
  return Task("RandomSelectorSequence", Json{{"childProbabilities", Var(weights)}}, std::move(children), name);
}

Json Variable(const std::string& name, const std::string& type) {
  return Json{{"name", name}, {"type", type}};
}
template <class T>
Json Variable(const std::string& name, const std::string& type, T value) {
  return Json{{"name", name}, {"type", type}, {"value", value}};
}

// ---- Enemies ----

// An attack that is started by its parameters and given the time of its clip.
Json Attack(const std::string& name, int attackType, double seconds) {
  return Sequence(name,
                  Json::array({FaceTarget(), SetInt("AttackType", attackType), SetTrigger("Attack"), Wait(seconds)}));
}
Json Thrust() {
  return Sequence("SprintAttack", Json::array({FaceTarget(), SetBool("IsSpecialAttack", true), Wait(2.0)}));
}
Json Armoured(const std::string& name, const std::string& trigger, double seconds) {
  return Sequence(name, Json::array({FaceTarget(), SetTrigger(trigger), Wait(seconds)}));
}
Json JumpBack() {
  return Sequence("BackJump", Json::array({SetTrigger("BackJump"),
                                           Task("BackJump", Json{{"targetEntity", Var("TargetEntity")},
                                                                 {"myEnemyC", Var("MyCharacter")},
                                                                 {"maxDistance", 4.5},
                                                                 {"time", 0.45}}),
                                           Wait(0.25)}));
}
Json Circle() {
  const auto side = [](int direction) {
    return Sequence(direction > 0 ? "Left" : "Right",
                    Json::array({SetBool("WalkAround", true),
                                 Task("ReturnSuccess", Json::object(),
                                      Json::array({Task("WalkAroundTarget", Json{{"targetEntity", Var("TargetEntity")},
                                                                                 {"SharedEnemyC", Var("MyCharacter")},
                                                                                 {"RandomInt", direction},
                                                                                 {"angle", 50}})})),
                                 SetBool("WalkAround", false)}));
  };
  return Task("RandomSelector", Json::object(), Json::array({side(1), side(-1)}), "WalkAround");
}
// Runs at the target until it is within reach (or got away).
Json Chase(const std::string& name, double reach) {
  return Sequence(name, Json::array({SetFloat("Velocity", 1),
                                     Task("ReturnSuccess", Json::object(),
                                          Json::array({Task("Overtake", Json{{"sharedEnemyC", Var("MyCharacter")},
                                                                             {"targetEntity", Var("TargetEntity")},
                                                                             {"chaseDistance", reach},
                                                                             {"vanishDistance", 40},
                                                                             {"SharedSpeed", 3.5},
                                                                             {"isHaveVanishDistance", true}})})),
                                     SetFloat("Velocity", 0)}));
}
Json Rushed(const std::string& name, Json blow) {
  return Sequence(name, Json::array({Chase("Rush", 3.2), std::move(blow)}));
}
Json Block() {
  return Sequence("Block", Json::array({FaceTarget(), SetBool("Block", true), Wait(1.3)}));
}

Json EnemyVariables() {
  Json v = Json::array(
      {Variable("MyEntity", "SharedGameObject"), Variable("MyCharacter", "SharedEnemyC"),
       Variable("InitialPos", "SharedVector3"), Variable("TargetEntity", "SharedGameObject"),
       Variable("PlayerEntity", "SharedGameObject"), Variable("HP", "SharedFloat", 100),
       Variable("isListenEvent", "SharedBool", false), Variable("AttackerPos", "SharedVector3"),
       Variable("ViewRadiu", "SharedFloat", 10), Variable("Detected", "SharedBool", false),
       Variable("IsHaveVanishDistance", "SharedBool", true), Variable("TargetDistance", "SharedFloat", 0),
       Variable("ShortDistanceProbabilityArr", "SharedDoubleArr"),
       Variable("LongDistanceProbabilityArr", "SharedDoubleArr"), Variable("HurtProbabilityArr", "SharedDoubleArr")});
  return v;
}

}  // namespace

Json EnemyTree(FightingStyle style) {
  const bool ranged = style == FightingStyle::archer || style == FightingStyle::torch;
  const std::string hurtEvent = style == FightingStyle::archer ? "MyEvent" : "Hurt";

  // After a hit: the target is known, and the reaction is drawn (jump back, block, or take it).
  const Json hurt = Sequence(
      "Hurt",
      Json::array({Task("HasListenEvent", Json{{"eventName", hurtEvent}, {"isListenEvent", Var("isListenEvent")}}),
                   SetVariable("Detected", true), SetFloat("Velocity", 0),
                   Weighted("Reaction", "HurtProbabilityArr",
                            Json::array({JumpBack(), Block(), Sequence("Null", Json::array({Wait(0.6)}))}))}),
      "lowerPriority");
  const Json recover = Sequence(
      "RecoverBalance", Json::array({Task("RandomRecoverComparison", Json{{"sharedEnemyC", Var("MyCharacter")}}),
                                     SetFloat("Velocity", 0), SetTrigger("RecoverBalance"), Wait(1.4)}));
  const Json lookout = Sequence("Lookout", Json::array({Is("Detected", false), SetFloat("Velocity", 0),
                                                        Task("Detect", Json{{"sharedEnemyC", Var("MyCharacter")},
                                                                            {"targetEntity", Var("TargetEntity")},
                                                                            {"Detected", Var("Detected")},
                                                                            {"viewRadius", Var("ViewRadiu")},
                                                                            {"viewAngleStep", 30},
                                                                            {"viewAngle", 230}})}));

  Json nearActions = Json::array();
  Json farActions = Json::array();
  double reach = 2.6;
  switch (style) {
    case FightingStyle::bandit:
      nearActions = Json::array({Circle(), Attack("Attack1", 1, 1.4), Attack("Attack2", 2, 1.8),
                                 Attack("ComboAttack", 3, 2.5), Thrust(), JumpBack()});
      farActions = Json::array({Rushed("SprintAttack", Thrust()), Circle(), Chase("Approach", 2.2)});
      break;
    case FightingStyle::boss:
      nearActions = Json::array({Attack("Attack1", 1, 1.4), Attack("Attack2", 2, 1.8), Attack("ComboAttack", 3, 2.5),
                                 Armoured("BatiAttack", "BatiAttack", 2.1), Attack("BelowAttack", 5, 1.6), Thrust(),
                                 Armoured("AccumulatorAttack", "AccumulatorAttack", 2.7), JumpBack()});
      farActions =
          Json::array({Rushed("SprintAttack", Thrust()), Rushed("SprintNormalAttack", Attack("DashCut", 4, 1.5)),
                       Rushed("BatiAttack", Armoured("Bati", "BatiAttack", 2.1)), Circle(), Chase("Approach", 2.2)});
      break;
    case FightingStyle::archer:
      reach = 3.0;
      nearActions = Json::array({Attack("Attack2", 2, 1.4), JumpBack()});
      farActions = Json::array({Attack("Attack1", 1, 1.8), Circle()});
      break;
    case FightingStyle::torch:
      reach = 3.0;
      nearActions = Json::array({Attack("Attack2", 2, 1.3), JumpBack()});
      farActions = Json::array({Task("RandomSelector", Json::object(),
                                     Json::array({Attack("Torch", 1, 1.6), Attack("KerosenePot", 3, 2.1)}), "Attack1"),
                                Circle()});
      break;
  }

  Json fightChoices = Json::array();
  fightChoices.push_back(Sequence(
      "Near",
      Json::array({Distance("LessThanOrEqualTo", reach), FaceTarget(), SetFloat("Velocity", 0), WaitBetween(0.3, 0.9),
                   Weighted("NearActions", "ShortDistanceProbabilityArr", nearActions)})));
  if (ranged) {
    // Out of throwing or shooting range: closer first.
    fightChoices.push_back(Sequence("OutOfRange", Json::array({Distance("GreaterThan", 16), Chase("Approach", 12)})));
  }
  fightChoices.push_back(
      Sequence("Far", Json::array({Distance("LessThan", 40), WaitBetween(0.2, 0.6),
                                   Weighted("FarActions", "LongDistanceProbabilityArr", farActions)})));
  fightChoices.push_back(Sequence("Lost", Json::array({SetVariable("Detected", false), SetFloat("Velocity", 0)})));

  const Json fight =
      Sequence("Fight", Json::array({Task("GetTargetXZDistance", Json{{"myEntity", Var("MyEntity")},
                                                                      {"targetEntity", Var("TargetEntity")},
                                                                      {"targetDistance", Var("TargetDistance")}}),
                                     Selector("Choice", fightChoices)}));

  return Json{{"variables", EnemyVariables()},
              {"restartWhenComplete", true},
              {"root", Selector("Root", Json::array({hurt, recover, lookout, fight}))}};
}

namespace {

Json BystanderVariables(bool freed) {
  Json v = Json::array({Variable("MyEntity", "SharedGameObject"), Variable("MyCharacter", "SharedCharacter"),
                        Variable("PlayerEntity", "SharedGameObject"), Variable("Announced", "SharedBool", false),
                        Variable("Finished", "SharedBool", false)});
  if (freed) {
    v.push_back(Variable("FatherEntity", "SharedGameObject"));
    v.push_back(Variable("FatherDistance", "SharedFloat", 0));
    v.push_back(Variable("isSaved", "SharedBool", false));
    v.push_back(Variable("isSeeFather", "SharedBool", false));
  }
  return v;
}

// Part over: the tree event "Finish".
Json Finish() {
  return Sequence("Finish",
                  Json::array({Task("HasReceivedEvent", Json{{"eventName", "Finish"}}), SetVariable("Finished", true)}),
                  "lowerPriority");
}
// The player is near: faced, and announced to the events once.
Json Announce() {
  return Sequence(
      "Announce",
      Json::array({Is("Announced", false),
                   Task("WithinDistance", Json{{"target", Var("PlayerEntity")}, {"distance", 7}}),
                   Task("LookAtObjXY", Json{{"MyEntity", Var("MyEntity")}, {"targetEntity", Var("PlayerEntity")}}),
                   SetVariable("Announced", true),
                   Task("BroadcastDiscoveredPlayer", Json{{"MyCharacter", Var("MyCharacter")}})}),
      "lowerPriority");
}
// A few steps this way and back, now and then.
Json Stroll() {
  return Sequence("Stroll", Json::array({Is("Finished", true), WaitBetween(2.5, 5), SetFloat("Velocity", 1),
                                         Message("AnimationMove", "0.5,1.0,3"), Wait(1.0), SetFloat("Velocity", 0),
                                         WaitBetween(1.5, 3), SetFloat("Velocity", 1),
                                         Message("AnimationMove", "0.5,1.0,4"), Wait(1.0), SetFloat("Velocity", 0)}));
}
// Standing, turned to the player while he is near.
Json Stand() {
  return Selector(
      "Stand",
      Json::array({Sequence("FacePlayer",
                            Json::array({Task("WithinDistance", Json{{"target", Var("PlayerEntity")}, {"distance", 5}}),
                                         Task("LookAtObjXY", Json{{"MyEntity", Var("MyEntity")},
                                                                  {"targetEntity", Var("PlayerEntity")}}),
                                         Wait(0.5)})),
                   Wait(0.5)}));
}
Json Follow(const std::string& name, double distance) {
  return Sequence(name,
                  Json::array({SetFloat("Velocity", 1),
                               Task("ReturnSuccess", Json::object(),
                                    Json::array({Task("FollowEntity", Json{{"targetEntity", Var("FatherEntity")},
                                                                           {"myChaaracter", Var("MyCharacter")},
                                                                           {"targetDistance", Var("FatherDistance")},
                                                                           {"chaseDistance", distance},
                                                                           {"vanishDistance", 400},
                                                                           {"SharedSpeed", 3}})})),
                               SetFloat("Velocity", 0), Wait(0.3)}));
}

}  // namespace

Json BystanderTree() {
  const Json again = Sequence(
      "Saved", Json::array({Task("HasReceivedEvent", Json{{"eventName", "isSaved"}}), SetVariable("Announced", false)}),
      "lowerPriority");
  return Json{{"variables", BystanderVariables(false)},
              {"restartWhenComplete", true},
              {"root", Selector("Root", Json::array({Finish(), again, Announce(), Stroll(), Stand()}))}};
}

Json FreedTree() {
  // Each starts the moment its condition holds and stops the moment it no longer does, whatever
  // the girl was doing.
  const Json toFather = Sequence(
      "ToFather", Json::array({Is("isSaved", true), Is("isSeeFather", false), Follow("GoToFather", 2.0)}), "both");
  const Json withFather =
      Sequence("WithFather", Json::array({Is("isSeeFather", true), Follow("StayWithFather", 1.5)}), "both");
  return Json{{"variables", BystanderVariables(true)},
              {"restartWhenComplete", true},
              {"root", Selector("Root", Json::array({Finish(), Announce(), toFather, withFather, Stand()}))}};
}

}  // namespace qf::chargen

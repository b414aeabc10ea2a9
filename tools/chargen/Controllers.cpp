/*
 * Builds animation controllers as Json: the parameters, the states and the transitions between
 * them. Small helpers each make one parameter, condition, transition, state or sub-machine, and
 * the two public functions nest the results into a single layer named Base. For an enemy, the
 * fighting style first becomes a set of moves, which decides which attack machines exist and which
 * transitions lead to them; bystanders get a flat list of states instead. States and parameters
 * are referred to by plain strings that nothing here checks, so a renamed one must be changed at
 * every use.
 */
#include "tools/chargen/Controllers.h"

#include <vector>

namespace qf::chargen {

namespace {

Json Param(const std::string& name, const std::string& type) {
  Json p{{"name", name}, {"type", type}};
  // A trigger matches none of these types and so gets no default. HP alone starts at 100, since a
  // start at zero would meet the "less than 0.001" conditions that lead to death.
  if (type == "bool") p["default"] = false;
  if (type == "int") p["default"] = 0;
  if (type == "float") p["default"] = name == "HP" ? 100.0 : 0.0;
  return p;
}

Json If(const std::string& parameter) {
  return Json{{"parameter", parameter}, {"mode", "if"}};
}
Json IfNot(const std::string& parameter) {
  return Json{{"parameter", parameter}, {"mode", "ifNot"}};
}
Json Compare(const std::string& parameter, const std::string& mode, double threshold) {
  return Json{{"parameter", parameter}, {"mode", mode}, {"threshold", threshold}};
}

Json To(const std::string& to, double duration, Json conditions) {
  return Json{{"to", to}, {"duration", duration}, {"conditions", std::move(conditions)}};
}
// Unlike To, this waits for a point in the clip: 1.0 is its end, a smaller exitTime leaves
// earlier. Conditions, if given, come on top of the exit time.
Json AtEnd(const std::string& to, double duration, double exitTime = 1.0, Json conditions = Json::array()) {
  return Json{{"to", to},
              {"duration", duration},
              {"conditions", std::move(conditions)},
              {"hasExitTime", true},
              {"exitTime", exitTime}};
}

Json State(const std::string& name, const std::string& clip, Json transitions, double speed = 1.0) {
  Json s{{"name", name}, {"clip", clip}};
  // The speed is written only when it differs from 1, so a state without the key plays at normal
  // speed.
  if (speed != 1.0) s["speed"] = speed;
  s["transitions"] = std::move(transitions);
  return s;
}

// Each machine carries exactly one behaviour class. Without a defaultState the key is left out, as
// for the machines with a single state and for Idle, whose state of that name comes first.
Json Machine(const std::string& name, const std::string& behaviour, Json states, Json entry = Json::array(),
             const std::string& defaultState = "") {
  Json m{{"name", name},
         {"behaviours", Json::array({Json{{"class", behaviour}}})},
         {"states", std::move(states)},
         {"entryTransitions", std::move(entry)}};
  if (!defaultState.empty()) m["defaultState"] = defaultState;
  return m;
}

// A one-state sub-machine that plays its clip once and leaves.
Json Once(const std::string& name, const std::string& behaviour, const std::string& clip, double speed = 1.0) {
  return Machine(name, behaviour, Json::array({State(name, clip, Json::array({AtEnd("Exit", 0.12)}), speed)}));
}

const std::string kEnemyClips = "Animation/Enemy1/";
const std::string kBanditClips = "Animation/Bandit/";

struct Moves {
  bool special = false;                              // the thrust
  bool armoured = false;                             // the super-armoured and the charged blow
  std::vector<std::pair<int, std::string>> attacks;  // AttackType -> clip
};

// The numbers must agree with the AttackType values the behaviour trees set: the captain's dash
// cut sends 4, the boss's low sweep 5, the torch man's pot 3. Each style needs at least one
// attack, because EnemyController takes the first as the default state.
Moves MovesOf(FightingStyle style) {
  Moves m;
  switch (style) {
    case FightingStyle::bandit:
      m.special = true;
      m.attacks = {{1, kEnemyClips + "Attack1"},
                   {2, kEnemyClips + "Attack2"},
                   {3, kBanditClips + "ComboAttack"},
                   {4, kBanditClips + "DashCut"}};
      break;
    case FightingStyle::boss:
      m.special = m.armoured = true;
      m.attacks = {{1, kEnemyClips + "Attack1"},
                   {2, kEnemyClips + "Attack2"},
                   {3, kBanditClips + "ComboAttack"},
                   {4, kBanditClips + "DashCut"},
                   {5, kBanditClips + "BelowAttack"}};
      break;
    // The archer and the torch man leave both flags false, so they get neither the machines of the
    // special and armoured attacks nor transitions to them.
    case FightingStyle::archer:
      m.attacks = {{1, kBanditClips + "Shoot"}, {2, kBanditClips + "BowBash"}};
      break;
    case FightingStyle::torch:
      m.attacks = {{1, kBanditClips + "ThrowTorch"}, {2, kBanditClips + "TorchSwing"}, {3, kBanditClips + "ThrowPot"}};
      break;
  }
  return m;
}

// What an enemy standing, running or circling may start.
Json Actions(const Moves& m) {
  // The flags tested here are the ones EnemyController tests when it adds the machines, so that no
  // transition names a machine the controller lacks.
  Json t = Json::array();
  if (m.special) t.push_back(To("Base.SpecialAttack", 0.08, Json::array({If("IsSpecialAttack")})));
  if (m.armoured) {
    t.push_back(To("Base.BatiAttack", 0.08, Json::array({If("BatiAttack")})));
    t.push_back(To("Base.AccumulatorAttack", 0.08, Json::array({If("AccumulatorAttack")})));
  }
  t.push_back(To("Base.Attack", 0.08, Json::array({If("Attack")})));
  t.push_back(To("Base.Block", 0.06, Json::array({If("Block")})));
  t.push_back(To("Base.BackJump", 0.05, Json::array({If("BackJump")})));
  t.push_back(To("Base.RecoverBalance", 0.1, Json::array({If("RecoverBalance")})));
  return t;
}

// Takes the list by value, so the caller's shared actions stay as they are, and adds item by item
// to keep one flat array rather than an array inside an array.
Json Append(Json list, const Json& more) {
  for (const Json& item : more) list.push_back(item);
  return list;
}

}  // namespace

Json EnemyController(const std::string& name, FightingStyle style, double tempo) {
  const Moves m = MovesOf(style);
  Json parameters = Json::array();
  // Every style declares the same parameters, even those for moves it lacks, such as BatiAttack
  // for an archer.
  for (const char* trigger : {"Attack", "Hurt", "Unbalance", "Executed", "BeDetect", "Flick", "FallGround", "Vigilant",
                              "Thank", "Menace", "BackJump", "RecoverBalance", "BatiAttack", "AccumulatorAttack"})
    parameters.push_back(Param(trigger, "trigger"));
  for (const char* flag : {"Block", "NotHitDead", "IsSpecialAttack", "Straining", "Jump", "WalkAround"})
    parameters.push_back(Param(flag, "bool"));
  for (const char* integer : {"HurtType", "State", "AttackType"}) parameters.push_back(Param(integer, "int"));
  for (const char* number : {"HP", "Velocity"}) parameters.push_back(Param(number, "float"));

  // Built once and copied into the Idle, Run and WalkAround states, which each add their own ways
  // out.
  const Json actions = Actions(m);
  Json machines = Json::array();
  // The trees set Velocity to 1 for a chase and to 0 after it, so the threshold of 0.5 lies
  // between the two. Run uses the same threshold the other way round; at exactly 0.5 neither
  // transition fires. Menace stays inside this machine and returns to Idle when its clip ends.
  machines.push_back(Machine(
      "Idle", "IdleAIStateMachineBehaviour",
      Json::array(
          {State("Idle", kEnemyClips + "Idle",
                 Append(Append(actions, Json::array({To("Menace", 0.1, Json::array({If("Menace")}))})),
                        Json::array({To("Base.WalkAround", 0.1, Json::array({If("WalkAround")})),
                                     To("Base.Run", 0.12, Json::array({Compare("Velocity", "greater", 0.5)}))}))),
           State("Menace", kBanditClips + "Menace", Json::array({AtEnd("Idle", 0.1)}))})));
  machines.push_back(Machine(
      "Run", "RunAIStateMachineBehaviour",
      Json::array({State(
          "Run", kEnemyClips + "Run",
          Append(actions, Json::array({To("Base.Idle", 0.12, Json::array({Compare("Velocity", "less", 0.5)}))})))})));
  // WalkAround is a bool, not a trigger: the walk lasts until the tree clears it after circling.
  machines.push_back(Machine(
      "WalkAround", "WalkAroundAIStateMachineBehaviour",
      Json::array({State("WalkAround", kBanditClips + "WalkAround",
                         Append(actions, Json::array({To("Base.Idle", 0.1, Json::array({IfNot("WalkAround")}))})))})));

  Json attackStates = Json::array();
  Json attackEntry = Json::array();
  // One state per attack, named by its number. A bandit gets Attack1 to Attack4, all at the given
  // tempo, which also applies to the special and armoured attacks but not to blocks, jumps or
  // reactions.
  for (const auto& [type, clip] : m.attacks) {
    const std::string state = "Attack" + std::to_string(type);
    attackStates.push_back(State(state, clip, Json::array({AtEnd("Exit", 0.15)}), tempo));
    // The first attack needs no entry transition because it is the machine's default state. For a
    // bandit the entries test AttackType for 2, 3 and 4, and the value 1 matches none of them and
    // is left to the default.
    if (type != m.attacks.front().first)
      attackEntry.push_back(To(state, 0, Json::array({Compare("AttackType", "equals", type)})));
  }
  machines.push_back(Machine("Attack", "AttackAIStateMachineBehaviour", attackStates, attackEntry,
                             "Attack" + std::to_string(m.attacks.front().first)));
  if (m.special) {
    machines.push_back(
        Once("SpecialAttack", "SpecialAttackAIStateMachineBehaviour", kBanditClips + "SprintThrust", tempo));
  }
  if (m.armoured) {
    machines.push_back(Once("BatiAttack", "BatiAttackAIStateMachineBehaviour", kBanditClips + "BatiAttack", tempo));
    machines.push_back(Once("AccumulatorAttack", "AccumulatorAttackAIStateMachineBehaviour",
                            kBanditClips + "AccumulatorAttack", tempo));
  }
  machines.push_back(Machine("Block", "BlockAIStateMachineBehaviour",
                             Json::array({State("Block", kEnemyClips + "Block", Json::array({AtEnd("Exit", 0.1)}))})));
  machines.push_back(Once("BackJump", "BackJumpAIStateMachineBehaviour", kBanditClips + "BackJump"));
  machines.push_back(Once("RecoverBalance", "RecoverBalanceAIStateMachineBehaviour", kBanditClips + "RecoverBalance"));
  // Three ways out: to Dead once HP is below 0.001, to Block from 0.35 of the clip if the tree has
  // chosen to block, so that the guard comes up before the flinch is over, and otherwise out at
  // the end.
  machines.push_back(Machine(
      "Hurt", "HurtAIStateMachineBehaviour",
      Json::array(
          {State("Hurt", kEnemyClips + "Hurt",
                 Json::array({To("Base.Dead", 0.1, Json::array({Compare("HP", "less", 0.001)})),
                              AtEnd("Base.Block", 0.05, 0.35, Json::array({If("Block")})), AtEnd("Exit", 0.1)}))})));
  machines.push_back(Once("Flick", "FlickAIStateMachineBehaviour", kEnemyClips + "Flick"));
  machines.push_back(Machine(
      "Unbalance", "UnbalanceAIStateMachineBehaviour",
      Json::array({State(
          "Unbalance", kEnemyClips + "Unbalance",
          Json::array({To("Base.Dead", 0.1, Json::array({Compare("HP", "less", 0.001)})), AtEnd("Exit", 0.15)}))})));
  machines.push_back(Once("BeDetect", "BeDetectAIStateMachineBehaviour", kEnemyClips + "BeDetect"));
  machines.push_back(Once("Vigilant", "VigilantAIStateMachineBehaviour", kEnemyClips + "Vigilant"));
  // Leads to Dead when the clip ends, whatever HP says, so it does not use Once, which would exit
  // the machine.
  machines.push_back(
      Machine("Executed", "ExecutedAIStateMachineBehaviour",
              Json::array({State("Executed", kEnemyClips + "Executed", Json::array({AtEnd("Base.Dead", 0.1)}))})));
  machines.push_back(Machine("Dead", "DeadAIStateMachineBehaviour",
                             Json::array({State("Dead", kEnemyClips + "Dead", Json::array())})));

  // An enemy without hit points is unbalanced until it dies: only an execution, another hit (whose
  // state leads to death) or death take it from there. Being seen through, flicked or alerted by
  // a comrade would end in the idle state at no hit points, standing again.
  const auto alive = [](const char* trigger) { return Json::array({If(trigger), Compare("HP", "greater", 0.001)}); };
  Json any = Json::array(
      {To("Executed", 0.05, Json::array({If("Executed")})), To("Unbalance", 0.08, Json::array({If("Unbalance")})),
       To("BeDetect", 0.05, alive("BeDetect")), To("Flick", 0.05, alive("Flick")),
       To("Base.Hurt.Hurt", 0.04, Json::array({If("Hurt")})), To("Vigilant", 0.1, alive("Vigilant"))});
  // Index 4 is the Hurt transition in the list above and must follow it if the order changes. The
  // flag lets a new hit enter the hurt state again while an earlier one is still playing.
  any[4]["canTransitionToSelf"] = true;

  // The layer has no states of its own, as each one sits in a sub-machine; the default names the
  // Idle machine.
  Json layer{{"name", "Base"},
             {"weight", 1},
             {"defaultState", "Idle"},
             {"states", Json::array()},
             {"stateMachines", machines},
             {"anyStateTransitions", any}};
  return Json{{"name", name}, {"parameters", parameters}, {"layers", Json::array({layer})}};
}

Json BystanderController(const std::string& name, const std::string& clipFolder, bool villager) {
  Json parameters = Json::array(
      {Param("Thank", "trigger"), Param("Menace", "trigger"), Param("State", "int"), Param("Velocity", "float")});
  if (villager) {
    parameters.push_back(Param("eat", "bool"));
    parameters.push_back(Param("sleep", "bool"));
  }
  const Json thank = To("Thank", 0.1, Json::array({If("Thank")}));
  // State 1 means fear. Idle and Walk both lead there, and Fear returns to Idle as soon as State
  // has another value.
  const Json fear = To("Fear", 0.15, Json::array({Compare("State", "equals", 1)}));
  Json idle = Json::array({fear, thank});
  // The dog is recognised by its exact folder, trailing slash included. It gets no Menace state,
  // and its Walk state keeps that name but plays the Run clip.
  const bool menace = clipFolder != "Animation/Dog/";
  if (menace) idle.push_back(To("Menace", 0.1, Json::array({If("Menace")})));
  idle.push_back(To("Walk", 0.15, Json::array({Compare("Velocity", "greater", 0.5)})));
  if (villager) {
    idle.push_back(To("Eat", 0.15, Json::array({If("eat")})));
    idle.push_back(To("Sleep", 0.2, Json::array({If("sleep")})));
  }
  const std::string walkClip = menace ? "Walk" : "Run";
  Json states = Json::array();
  states.push_back(State("Idle", clipFolder + "Idle", idle));
  states.push_back(State("Walk", clipFolder + walkClip,
                         Json::array({fear, To("Idle", 0.15, Json::array({Compare("Velocity", "less", 0.5)}))})));
  // Thanks can interrupt fear. The Thank state ends in Idle, so if State is still 1 the fear
  // transition there applies again.
  states.push_back(State("Fear", clipFolder + "Fear",
                         Json::array({thank, To("Idle", 0.2, Json::array({Compare("State", "notEqual", 1)}))})));
  states.push_back(State("Thank", clipFolder + "Thank", Json::array({AtEnd("Idle", 0.15)})));
  if (menace) states.push_back(State("Menace", clipFolder + "Menace", Json::array({AtEnd("Idle", 0.15)})));
  if (villager) {
    // Eating and sleeping last as long as their bools are set. Clearing the bool is the only way
    // out, and it leads through Idle, so fear or walking can follow only from there.
    states.push_back(State("Eat", clipFolder + "Eat", Json::array({To("Idle", 0.15, Json::array({IfNot("eat")}))})));
    states.push_back(
        State("Sleep", clipFolder + "Sleep", Json::array({To("Idle", 0.2, Json::array({IfNot("sleep")}))})));
  }
  Json layer{{"name", "Base"},
             {"weight", 1},
             {"defaultState", "Idle"},
             {"states", states},
             {"stateMachines", Json::array()},
             {"anyStateTransitions", Json::array()}};
  return Json{{"name", name}, {"parameters", parameters}, {"layers", Json::array({layer})}};
}

}  // namespace qf::chargen

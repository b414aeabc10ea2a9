#pragma once
// An animation controller asset: parameters and layers of (nested) state machines with states,
// transitions and attached behaviours. Immutable once loaded and shared by every animator using
// it; the run-time state lives in Animator. Format in docs/formats.md.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"

namespace qf {

// Stable 32-bit hash of a state name (FNV-1a), used for short-name and full-path hashes.
int AnimatorStringToHash(std::string_view name);

enum class AnimatorParameterType { Trigger, Bool, Int, Float };

struct AnimatorParameterDef {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0.0f;  // bools and triggers: non-zero is set; ints: truncated
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int parameter = -1;  // index into the controller's parameters
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;
};

// Where a transition leads: a state, a sub-machine (entered through its entry) or the exit of the
// machine that declares the transition.
struct AnimatorDestination {
  enum class Kind { State, Machine, Exit } kind = Kind::State;
  int index = -1;  // state or machine index in the layer
};

struct AnimatorTransition {
  std::vector<AnimatorCondition> conditions;
  AnimatorDestination destination;
  bool hasExitTime = false;
  float exitTime = 1.0f;             // normalised
  float duration = 0.0f;             // seconds of blending
  bool canTransitionToSelf = false;  // Any State transitions only
};

struct BehaviourDef {
  std::string className;
  nlohmann::json fields;  // configured fields, handed to the behaviour's Configure
};

struct AnimatorStateDef {
  std::string name;
  std::string fullPath;  // "Base.Attack.Attack1"
  int shortNameHash = 0;
  int fullPathHash = 0;
  std::string clip;  // clip name (inline clip of the controller) or resource path
  float speed = 1.0f;
  int loop = -1;    // -1: as the clip says; 0 or 1: forced
  int machine = 0;  // the machine that contains the state
  std::vector<AnimatorTransition> transitions;
  std::vector<BehaviourDef> behaviours;
};

struct StateMachineDef {
  std::string name;
  std::string fullPath;
  int fullPathHash = 0;
  int parent = -1;                                   // -1 for the layer's root machine (index 0)
  AnimatorDestination defaultDestination;            // where the entry leads when no entry transition matches
  std::vector<AnimatorTransition> entryTransitions;  // conditions only
  // Transitions taken from this machine's node in its parent when the machine is left through its
  // exit; declared on the child machine as "exitTransitions".
  std::vector<AnimatorTransition> exitTransitions;
  std::vector<AnimatorTransition> anyStateTransitions;  // root machine only
  std::vector<BehaviourDef> behaviours;
};

struct AnimatorLayerDef {
  std::string name;
  float weight = 1.0f;
  std::vector<AnimatorStateDef> states;
  std::vector<StateMachineDef> machines;  // [0] is the root machine
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorParameterDef> parameters;
  std::vector<AnimatorLayerDef> layers;
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> inlineClips;

  // Parses a controller; throws std::runtime_error naming the fault (unknown state in a
  // transition, unknown parameter, bad mode) — a broken controller is a packaging fault.
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j, std::string name = {});
  // Loads from data/Animation/... by path; null with a warning when missing. Cached.
  static std::shared_ptr<const AnimatorController> Load(std::string_view path);

  int FindParameter(std::string_view parameterName) const;
  // The clip a state plays: an inline clip of this controller, else a clip resource.
  std::shared_ptr<const AnimationClip> ResolveClip(std::string_view clipName) const;
  // What a data check reports: clips that are neither inline nor resources, and behaviour classes
  // that are not registered, one line each.
  std::vector<std::string> MissingReferences() const;
};

}  // namespace qf

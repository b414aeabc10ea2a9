#pragma once
// Plays an animation controller on its game object: parameters, per-layer state machines with
// transitions and blends, clip events (operations called by name on the object's components),
// state machine behaviours, clip overrides and a sampled pose for drawing. Advanced once per
// frame by AnimatorSystem in the animation phase.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace qf {

struct AnimatorStateInfo {
  int shortNameHash = 0;
  int fullPathHash = 0;
  // Seconds of clip played divided by its length: 1.5 is half-way through the second loop.
  float normalizedTime = 0.0f;
  float length = 0.0f;  // clip length in seconds (state speed not applied)
  float speed = 1.0f;
  bool loop = false;
  bool valid = false;
  // True when the name is the state's short name or its full path ("Base.Attack.Attack1").
  bool IsName(std::string_view name) const {
    const int h = AnimatorStringToHash(name);
    return valid && (h == shortNameHash || h == fullPathHash);
  }
};

// A set of clip replacements: clip name (as the state names it, or the clip's own name) to the
// resource path of the clip to play instead.
struct AnimatorOverrideController {
  std::map<std::string, std::string> clips;
};

class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  // Resource path of the controller, loaded on Awake ("Animation/Demo/DemoFigure").
  std::string controllerPath;
  // Playback speed of every layer; events and exit times follow it.
  float speed = 1.0f;

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  // Replaces the controller; states restart at their defaults on the next Start or at once if
  // the animator has already started. Parameters take their defaults. Asked from inside a
  // callback of this animator, it happens when that callback's step is over.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // Parameters. An unknown name, or one of another type, warns once and does nothing.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  bool GetBool(std::string_view name) const;
  // A trigger that is set and not yet consumed by a transition.
  bool IsTriggerSet(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  int layerCount() const { return static_cast<int>(layers_.size()); }
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  // Switches a layer to the named state (short name or full path) at once. Called from inside a
  // callback of this animator, it takes effect when that callback's step is over.
  void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);

  // Clip overrides: take effect at once, also on the state playing now (its time is kept).
  void SetOverrideController(const AnimatorOverrideController& overrides);
  // The replacements in effect (none after ClearOverrides).
  const AnimatorOverrideController& overrides() const { return overrides_; }
  void ClearOverrides();

  // Advances by one frame of game time (AnimatorSystem calls it).
  void Advance(float deltaTime);

  // Bone name -> local rotation of the sampled, blended pose (empty without pose keys).
  std::map<std::string, Quat> SampledPose() const;

  template <class T>
  T* GetBehaviour() const {
    for (auto& b : behaviours_)
      if (T* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetBehaviours() const {
    std::vector<T*> out;
    for (auto& b : behaviours_)
      if (T* t = dynamic_cast<T*>(b.get())) out.push_back(t);
    return out;
  }

 private:
  struct Playback {
    int state = -1;
    float time = 0.0f;      // seconds of clip played since the state began (not wrapped)
    float prevTime = 0.0f;  // at the start of this frame's advance
  };
  struct LayerRuntime {
    Playback current;
    Playback next;
    bool blending = false;
    float blendElapsed = 0.0f;
    float blendDuration = 0.0f;
    std::vector<std::shared_ptr<const AnimationClip>> clips;             // per state, overrides applied
    std::vector<std::vector<StateMachineBehaviour*>> stateBehaviours;    // per state
    std::vector<std::vector<StateMachineBehaviour*>> machineBehaviours;  // per machine
  };
  struct Route {
    int state = -1;
    int keepDepth = 1 << 20;  // machines at this depth or deeper are left and entered again
  };
  struct PendingPlay {
    std::string state;
    int layer = 0;
    float normalizedTime = 0.0f;
  };

  void Build();
  void ResolveClips();
  void EnterDefaults();
  void AdvanceLayer(int layerIndex, float deltaTime);
  bool TryTransitions(int layerIndex);
  bool ConditionsPass(const AnimatorTransition& t) const;
  void ConsumeTriggers(const AnimatorTransition& t);
  bool ExitTimeReached(const LayerRuntime& layer, const AnimatorTransition& t) const;
  Route Resolve(int layerIndex, AnimatorDestination destination);
  void StartTransition(int layerIndex, const Route& route, float duration, float startTime = 0.0f);
  void FinishBlend(int layerIndex);
  void FireEvents(int layerIndex, const Playback& p, bool includeStart);
  void StateCallback(int layerIndex, const Playback& playback, int kind);
  std::vector<int> MachineChain(int layerIndex, int state) const;
  AnimatorStateInfo Info(int layerIndex, const Playback& p) const;
  float ClipLength(const LayerRuntime& layer, int state) const;
  bool StateLoops(const LayerRuntime& layer, int state) const;
  int ParameterIndex(std::string_view name, AnimatorParameterType type) const;
  void WarnOnce(const std::string& text) const;
  int FindState(int layerIndex, std::string_view name) const;
  void PlayNow(const PendingPlay& request);
  void FlushPendingPlays();

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<float> values_;  // parameter values; bools and triggers are 0 or 1
  std::vector<LayerRuntime> layers_;
  std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours_;
  AnimatorOverrideController overrides_;
  std::vector<PendingPlay> pendingPlays_;
  std::shared_ptr<const AnimatorController> pendingController_;
  bool hasPendingController_ = false;
  mutable std::set<std::string, std::less<>> warned_;
  int callbackDepth_ = 0;
  unsigned playGeneration_ = 0;  // changes whenever a layer's state is replaced
  bool entered_ = false;
};

}  // namespace qf

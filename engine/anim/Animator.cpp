/*
 * Runs a controller's layered state machines frame by frame: it moves playback forward, fires clip
 * events, picks transitions, blends between two states and tells behaviours what happened. Build
 * turns the controller into runtime arrays that share the indexes of its parameters, layers,
 * states and machines, so those indexes hold until the next Build. Advance drives AdvanceLayer,
 * which leads through TryTransitions, Resolve and StartTransition to the callbacks. While
 * callbackDepth_ is above zero, Play and SetController queue their request, and FlushPendingPlays
 * carries it out later. playGeneration_ lets a running step notice that playback was replaced.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/ComponentRegistry.h"

namespace qf {

namespace {
enum CallbackKind { kEnter, kUpdate, kExit };
constexpr int kMaxResolveSteps = 64;  // guards against entry/exit loops in a controller
}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Fields(FieldVisitor& v) {
  v("controller", controllerPath);
  v("speed", speed);
}

// A controller set before Awake wins over controllerPath. Load may return null for a missing
// resource; Build then leaves no layers and Advance does nothing.
void Animator::Awake() {
  if (!controller_ && !controllerPath.empty()) SetController(AnimatorController::Load(controllerPath));
}

// Play or Advance may have entered states before Start runs; entering the defaults again would
// throw that playback away.
void Animator::Start() {
  if (!entered_) EnterDefaults();
}

void Animator::OnEnable() {
  gameObject()->scene().engine().Service<AnimatorSystem>().Add(this);
}

// The system was handed a bare pointer in OnEnable, so it has to let go before this object is
// gone. FindService may come back empty, and then there is nothing to leave.
void Animator::OnDestroy() {
  if (auto* system = gameObject()->scene().engine().FindService<AnimatorSystem>()) system->Remove(this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  if (callbackDepth_ > 0) {
    // Behaviours and clips of the old controller are in use on the stack.
    pendingController_ = std::move(controller);
    hasPendingController_ = true;
    return;
  }
  // Read before entered_ is cleared: it tells whether the new defaults are entered here or left to
  // Start or Advance.
  const bool restart = entered_;
  controller_ = std::move(controller);
  entered_ = false;
  Build();
  if (restart) EnterDefaults();
}

// Rebuilds the runtime data from controller_. Layers start with no state (index -1), queued plays
// are dropped, and a null controller leaves the arrays empty. overrides_ is left alone, so
// ResolveClips applies the same replacements to the new controller.
void Animator::Build() {
  layers_.clear();
  behaviours_.clear();
  values_.clear();
  pendingPlays_.clear();
  ++playGeneration_;
  if (!controller_) return;
  // Int defaults lose their fraction, so 2.7 becomes 2 and -2.7 becomes -2; GetInteger and Equals
  // conditions then see a whole number.
  for (const auto& p : controller_->parameters)
    values_.push_back(p.type == AnimatorParameterType::Int ? std::trunc(p.defaultValue) : p.defaultValue);
  // Creates the behaviours of one state or machine. behaviours_ owns the objects and the layers
  // keep raw pointers; these stay valid when the vector grows, since only the unique_ptrs move.
  auto make = [this](const std::vector<BehaviourDef>& defs) {
    std::vector<StateMachineBehaviour*> out;
    for (const auto& def : defs) {
      auto b = StateMachineBehaviourRegistry::Instance().Create(def.className);
      if (!b) {
        WarnOnce("unknown state machine behaviour class \"" + def.className + "\"");
        continue;
      }
      b->Configure(def.fields);
      out.push_back(b.get());
      behaviours_.push_back(std::move(b));
    }
    return out;
  };
  layers_.resize(controller_->layers.size());
  // An entry is pushed for each machine and state even when its list is empty, so both arrays can
  // be indexed with controller indexes.
  for (size_t l = 0; l < layers_.size(); ++l) {
    const auto& def = controller_->layers[l];
    for (const auto& m : def.machines) layers_[l].machineBehaviours.push_back(make(m.behaviours));
    for (const auto& s : def.states) layers_[l].stateBehaviours.push_back(make(s.behaviours));
  }
  ResolveClips();
}

// Fills the clip list with one entry per state, null where ResolveClip gives nothing. Playback is
// not touched, so a replaced clip carries on at the same time in seconds, not at the same fraction
// of its length.
void Animator::ResolveClips() {
  if (!controller_) return;
  for (size_t l = 0; l < layers_.size(); ++l) {
    auto& clips = layers_[l].clips;
    clips.clear();
    for (const auto& s : controller_->layers[l].states) {
      std::string name = s.clip;
      // For "Hero/Sword/Slash" the short name is "Slash"; a name without a slash is its own short
      // name. An override under the full name beats one under the short name.
      std::string shortName = name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1);
      auto it = overrides_.clips.find(name);
      if (it == overrides_.clips.end()) it = overrides_.clips.find(shortName);
      // A replacement goes through the same lookup as a state's own clip, so it may name an inline
      // clip of the controller as well as a resource.
      clips.push_back(it != overrides_.clips.end() ? controller_->ResolveClip(it->second)
                                                   : controller_->ResolveClip(name));
    }
  }
}

// Replaces the whole set: replacements from an earlier call are not merged in.
void Animator::SetOverrideController(const AnimatorOverrideController& overrides) {
  overrides_ = overrides;
  ResolveClips();
}

void Animator::ClearOverrides() {
  overrides_.clips.clear();
  ResolveClips();
}

// Sends each layer through the entry of its root machine (index 0), so a passing entry transition
// can pick a state other than the default one.
void Animator::EnterDefaults() {
  entered_ = true;
  for (size_t l = 0; l < layers_.size(); ++l) {
    Route route = Resolve(static_cast<int>(l), {AnimatorDestination::Kind::Machine, 0});
    StartTransition(static_cast<int>(l), route, 0.0f);
  }
  // Requests made by the callbacks above wait until the loop is over, since a queued controller
  // rebuilds layers_.
  FlushPendingPlays();
}

// ---- parameters ----

int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type) const {
  // A result of 0 or more is also a valid index into values_, which Build fills in parameter
  // order. Without a controller a name counts as missing.
  const int i = controller_ ? controller_->FindParameter(name) : -1;
  if (i < 0) {
    WarnOnce(fmt::format("animator parameter \"{}\" does not exist", name));
    return -1;
  }
  if (controller_->parameters[static_cast<size_t>(i)].type != type) {
    WarnOnce(fmt::format("animator parameter \"{}\" has another type", name));
    return -1;
  }
  return i;
}

// The text itself is the key, kept per animator and not cleared by SetController, so a mistake
// repeated each frame logs one line. warned_ is mutable because the const getters report through
// here.
void Animator::WarnOnce(const std::string& text) const {
  if (warned_.insert(text).second) {
    const std::string where = gameObject() ? gameObject()->name : std::string("?");
    log::Warningf("{} (on {})", text, where);
  }
}

// The trigger stays at 1 until ConsumeTriggers, ResetTrigger or a Build clears it, so it can wait
// through several frames, for example while a blend holds back transitions.
void Animator::SetTrigger(std::string_view name) {
  if (int i = ParameterIndex(name, AnimatorParameterType::Trigger); i >= 0) values_[static_cast<size_t>(i)] = 1.0f;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = ParameterIndex(name, AnimatorParameterType::Trigger); i >= 0) values_[static_cast<size_t>(i)] = 0.0f;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (int i = ParameterIndex(name, AnimatorParameterType::Bool); i >= 0)
    values_[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}
// Held as a float like the other parameters, which is exact for whole numbers up to 16777216 in
// size.
void Animator::SetInteger(std::string_view name, int value) {
  if (int i = ParameterIndex(name, AnimatorParameterType::Int); i >= 0)
    values_[static_cast<size_t>(i)] = static_cast<float>(value);
}
void Animator::SetFloat(std::string_view name, float value) {
  if (int i = ParameterIndex(name, AnimatorParameterType::Float); i >= 0) values_[static_cast<size_t>(i)] = value;
}
bool Animator::GetBool(std::string_view name) const {
  const int i = ParameterIndex(name, AnimatorParameterType::Bool);
  return i >= 0 && values_[static_cast<size_t>(i)] != 0.0f;
}
bool Animator::IsTriggerSet(std::string_view name) const {
  const int i = ParameterIndex(name, AnimatorParameterType::Trigger);
  return i >= 0 && values_[static_cast<size_t>(i)] != 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
  const int i = ParameterIndex(name, AnimatorParameterType::Int);
  return i >= 0 ? static_cast<int>(values_[static_cast<size_t>(i)]) : 0;
}
float Animator::GetFloat(std::string_view name) const {
  const int i = ParameterIndex(name, AnimatorParameterType::Float);
  return i >= 0 ? values_[static_cast<size_t>(i)] : 0.0f;
}
bool Animator::HasParameter(std::string_view name) const {
  return controller_ && controller_->FindParameter(name) >= 0;
}

// ---- state info ----

float Animator::ClipLength(const LayerRuntime& layer, int state) const {
  const auto& clip = layer.clips[static_cast<size_t>(state)];
  return clip ? clip->length : 1.0f;  // a state without a clip lasts one second
}

// A loop setting of 0 or more on the state decides; a negative one leaves it to the clip, and
// without a clip the state is held. The layer's index is worked out from its address, so pass an
// element of layers_, not a copy.
bool Animator::StateLoops(const LayerRuntime& layer, int state) const {
  const auto& def =
      controller_->layers[static_cast<size_t>(&layer - layers_.data())].states[static_cast<size_t>(state)];
  if (def.loop >= 0) return def.loop == 1;
  const auto& clip = layer.clips[static_cast<size_t>(state)];
  return clip && clip->loop;
}

// Takes the playback as an argument so that it can also describe a state that was just left, from
// a saved copy. With no state the result keeps valid == false.
AnimatorStateInfo Animator::Info(int layerIndex, const Playback& p) const {
  AnimatorStateInfo info;
  if (p.state < 0) return info;
  const auto& layer = layers_[static_cast<size_t>(layerIndex)];
  const auto& def = controller_->layers[static_cast<size_t>(layerIndex)].states[static_cast<size_t>(p.state)];
  info.valid = true;
  info.shortNameHash = def.shortNameHash;
  info.fullPathHash = def.fullPathHash;
  info.length = ClipLength(layer, p.state);
  info.normalizedTime = p.time / info.length;
  info.speed = def.speed;
  info.loop = StateLoops(layer, p.state);
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  return Info(layer, layers_[static_cast<size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount() || !layers_[static_cast<size_t>(layer)].blending) return {};
  return Info(layer, layers_[static_cast<size_t>(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].blending;
}

// ---- playing ----

int Animator::FindState(int layerIndex, std::string_view name) const {
  // Full paths get a pass of their own first, so a short name cannot hide an exact path. If
  // several machines use the same short name, the first state in controller order is taken. The
  // caller must have checked controller_ and layerIndex.
  const auto& states = controller_->layers[static_cast<size_t>(layerIndex)].states;
  for (size_t s = 0; s < states.size(); ++s)
    if (states[s].fullPath == name) return static_cast<int>(s);
  for (size_t s = 0; s < states.size(); ++s)
    if (states[s].name == name) return static_cast<int>(s);
  return -1;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  // The name is copied because the caller's string may be gone by the time a queued request runs.
  PendingPlay request{std::string(stateName), layer, normalizedTime};
  if (callbackDepth_ > 0) {
    pendingPlays_.push_back(std::move(request));
    return;
  }
  PlayNow(request);
  FlushPendingPlays();  // what the callbacks of this switch asked for
}

// Turns a request into a transition without a blend. The start time is a fraction of the clip, so
// 0.5 on a 2-second clip starts at 1 second, and a negative value starts at 0. An unknown layer or
// state warns and leaves playback as it is.
void Animator::PlayNow(const PendingPlay& request) {
  if (!controller_ || request.layer < 0 || request.layer >= layerCount()) {
    WarnOnce(fmt::format("animator layer {} does not exist", request.layer));
    return;
  }
  const int state = FindState(request.layer, request.state);
  if (state < 0) {
    WarnOnce("animator state \"" + request.state + "\" does not exist");
    return;
  }
  // Keeps Start and Advance from entering the defaults over this state.
  entered_ = true;
  // Events before the start time do not fire; one exactly at it does.
  StartTransition(
      request.layer, Route{state}, 0.0f,
      std::max(0.0f, request.normalizedTime) * ClipLength(layers_[static_cast<size_t>(request.layer)], state));
}

// Runs queued requests once no callback is active. A waiting controller goes first, and Build then
// drops the plays queued alongside it.
void Animator::FlushPendingPlays() {
  if (hasPendingController_ && callbackDepth_ == 0) {
    // Cleared first, because SetController can come back here through EnterDefaults.
    hasPendingController_ = false;
    SetController(std::move(pendingController_));
  }
  while (!pendingPlays_.empty() && callbackDepth_ == 0) {
    // Taken out of the queue before it runs: its callbacks may push further requests, which this
    // loop then handles in order.
    PendingPlay request = std::move(pendingPlays_.front());
    pendingPlays_.erase(pendingPlays_.begin());
    PlayNow(request);
  }
}

void Animator::Advance(float deltaTime) {
  if (!controller_) return;
  if (!entered_) EnterDefaults();
  // 0.02 s at speed 1.5 gives 0.03. A negative product becomes 0, so time stands still instead of
  // running back.
  const float dt = std::max(0.0f, deltaTime * speed);
  // layerCount() is read again after each flush, which may have swapped the controller; with a
  // null one it is 0 and the loop ends.
  for (int l = 0; l < layerCount(); ++l) {
    AdvanceLayer(l, dt);
    FlushPendingPlays();
  }
}

// One frame of a layer in a fixed order: move time, fire events, end a finished blend, look for a
// transition, send updates. Events come before the conditions, so a parameter set by an event can
// start a transition in the same frame.
void Animator::AdvanceLayer(int l, float dt) {
  const unsigned generation = playGeneration_;
  {
    auto& layer = layers_[static_cast<size_t>(l)];
    if (layer.current.state < 0) return;
    const auto& states = controller_->layers[static_cast<size_t>(l)].states;
    auto step = [&](Playback& p) {
      p.prevTime = p.time;
      // State speed scales the clip time but not the blend: with dt 0.2 and a state speed of 0.5,
      // time moves by 0.1 while blendElapsed grows by 0.2.
      p.time += dt * states[static_cast<size_t>(p.state)].speed;
    };
    step(layer.current);
    if (layer.blending) {
      step(layer.next);
      layer.blendElapsed += dt;
    }
  }
  // Events may change parameters or ask for Play; the layer is re-read after each call.
  FireEvents(l, layers_[static_cast<size_t>(l)].current, false);
  // A new generation means playback was replaced during the events, and the rest of this step
  // would work on a state that is gone.
  if (generation != playGeneration_) return;
  if (layers_[static_cast<size_t>(l)].blending) {
    FireEvents(l, layers_[static_cast<size_t>(l)].next, false);
    if (generation != playGeneration_) return;
    auto& layer = layers_[static_cast<size_t>(l)];
    // Once the blend is over, the transition check below can leave the new current state in this
    // same frame.
    if (layer.blendElapsed >= layer.blendDuration) FinishBlend(l);
  }
  if (!layers_[static_cast<size_t>(l)].blending) TryTransitions(l);  // a blend is never interrupted
  const unsigned afterTransitions = playGeneration_;
  auto& layer = layers_[static_cast<size_t>(l)];
  // Copied after the transition check, so a state entered in this frame already gets its first
  // update, at its start time.
  const Playback current = layer.current;
  const Playback next = layer.blending ? layer.next : Playback{};
  StateCallback(l, current, kUpdate);
  if (afterTransitions == playGeneration_ && next.state >= 0) StateCallback(l, next, kUpdate);
}

// Conditions are joined by "and", and an empty list passes, which makes an unconditional
// transition. Bools and triggers are 0 or 1 in values_, so If and IfNot compare with 0.
bool Animator::ConditionsPass(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    const float v = values_[static_cast<size_t>(c.parameter)];
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = v != 0.0f;
        break;
      case AnimatorConditionMode::IfNot:
        ok = v == 0.0f;
        break;
      case AnimatorConditionMode::Greater:
        ok = v > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = v < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        ok = v == c.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        ok = v != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Clears each trigger the transition names, whatever the mode of the condition, so it does not set
// off a second transition. Bools, ints and floats keep their values.
void Animator::ConsumeTriggers(const AnimatorTransition& t) {
  for (const auto& c : t.conditions)
    if (controller_->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
      values_[static_cast<size_t>(c.parameter)] = 0.0f;
}

// Works in clip lengths: prev and now are the span this frame covered, so 1.5 is the middle of the
// second loop.
bool Animator::ExitTimeReached(const LayerRuntime& layer, const AnimatorTransition& t) const {
  if (!t.hasExitTime) return true;
  const float length = ClipLength(layer, layer.current.state);
  const float prev = layer.current.prevTime / length;
  const float now = layer.current.time / length;
  // A held (non-looping) state may leave any time after its exit time; a looping one leaves when
  // playback crosses the exit time, on every loop for an exit time below 1.
  if (!StateLoops(layer, layer.current.state) || t.exitTime >= 1.0f) {
    if (!StateLoops(layer, layer.current.state)) return now >= t.exitTime;
    // For a looping state an exit time of 1 or more is one point in the total play time: 2.5
    // passes in the single frame that crosses the middle of the third loop.
    return prev < t.exitTime && now >= t.exitTime;
  }
  // With exit time 0.75 and playback going from 1.70 to 1.80, k is floor(1.05) = 1 and the point
  // 1.75 was crossed. At 0.50 in the first loop k is -1 and the point is -0.25, so nothing passes
  // yet.
  const float k = std::floor(now - t.exitTime);  // the last loop point at or before now
  const float point = t.exitTime + k;
  return point >= 0.0f && prev < point && now >= point;
}

// Starts at most one transition. Any State transitions are tried before the state's own, both in
// controller order, and the first match wins; Any State ones ignore exit time. The layer must have
// a current state.
bool Animator::TryTransitions(int l) {
  const auto& layerDef = controller_->layers[static_cast<size_t>(l)];
  auto& layer = layers_[static_cast<size_t>(l)];
  const int current = layer.current.state;
  // Walks up from the machine that holds the current state, so a state in a nested machine counts
  // as inside the outer ones too.
  auto inside = [&](int machine) {
    for (int m = layerDef.states[static_cast<size_t>(current)].machine; m >= 0;
         m = layerDef.machines[static_cast<size_t>(m)].parent)
      if (m == machine) return true;
    return false;
  };
  const AnimatorTransition* chosen = nullptr;
  for (const auto& t : layerDef.machines[0].anyStateTransitions) {
    const bool toSelf = (t.destination.kind == AnimatorDestination::Kind::State && t.destination.index == current) ||
                        (t.destination.kind == AnimatorDestination::Kind::Machine && inside(t.destination.index));
    // Without this, an Any State condition that stays true would restart its own target each time
    // it is checked.
    if (toSelf && !t.canTransitionToSelf) continue;
    if (ConditionsPass(t)) {
      chosen = &t;
      break;
    }
  }
  if (!chosen) {
    for (const auto& t : layerDef.states[static_cast<size_t>(current)].transitions) {
      if (ExitTimeReached(layer, t) && ConditionsPass(t)) {
        chosen = &t;
        break;
      }
    }
  }
  if (!chosen) return false;
  // Consumed before Resolve, so an entry transition on the way that needs the same trigger set no
  // longer passes.
  ConsumeTriggers(*chosen);
  const float duration = chosen->duration;
  Route route = Resolve(l, chosen->destination);
  if (route.state < 0) return false;
  StartTransition(l, route, duration);
  return true;
}

// Follows a destination through machine entries and exits until it reaches a state, consuming the
// triggers of the transitions it takes. keepDepth ends as the smallest depth of a machine entered
// or left on the way, with the root at 0. StartTransition uses it to leave and enter such a
// machine again even when both states lie inside it.
Animator::Route Animator::Resolve(int l, AnimatorDestination d) {
  const auto& layerDef = controller_->layers[static_cast<size_t>(l)];
  auto depth = [&](int machine) {
    int n = 0;
    for (int m = layerDef.machines[static_cast<size_t>(machine)].parent; m >= 0;
         m = layerDef.machines[static_cast<size_t>(m)].parent)
      ++n;
    return n;
  };
  Route route;
  auto firstPassing = [&](const std::vector<AnimatorTransition>& list) -> const AnimatorTransition* {
    for (const auto& t : list)
      if (ConditionsPass(t)) return &t;
    return nullptr;
  };
  for (int steps = 0; steps < kMaxResolveSteps; ++steps) {
    switch (d.kind) {
      case AnimatorDestination::Kind::State:
        route.state = d.index;
        return route;
      case AnimatorDestination::Kind::Machine: {
        // Going through a machine's entry enters it, even when playback is already inside it.
        route.keepDepth = std::min(route.keepDepth, depth(d.index));
        const auto& m = layerDef.machines[static_cast<size_t>(d.index)];
        if (const auto* t = firstPassing(m.entryTransitions)) {
          ConsumeTriggers(*t);
          d = t->destination;
        } else {
          d = m.defaultDestination;
        }
        break;
      }
      case AnimatorDestination::Kind::Exit: {
        route.keepDepth = std::min(route.keepDepth, depth(d.index));
        const auto& m = layerDef.machines[static_cast<size_t>(d.index)];
        if (m.parent < 0) {
          d = {AnimatorDestination::Kind::Machine, 0};  // leaving the layer's machine starts it again
          break;
        }
        if (const auto* t = firstPassing(m.exitTransitions)) {
          ConsumeTriggers(*t);
          d = t->destination;
        } else {
          // No way out from this machine's node: the parent's entry decides.
          const auto& parent = layerDef.machines[static_cast<size_t>(m.parent)];
          const auto* e = firstPassing(parent.entryTransitions);
          if (e) ConsumeTriggers(*e);
          d = e ? e->destination : parent.defaultDestination;
        }
        break;
      }
    }
  }
  // Reached when the step limit runs out, for example with two machines whose defaults lead to
  // each other. route.state is still -1, which the callers treat as no transition.
  WarnOnce("animation controller \"" + controller_->name + "\" loops between entries and exits");
  return route;
}

// For a state in machine 2, whose parent is the root, the chain is [0, 2]. No state gives an empty
// chain, so a first entry leaves no machine.
std::vector<int> Animator::MachineChain(int l, int state) const {
  std::vector<int> chain;
  if (state < 0) return chain;
  const auto& layerDef = controller_->layers[static_cast<size_t>(l)];
  for (int m = layerDef.states[static_cast<size_t>(state)].machine; m >= 0;
       m = layerDef.machines[static_cast<size_t>(m)].parent)
    chain.push_back(m);
  std::reverse(chain.begin(), chain.end());  // root first
  return chain;
}

// Switches a layer to route.state: at once for a duration of 0 or less, otherwise as a blend in
// which current keeps playing beside next until FinishBlend.
void Animator::StartTransition(int l, const Route& route, float duration, float startTime) {
  if (route.state < 0) return;
  if (layers_[static_cast<size_t>(l)].blending) FinishBlend(l);  // Play during a blend ends it at once
  ++playGeneration_;
  const auto& layerDef = controller_->layers[static_cast<size_t>(l)];
  // Read after FinishBlend, which has made the target of a cut-off blend the current state; that
  // is the state being left now.
  const int old = layers_[static_cast<size_t>(l)].current.state;
  const std::vector<int> from = MachineChain(l, old);
  const std::vector<int> to = MachineChain(l, route.state);
  // Machines shared by both chains are neither left nor entered, as far down as keepDepth allows.
  // With both chains [0, 2], a keepDepth of 1 gives common = 1, so machine 2 is left and entered
  // again; the initial 1 << 20 gives 2 and no machine callbacks.
  size_t common = 0;
  while (common < from.size() && common < to.size() && from[common] == to[common] &&
         static_cast<int>(common) < route.keepDepth)
    ++common;
  if (old < 0) common = 0;  // the very first entry enters every machine down to the state

  // Order: machines left (innermost first), machines entered (outermost first), the new state
  // entered, and the old state exited when the blend is over (at once for no blend).
  ++callbackDepth_;
  for (size_t i = from.size(); i-- > common;)
    for (auto* b : layers_[static_cast<size_t>(l)].machineBehaviours[static_cast<size_t>(from[i])])
      b->OnStateMachineExit(*this, layerDef.machines[static_cast<size_t>(from[i])].fullPathHash);
  for (size_t i = common; i < to.size(); ++i)
    for (auto* b : layers_[static_cast<size_t>(l)].machineBehaviours[static_cast<size_t>(to[i])])
      b->OnStateMachineEnter(*this, layerDef.machines[static_cast<size_t>(to[i])].fullPathHash);
  --callbackDepth_;

  auto& layer = layers_[static_cast<size_t>(l)];
  Playback fresh;
  fresh.state = route.state;
  fresh.time = fresh.prevTime = startTime;
  if (old < 0 || duration <= 0.0f) {
    // Kept aside so the exit callback can describe the old state after current is overwritten. On
    // a first entry its state is -1 and StateCallback skips it.
    Playback previous = layer.current;
    layer.current = fresh;
    layer.blending = false;
    StateCallback(l, fresh, kEnter);
    StateCallback(l, previous, kExit);  // reported with the old state's own info
    FireEvents(l, layers_[static_cast<size_t>(l)].current, true);
  } else {
    layer.next = fresh;
    layer.blending = true;
    layer.blendElapsed = 0.0f;
    layer.blendDuration = duration;
    StateCallback(l, Playback(layer.next), kEnter);
    if (layers_[static_cast<size_t>(l)].blending) FireEvents(l, layers_[static_cast<size_t>(l)].next, true);
  }
}

// Makes next the current state with its time kept, so the clip runs on without a jump. The layer
// is updated before the exit callback, which therefore sees the new state as current and no
// transition in progress.
void Animator::FinishBlend(int l) {
  auto& layer = layers_[static_cast<size_t>(l)];
  if (!layer.blending) return;
  const Playback old = layer.current;
  layer.current = layer.next;
  layer.blending = false;
  layer.next = Playback{};
  StateCallback(l, old, kExit);
}

// Tells the behaviours on the machines around the state, outermost first, and then those on the
// state itself. The info is taken once before the calls, so the targets get the same values even
// if one of them changes an override.
void Animator::StateCallback(int l, const Playback& playback, int kind) {
  const int state = playback.state;
  if (state < 0) return;
  ++callbackDepth_;
  const auto& layer = layers_[static_cast<size_t>(l)];
  const AnimatorStateInfo info = Info(l, playback);
  std::vector<StateMachineBehaviour*> targets;
  for (int m : MachineChain(l, state))
    for (auto* b : layer.machineBehaviours[static_cast<size_t>(m)]) targets.push_back(b);
  for (auto* b : layer.stateBehaviours[static_cast<size_t>(state)]) targets.push_back(b);
  for (auto* b : targets) {
    if (kind == kEnter) b->OnStateEnter(*this, info, l);
    if (kind == kUpdate) b->OnStateUpdate(*this, info, l);
    if (kind == kExit) b->OnStateExit(*this, info, l);
  }
  --callbackDepth_;
}

void Animator::FireEvents(int l, const Playback& playback, bool includeStart) {
  const Playback p = playback;  // events may replace the layer's playback
  if (p.state < 0) return;
  // A shared copy: an event may call SetOverrideController, which swaps the layer's clips at once,
  // while this loop still walks the old clip's events.
  const auto clip = layers_[static_cast<size_t>(l)].clips[static_cast<size_t>(p.state)];
  if (!clip || clip->events.empty() || !gameObject()) return;
  const bool loops = StateLoops(layers_[static_cast<size_t>(l)], p.state);
  const float length = clip->length;
  const unsigned generation = playGeneration_;
  // Each pass over the clip is [k * length, (k + 1) * length); an event at time e of pass k fires
  // when playback moves over k * length + e. A held clip has one pass.
  const int firstPass = loops ? static_cast<int>(std::floor(p.prevTime / length)) : 0;
  const int lastPass = loops ? static_cast<int>(std::floor(p.time / length)) : 0;
  // For a looping 1-second clip going from 0.9 to 2.1, passes 0 to 2 are checked, and an event at
  // 0.5 fires once, at 1.5: 0.5 is already behind and 2.5 still ahead.
  for (int k = firstPass; k <= lastPass; ++k) {
    for (const auto& ev : clip->events) {
      const float at = static_cast<float>(k) * length + ev.time;
      // The start is left out on normal frames because the previous frame already covered that
      // point; an event right on a frame boundary then fires once, not twice.
      const bool crossed = includeStart ? (at >= p.prevTime && at <= p.time) : (at > p.prevTime && at <= p.time);
      if (!crossed) continue;
      OperationArgs args{ev.intParameter, ev.floatParameter, ev.stringParameter};
      ++callbackDepth_;
      const int receivers = ComponentRegistry::Instance().SendMessage(*gameObject(), ev.function, args);
      --callbackDepth_;
      if (receivers == 0) WarnOnce("animation event \"" + ev.function + "\" has no receiver");
      if (generation != playGeneration_) return;
    }
  }
}

// Builds the pose anew from the current playback and changes nothing. Each layer is blended within
// itself first and then laid over the layers below.
std::map<std::string, Quat> Animator::SampledPose() const {
  std::map<std::string, Quat> pose;
  if (!controller_) return pose;
  auto sample = [&](const LayerRuntime& layer, const Playback& p, std::map<std::string, Quat>& out) {
    if (p.state < 0) return;
    const auto& clip = layer.clips[static_cast<size_t>(p.state)];
    if (!clip) return;
    float t = p.time;
    // Looping time is wrapped, so 2.5 s in a 1-second clip samples at 0.5; a held clip stays on
    // its last pose.
    t = StateLoops(layer, p.state) ? std::fmod(t, clip->length) : std::clamp(t, 0.0f, clip->length);
    for (const auto& [bone, keys] : clip->bones) out[bone] = clip->SampleBone(keys, t);
  };
  for (size_t l = 0; l < layers_.size(); ++l) {
    const auto& layer = layers_[l];
    std::map<std::string, Quat> layerPose;
    sample(layer, layer.current, layerPose);
    if (layer.blending) {
      std::map<std::string, Quat> nextPose;
      sample(layer, layer.next, nextPose);
      const float w =
          layer.blendDuration > 0.0f ? std::clamp(layer.blendElapsed / layer.blendDuration, 0.0f, 1.0f) : 1.0f;
      // At 0.1 s into a 0.4 s blend w is 0.25. A bone found only in the next clip is taken as it
      // is, and one found only in the current clip keeps its rotation.
      for (const auto& [bone, q] : nextPose) {
        auto it = layerPose.find(bone);
        layerPose[bone] = it == layerPose.end() ? q : glm::slerp(it->second, q, w);
      }
    }
    // The first layer is the base and counts in full whatever its weight says. A higher layer
    // turns the pose so far towards its own by its weight, but a bone that no lower layer has
    // moved takes its rotation in full.
    const float weight = l == 0 ? 1.0f : std::clamp(controller_->layers[l].weight, 0.0f, 1.0f);
    for (const auto& [bone, q] : layerPose) {
      auto it = pose.find(bone);
      pose[bone] = it == pose.end() ? q : glm::slerp(it->second, q, weight);
    }
  }
  return pose;
}

}  // namespace qf

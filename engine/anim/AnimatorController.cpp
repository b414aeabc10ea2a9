/*
 * Turns a controller's JSON into the flat, index-linked description that an animator plays.
 * FromJson reads the parameters first, since conditions are stored as parameter indexes, then the
 * inline clips, then lets a LayerParser handle each layer. The parser collects machines and states
 * before it links transitions, and keeps pointers into the JSON between the two passes, so the
 * document must outlive it. Format errors throw, and Load adds the resource path to them and
 * caches what parsed.
 */
#include "engine/anim/AnimatorController.h"

#include <stdexcept>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"

namespace qf {

// 32-bit FNV-1a over the bytes. The product wraps modulo 2^32, as the hash requires, and the
// result can be negative as an int: "a" gives 3826002220, returned as -468965076. Bytes are read
// as unsigned so that those above 127 are not sign-extended.
int AnimatorStringToHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

namespace {

using nlohmann::json;

// A member array by reference (pointers into it are kept while a layer is parsed).
const json& List(const json& j, const char* key) {
  // Static, so the reference returned for an absent key stays valid. j.value would return a
  // temporary copy, and a pointer into that would dangle.
  static const json empty = json::array();
  auto it = j.find(key);
  return it == j.end() ? empty : *it;
}

[[noreturn]] void Fail(const std::string& controller, const std::string& what) {
  throw std::runtime_error("animation controller \"" + controller + "\": " + what);
}

AnimatorParameterType ParseParameterType(const std::string& controller, const std::string& t) {
  if (t == "trigger") return AnimatorParameterType::Trigger;
  if (t == "bool") return AnimatorParameterType::Bool;
  if (t == "int") return AnimatorParameterType::Int;
  if (t == "float") return AnimatorParameterType::Float;
  Fail(controller, "unknown parameter type \"" + t + "\"");
}

AnimatorConditionMode ParseMode(const std::string& controller, const std::string& m) {
  if (m == "if") return AnimatorConditionMode::If;
  if (m == "ifNot") return AnimatorConditionMode::IfNot;
  if (m == "greater") return AnimatorConditionMode::Greater;
  if (m == "less") return AnimatorConditionMode::Less;
  if (m == "equals") return AnimatorConditionMode::Equals;
  if (m == "notEqual") return AnimatorConditionMode::NotEqual;
  Fail(controller, "unknown condition mode \"" + m + "\"");
}

// The fields stay as JSON and reach the behaviour's Configure when an animator builds its layers.
// An entry without a class throws.
std::vector<BehaviourDef> ParseBehaviours(const json& j) {
  std::vector<BehaviourDef> out;
  for (const auto& b : j.value("behaviours", json::array()))
    out.push_back({b.at("class").get<std::string>(), b.value("fields", json::object())});
  return out;
}

// Builds one layer in two passes: first every state and machine with its path, then the
// transitions, whose destinations may name any of them.
class LayerParser {
 public:
  LayerParser(AnimatorController& controller, AnimatorLayerDef& layer) : c_(controller), layer_(layer) {}

  void Parse(const json& root) {
    layer_.name = root.value("name", std::string("Base Layer"));
    layer_.weight = root.value("weight", 1.0f);
    // The root machine gets index 0 and parent -1; Animator starts a layer at 0 and ends its walks
    // up the parents at -1.
    CollectMachine(root, -1, layer_.name);
    for (size_t i = 0; i < layer_.machines.size(); ++i) LinkMachine(static_cast<int>(i));
  }

 private:
  // Adds a machine, its states and then its nested machines, so a parent has a lower index than
  // its children. Paths grow on the way down: state Attack1 in machine Attack of layer Base
  // becomes Base.Attack.Attack1.
  int CollectMachine(const json& j, int parent, const std::string& path) {
    const int index = static_cast<int>(layer_.machines.size());
    StateMachineDef m;
    m.name = j.value("name", layer_.name);
    m.fullPath = path;
    m.fullPathHash = AnimatorStringToHash(path);
    m.parent = parent;
    m.behaviours = ParseBehaviours(j);
    // Pushed before the recursion to claim the index. The vector may move its elements as nested
    // machines are added, so the code below uses index, not a reference.
    layer_.machines.push_back(std::move(m));
    // sources_ and stateSources_ grow in step with machines and states, which lets the second pass
    // find the JSON by index.
    sources_.push_back(&j);
    for (const auto& s : List(j, "states")) {
      AnimatorStateDef st;
      st.name = s.at("name").get<std::string>();
      st.fullPath = path + "." + st.name;
      st.shortNameHash = AnimatorStringToHash(st.name);
      st.fullPathHash = AnimatorStringToHash(st.fullPath);
      st.clip = s.value("clip", std::string());
      st.speed = s.value("speed", 1.0f);
      // Written only when the key is present; Animator's StateLoops lets the clip decide for a
      // negative value.
      if (s.contains("loop")) st.loop = s.at("loop").get<bool>() ? 1 : 0;
      st.machine = index;
      st.behaviours = ParseBehaviours(s);
      layer_.states.push_back(std::move(st));
      stateSources_.push_back(&s);
    }
    for (const auto& sub : List(j, "stateMachines")) {
      const std::string name = sub.at("name").get<std::string>();
      CollectMachine(sub, index, path + "." + name);
    }
    return index;
  }

  // Second pass for one machine. The arrays have their final size by now, so m stays valid and a
  // destination may name a machine that comes later in the document.
  void LinkMachine(int index) {
    const json& j = *sources_[static_cast<size_t>(index)];
    StateMachineDef& m = layer_.machines[static_cast<size_t>(index)];
    if (j.contains("defaultState")) {
      m.defaultDestination = Resolve(j.at("defaultState").get<std::string>(), index);
      if (m.defaultDestination.kind == AnimatorDestination::Kind::Exit) Fail(c_.name, "a default state cannot be Exit");
    } else {
      m.defaultDestination = FirstChild(index);
    }
    m.entryTransitions = Transitions(j.value("entryTransitions", json::array()), index);
    // These leave from the machine's place within its parent, so names, Exit included, are looked
    // up in the parent's scope. The root's exitTransitions are not read; leaving the root starts
    // the layer again.
    if (m.parent >= 0) m.exitTransitions = Transitions(j.value("exitTransitions", json::array()), m.parent);
    m.anyStateTransitions = Transitions(j.value("anyStateTransitions", json::array()), index);
    // Animator looks for Any State transitions in machine 0 alone, so one on a nested machine
    // would have no effect.
    if (index != 0 && !m.anyStateTransitions.empty()) Fail(c_.name, "Any State transitions belong to the layer");
    for (size_t s = 0; s < layer_.states.size(); ++s) {
      if (layer_.states[s].machine != index) continue;
      layer_.states[s].transitions = Transitions(stateSources_[s]->value("transitions", json::array()), index);
    }
  }

  // Picks the default for a machine without defaultState: its first own state, else its first
  // nested machine, in document order. A machine with neither is refused, as its entry would lead
  // nowhere.
  AnimatorDestination FirstChild(int machine) const {
    for (size_t s = 0; s < layer_.states.size(); ++s)
      if (layer_.states[s].machine == machine) return {AnimatorDestination::Kind::State, static_cast<int>(s)};
    for (size_t m = 0; m < layer_.machines.size(); ++m)
      if (layer_.machines[m].parent == machine) return {AnimatorDestination::Kind::Machine, static_cast<int>(m)};
    Fail(c_.name, "state machine \"" + layer_.machines[static_cast<size_t>(machine)].fullPath + "\" is empty");
  }

  // A name is looked up among the states and machines of `scope`, then as a full path (with or
  // without the layer's name in front); "Exit" is the exit of `scope`.
  AnimatorDestination Resolve(const std::string& name, int scope) const {
    // Checked before the lookups, so a state that is itself called Exit can be named only by its
    // path.
    if (name == "Exit") return {AnimatorDestination::Kind::Exit, scope};
    // Within the scope a state beats a machine of the same name.
    for (size_t s = 0; s < layer_.states.size(); ++s)
      if (layer_.states[s].machine == scope && layer_.states[s].name == name)
        return {AnimatorDestination::Kind::State, static_cast<int>(s)};
    for (size_t m = 0; m < layer_.machines.size(); ++m)
      if (layer_.machines[m].parent == scope && layer_.machines[m].name == name)
        return {AnimatorDestination::Kind::Machine, static_cast<int>(m)};
    // In layer Base, "Attack.Attack1" is tried as written and then as "Base.Attack.Attack1".
    for (const std::string& path : {name, layer_.name + "." + name}) {
      for (size_t s = 0; s < layer_.states.size(); ++s)
        if (layer_.states[s].fullPath == path) return {AnimatorDestination::Kind::State, static_cast<int>(s)};
      for (size_t m = 0; m < layer_.machines.size(); ++m)
        if (layer_.machines[m].fullPath == path) return {AnimatorDestination::Kind::Machine, static_cast<int>(m)};
    }
    Fail(c_.name, "transition to unknown state \"" + name + "\"");
  }

  // Keeps the order of the JSON list. That order is the priority, since Animator takes the first
  // transition that passes.
  std::vector<AnimatorTransition> Transitions(const json& list, int scope) const {
    std::vector<AnimatorTransition> out;
    for (const auto& t : list) {
      AnimatorTransition tr;
      tr.destination = Resolve(t.at("to").get<std::string>(), scope);
      tr.hasExitTime = t.value("hasExitTime", false);
      tr.exitTime = t.value("exitTime", 1.0f);
      // Compared with time already scaled by the animator's speed: at speed 2 a duration of 0.4
      // takes 0.2 s. Negative values become 0, a switch without a blend.
      tr.duration = std::max(0.0f, t.value("duration", 0.0f));
      tr.canTransitionToSelf = t.value("canTransitionToSelf", false);
      for (const auto& cj : t.value("conditions", json::array())) {
        AnimatorCondition cond;
        const std::string param = cj.at("parameter").get<std::string>();
        cond.parameter = c_.FindParameter(param);
        // Animator indexes values_ with this number unchecked, so an unknown name has to stop the
        // load.
        if (cond.parameter < 0) Fail(c_.name, "condition on unknown parameter \"" + param + "\"");
        cond.mode = ParseMode(c_.name, cj.value("mode", std::string("if")));
        cond.threshold = cj.value("threshold", 0.0f);
        tr.conditions.push_back(cond);
      }
      out.push_back(std::move(tr));
    }
    return out;
  }

  AnimatorController& c_;
  AnimatorLayerDef& layer_;
  std::vector<const json*> sources_;
  std::vector<const json*> stateSources_;
};

}  // namespace

// A name in the JSON wins over the one passed in. A missing "layers" key throws, and so does an
// empty list.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const json& j, std::string name) {
  auto c = std::make_shared<AnimatorController>();
  c->name = j.value("name", std::move(name));
  for (const auto& p : j.value("parameters", json::array())) {
    AnimatorParameterDef def;
    def.name = p.at("name").get<std::string>();
    def.type = ParseParameterType(c->name, p.value("type", std::string("float")));
    if (p.contains("default")) {
      const auto& d = p.at("default");
      // true becomes 1 and false 0, the form in which Animator holds bools and triggers.
      def.defaultValue = d.is_boolean() ? (d.get<bool>() ? 1.0f : 0.0f) : d.get<float>();
    }
    // FindParameter returns the first match, so a second parameter of the same name could not be
    // reached.
    if (c->FindParameter(def.name) >= 0) Fail(c->name, "parameter \"" + def.name + "\" declared twice");
    c->parameters.push_back(std::move(def));
  }
  if (j.contains("clips")) {
    for (const auto& [clipName, clipJson] : j.at("clips").items())
      c->inlineClips.emplace(clipName, AnimationClip::FromJson(clipJson, clipName));
  }
  const auto& layers = j.at("layers");
  // Sized before parsing, because each LayerParser holds a reference to its element and growth
  // would move it.
  c->layers.resize(layers.size());
  for (size_t i = 0; i < layers.size(); ++i) LayerParser(*c, c->layers[i]).Parse(layers[i]);
  if (c->layers.empty()) Fail(c->name, "needs at least one layer");
  return c;
}

// Callers asking for the same path share one const controller, which the static cache holds until
// the program ends. std::less<> lets a string_view search the map without building a string.
std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
  static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto json = ResourceStore::Instance().LoadJson(path);
  // A missing resource is not cached, so a later call looks for it again.
  if (!json) {
    log::Warningf("animation controller not found: {}", path);
    return nullptr;
  }
  std::shared_ptr<const AnimatorController> c;
  try {
    c = FromJson(*json, std::string(path));
  } catch (const std::exception& e) {
    // A controller that does not fit the format is a packaging fault; the message names the file.
    throw ResourceError("resource '" + std::string(path) + "' is not a valid animation controller: " + e.what());
  }
  // Reached only when parsing worked; a malformed controller throws again on the next Load.
  cache.emplace(std::string(path), c);
  return c;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  return -1;
}

// An inline clip hides a library clip of the same name. An empty name gives null, which Animator
// plays as one second without events.
std::shared_ptr<const AnimationClip> AnimatorController::ResolveClip(std::string_view clipName) const {
  if (clipName.empty()) return nullptr;
  if (auto it = inlineClips.find(clipName); it != inlineClips.end()) return it->second;
  return AnimationClipLibrary::Instance().Load(clipName);
}

// Gathers the problems as text instead of throwing, so one call can report several, each with the
// path of its state or machine.
std::vector<std::string> AnimatorController::MissingReferences() const {
  std::vector<std::string> out;
  auto checkBehaviours = [&out](const std::vector<BehaviourDef>& defs, const std::string& where) {
    for (const auto& b : defs)
      if (!StateMachineBehaviourRegistry::Instance().Has(b.className))
        out.push_back(where + ": behaviour class \"" + b.className + "\" is not registered");
  };
  for (const auto& layer : layers) {
    for (const auto& m : layer.machines) checkBehaviours(m.behaviours, m.fullPath);
    for (const auto& s : layer.states) {
      checkBehaviours(s.behaviours, s.fullPath);
      // Follows ResolveClip's order, inline clips before resources. A state without a clip is
      // allowed and not reported.
      if (!s.clip.empty() && inlineClips.find(s.clip) == inlineClips.end() && !ResourceStore::Instance().Exists(s.clip))
        out.push_back(s.fullPath + ": clip \"" + s.clip + "\" does not exist");
    }
  }
  return out;
}

}  // namespace qf

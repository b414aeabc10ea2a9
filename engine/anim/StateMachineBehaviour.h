#pragma once
// Logic attached by class name to animation states and sub-state machines. One instance exists
// per attachment per animator. A behaviour on a sub-machine also hears the state callbacks of
// every state inside it. Callback order is documented in docs/formats.md.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace qf {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;

  // Configured fields from the controller (an empty object when none were given).
  virtual void Configure(const nlohmann::json& /*fields*/) {}

  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
  // stateMachinePathHash is the hash of the machine's full path ("Base.Attack").
  virtual void OnStateMachineEnter(Animator& /*animator*/, int /*stateMachinePathHash*/) {}
  virtual void OnStateMachineExit(Animator& /*animator*/, int /*stateMachinePathHash*/) {}

  // The class name it was created by.
  const std::string& className() const { return className_; }

 private:
  friend class StateMachineBehaviourRegistry;
  std::string className_;
};

// Behaviour classes by name; the game registers its own at start-up.
class StateMachineBehaviourRegistry {
 public:
  using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
  static StateMachineBehaviourRegistry& Instance();

  template <class T>
  void Register(std::string name) {
    Add(std::move(name), [] { return std::unique_ptr<StateMachineBehaviour>(std::make_unique<T>()); });
  }
  void Add(std::string name, Factory factory);
  bool Has(std::string_view name) const;
  // Null when the class is not registered.
  std::unique_ptr<StateMachineBehaviour> Create(std::string_view name) const;

 private:
  StateMachineBehaviourRegistry() = default;
  std::unordered_map<std::string, Factory> factories_;
};

}  // namespace qf

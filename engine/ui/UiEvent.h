#pragma once
// A UI event (a button's click, a toggle's change): listeners added in code, plus calls stored in
// templates. A stored call names an operation registered with the component registry and the
// object to call it on (the event's own object when no target is given), with fixed arguments;
// the event's own value, if any, fills intParameter (bool, int) or floatParameter (float) unless
// the call fixes it ("useEventValue": false).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/resources/ComponentRegistry.h"

namespace qf {

class FieldVisitor;
class GameObject;

struct StoredCall {
  std::string operation;
  OperationArgs args;
  bool useEventValue = true;
};

class UiEventBase {
 public:
  // Binds "<name>" (the calls) and "<name>Targets" (objects, by index; missing or null: own object).
  void BindFields(FieldVisitor& v, std::string_view name);
  size_t storedCallCount() const { return calls_.size(); }
  void AddStoredCall(StoredCall call, GameObject* target = nullptr);

 protected:
  void InvokeStored(GameObject* self, const OperationArgs* eventValue) const;

 private:
  std::vector<StoredCall> calls_;
  std::vector<Ref<GameObject>> targets_;
};

template <class... Args>
class UiEvent : public UiEventBase {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  // Drops the listeners added in code (stored calls stay, like the template's wiring).
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  void Invoke(GameObject* self, Args... args) const {
    // Copy: a listener may add or remove listeners.
    const auto listeners = listeners_;
    for (const auto& l : listeners) l(args...);
    if constexpr (sizeof...(Args) == 1) {
      OperationArgs value = ValueArgs(args...);
      InvokeStored(self, &value);
    } else {
      InvokeStored(self, nullptr);
    }
  }

 private:
  template <class T>
  static OperationArgs ValueArgs(T v) {
    OperationArgs a;
    if constexpr (std::is_floating_point_v<T>) {
      a.floatParameter = static_cast<float>(v);
    } else {
      a.intParameter = static_cast<int>(v);
    }
    return a;
  }
  std::vector<Listener> listeners_;
};

}  // namespace qf

/*
 * Stores, loads and runs the calls that templates attach to UI events. Calls and their targets sit
 * in two parallel lists matched by index, and the target list may be the shorter one.
 * UiEvent::Invoke runs the code listeners first and then InvokeStored, which sends each call's
 * operation to its target through the component registry.
 */
#include "engine/ui/UiEvent.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace qf {

namespace {
nlohmann::json CallToJson(const StoredCall& c) {
  nlohmann::json j{{"call", c.operation}};
  // Zero and empty arguments are left out because CallFromJson fills in the same values.
  if (c.args.intParameter != 0) j["int"] = c.args.intParameter;
  if (c.args.floatParameter != 0.0f) j["float"] = c.args.floatParameter;
  if (!c.args.stringParameter.empty()) j["string"] = c.args.stringParameter;
  if (!c.useEventValue) j["useEventValue"] = false;
  return j;
}

StoredCall CallFromJson(const nlohmann::json& j) {
  StoredCall c;
  // A bare string is shorthand for a call with just an operation name.
  if (j.is_string()) {
    c.operation = j.get<std::string>();
    return c;
  }
  c.operation = j.at("call").get<std::string>();
  c.args.intParameter = j.value("int", 0);
  c.args.floatParameter = j.value("float", 0.0f);
  c.args.stringParameter = j.value("string", std::string());
  // A call that fixes an argument keeps it unless told otherwise.
  c.useEventValue = j.value("useEventValue", !j.contains("int") && !j.contains("float"));
  return c;
}
}  // namespace

void UiEventBase::AddStoredCall(StoredCall call, GameObject* target) {
  calls_.push_back(std::move(call));
  // Pads or trims the targets to the calls before this one, so the new target lands at the new
  // call's index.
  targets_.resize(calls_.size() - 1);
  targets_.push_back(Ref<GameObject>(target));
}

void UiEventBase::BindFields(FieldVisitor& v, std::string_view name) {
  v.Value(
      name,
      [this] {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& c : calls_) list.push_back(CallToJson(c));
        return list;
      },
      [this](const nlohmann::json& j) {
        calls_.clear();
        for (const auto& c : j) calls_.push_back(CallFromJson(c));
      });
  v(std::string(name) + "Targets", targets_);
}

void UiEventBase::InvokeStored(GameObject* self, const OperationArgs* eventValue) const {
  for (size_t i = 0; i < calls_.size(); ++i) {
    const StoredCall& c = calls_[i];
    GameObject* target = i < targets_.size() && targets_[i] ? targets_[i].get() : self;
    // A nonzero id that no longer resolves means a target was set and has died; the call is
    // skipped instead of falling back to self.
    if (i < targets_.size() && targets_[i].id() != 0 && !targets_[i]) continue;  // its target is gone
    if (!target) continue;
    OperationArgs args = c.args;
    // Only the numbers are replaced; stringParameter keeps its stored value. A stored {"int": 3}
    // without useEventValue loads as fixed, so a toggle turning on still sends 3, not 1.
    if (eventValue && c.useEventValue) {
      args.intParameter = eventValue->intParameter;
      args.floatParameter = eventValue->floatParameter;
    }
    if (ComponentRegistry::Instance().SendMessage(*target, c.operation, args) == 0)
      log::Warningf("UI event: no component of '{}' has the operation '{}'", target->transform().Path(), c.operation);
  }
}

}  // namespace qf

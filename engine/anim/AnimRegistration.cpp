/*
 * Makes Animator known to the registry and wraps five of its parameter calls as named operations,
 * each a captureless lambda that unpacks the generic OperationArgs into one typed call.
 */
#include "engine/anim/AnimRegistration.h"

#include "engine/anim/Animator.h"
#include "engine/resources/ComponentRegistry.h"

namespace qf {

void RegisterAnimComponents(ComponentRegistry& registry) {
  registry.Register<Animator>("Animator");
  registry.RegisterOperation<Animator>("SetTrigger",
                                       [](Animator& a, const OperationArgs& e) { a.SetTrigger(e.stringParameter); });
  registry.RegisterOperation<Animator>("ResetTrigger",
                                       [](Animator& a, const OperationArgs& e) { a.ResetTrigger(e.stringParameter); });
  // The flag travels in the int argument: 0 clears the parameter, while 1, 2 or -1 all set it.
  registry.RegisterOperation<Animator>(
      "SetBool", [](Animator& a, const OperationArgs& e) { a.SetBool(e.stringParameter, e.intParameter != 0); });
  registry.RegisterOperation<Animator>(
      "SetInteger", [](Animator& a, const OperationArgs& e) { a.SetInteger(e.stringParameter, e.intParameter); });
  registry.RegisterOperation<Animator>(
      "SetFloat", [](Animator& a, const OperationArgs& e) { a.SetFloat(e.stringParameter, e.floatParameter); });
}

}  // namespace qf

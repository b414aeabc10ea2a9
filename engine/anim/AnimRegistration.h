#pragma once
// Registers the animation component types with the component registry (called at start-up), and
// the operations that set an animator's parameters by name, so that clip events and behaviour
// trees can drive a controller without code of their own:
//   "SetTrigger"   string = parameter
//   "ResetTrigger" string = parameter
//   "SetBool"      string = parameter, int = value (non-zero is true)
//   "SetInteger"   string = parameter, int = value
//   "SetFloat"     string = parameter, float = value
// An unknown parameter warns once, as the animator's own setters do.

namespace qf {

class ComponentRegistry;

void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace qf

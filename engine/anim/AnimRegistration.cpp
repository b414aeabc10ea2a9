#include "engine/anim/AnimRegistration.h"

#include "engine/anim/Animator.h"
#include "engine/resources/ComponentRegistry.h"

namespace qf {

void RegisterAnimComponents(ComponentRegistry& registry) {
  registry.Register<Animator>("Animator");
}

}  // namespace qf

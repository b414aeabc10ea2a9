/*
 * Arming only adds an object with the throwing component; the exception comes later, when the
 * engine updates it.
 */
#include "app/FaultInjection.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace app {

void FaultInjector::Update() {
  // This has to come first, since nothing after the throw runs.
  gameObject()->scene().Destroy(gameObject());
  throw std::runtime_error(message);
}

nlohmann::json ArmFault(qf::Engine& engine, const std::string& rest) {
  qf::GameObject* object = engine.scene().CreateObject("FaultInjector");
  auto* injector = object->AddComponent<FaultInjector>();
  if (!rest.empty()) injector->message = rest;
  return {{"ok", true}, {"armed", true}};
}

}  // namespace app

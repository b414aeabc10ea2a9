#pragma once
// Fault injection for tests of the error boundary: the driver's request "fault" (docs/driver.md)
// makes a component throw during the next frame's Update, exactly as a fault in game code would.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"

namespace qf {
class Engine;
}

namespace app {

// Throws std::runtime_error(message) in its first Update, after destroying its object, so that
// it fails one frame only.
class FaultInjector : public qf::Component {
 public:
  std::string message = "injected fault";
  void Update() override;
};

// The driver request: adds a scene object "FaultInjector" carrying a FaultInjector whose message
// is the rest of the request line (or "injected fault"). Replies {"ok": true, "armed": true}.
nlohmann::json ArmFault(qf::Engine& engine, const std::string& rest);

}  // namespace app

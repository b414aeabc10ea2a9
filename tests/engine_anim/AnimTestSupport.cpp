/*
 * Registers "Hit" and "Mark" as operations on EventRecorder, so that clip events with those names
 * are kept as text in its calls.
 */
#include "tests/engine_anim/AnimTestSupport.h"

#include <fmt/format.h>

#include "engine/resources/ComponentRegistry.h"

namespace qf::test {

void RegisterEventRecorder() {
  // The static initialiser runs once per process, however many fixtures call this function.
  static const bool once = [] {
    auto record = [](std::string name) {
      return [name](EventRecorder& r, const OperationArgs& a) {
        r.calls.push_back(fmt::format("{}:{}:{}:{}", name, a.intParameter, a.floatParameter, a.stringParameter));
      };
    };
    ComponentRegistry::Instance().RegisterOperation<EventRecorder>("Hit", record("Hit"));
    ComponentRegistry::Instance().RegisterOperation<EventRecorder>("Mark", record("Mark"));
    return true;
  }();
  (void)once;
}

}  // namespace qf::test

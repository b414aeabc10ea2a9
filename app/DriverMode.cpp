/*
 * Feeds the driver loop from file descriptor 0 through a buffer given a test for a pending stop
 * signal, and returns the loop's result as the exit code.
 */
#include "app/DriverMode.h"

#include <iostream>
#include <istream>

#include "app/StopSignals.h"
#include "app/StoppableInput.h"
#include "engine/driver/DriverLoop.h"
#include "engine/resources/DataFolder.h"

namespace app {

int RunDriverMode(qf::DriverSession& session) {
  const nlohmann::json ready = {{"version", QF_VERSION}, {"dataFolder", qf::DataFolder().string()}};
  StoppableInput buffer(0, [] { return StopSignal() != 0; });
  std::istream in(&buffer);
  return qf::RunDriverLoop(session, in, std::cout, ready);
}

}  // namespace app

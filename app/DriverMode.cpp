#include "app/DriverMode.h"

#include <iostream>

#include "engine/driver/DriverLoop.h"
#include "engine/resources/DataFolder.h"

namespace app {

int RunDriverMode(qf::DriverSession& session) {
  const nlohmann::json ready = {{"version", QF_VERSION}, {"dataFolder", qf::DataFolder().string()}};
  return qf::RunDriverLoop(session, std::cin, std::cout, ready);
}

}  // namespace app

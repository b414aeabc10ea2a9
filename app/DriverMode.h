#pragma once
// Runs the game under the automation protocol on standard input and output. The session is made
// before the scene is assembled so that its log includes every start-up line.

#include "engine/driver/DriverSession.h"

namespace app {

// Replies go to standard output, one JSON object per line; everything else the game prints goes
// to standard error. Returns the exit code.
int RunDriverMode(qf::DriverSession& session);

}  // namespace app

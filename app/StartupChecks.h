#pragma once
// Checks made before anything is built, so that a packaging fault ends the run with one clear
// line instead of surfacing later in a frame.

#include "app/AppOptions.h"

namespace app {

// The resource folder must exist, and the templates the chosen scene needs first (the title and
// the message window of the error boundary, or the training ground's fighters) must be there and
// parse. Throws FatalError (app/FrameGuard.h) naming the folder or the resource and its file.
void CheckResources(const AppOptions& options);

}  // namespace app

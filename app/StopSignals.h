#pragma once
// SIGINT and SIGTERM as a request to stop: the handler only records the signal, and the frame
// loops (window, headless, screenshot, the driver's loop and its long steps) look at the record
// between frames. A frame, and so a save it runs, always finishes; no frame starts after the
// signal. The handlers are installed without SA_RESTART, so a driver blocked reading its next
// request wakes up and ends too.

namespace app {

// Installs the handlers and tells SDL to leave these signals alone (it would turn them into a
// quit event that only the window loop reads). Call before the platform opens.
void InstallStopSignals();
// The signal that asked to stop (SIGINT or SIGTERM), or 0.
int StopSignal();
// "SIGINT", "SIGTERM".
const char* StopSignalName(int signal);
// The exit code of a run ended by the signal: 128 + its number, as shells report it.
int StopExitCode(int signal);

}  // namespace app

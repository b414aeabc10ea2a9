/*
 * Keeps the first stop signal in a flag that the handler writes and ordinary code polls, and turns
 * a signal number into a name and an exit code.
 */
#include "app/StopSignals.h"

#include <csignal>

#include <SDL.h>

namespace app {

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void RecordStopSignal(int signal) {
  // The first signal wins: SIGINT followed by SIGTERM still gives exit code 130.
  if (g_stopSignal == 0) g_stopSignal = signal;
}

}  // namespace

void InstallStopSignals() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action {};
  action.sa_handler = RecordStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocking read returns, so the driver notices
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int StopSignal() {
  return g_stopSignal;
}

const char* StopSignalName(int signal) {
  switch (signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    default:
      return "a signal";
  }
}

int StopExitCode(int signal) {
  return 128 + signal;
}

}  // namespace app

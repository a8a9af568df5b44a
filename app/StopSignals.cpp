/*
 * Turns SIGTERM and SIGINT into a flag that the frame loop polls, so the handler itself does no
 * more than one store.
 */
#include "app/StopSignals.h"

#include <SDL.h>

#include <csignal>

namespace lh {
namespace {

volatile std::sig_atomic_t stopRequested = 0;

extern "C" void OnStopSignal(int) { stopRequested = 1; }

}  // namespace

void CatchStopSignals() {
  // SDL reads this hint when it initialises, so it has to be set before that.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGTERM);
  sigaddset(&stops, SIGINT);
  // Comes last: a pending signal is delivered at this point and must meet the handler, not the
  // default action that ends the process.
  sigprocmask(SIG_UNBLOCK, &stops, nullptr);
}

bool StopRequested() { return stopRequested != 0; }

}  // namespace lh

#include "units/interrupts.h"

#include <csignal>
#include <utility>

namespace Interrupts {

namespace {

volatile std::sig_atomic_t Pending = 0;
std::function<void(int)> StopAction;

extern "C" void NoteAndWait(int Signal) {
  if (Pending != 0) {
    // Asked twice: the run did not reach a point to stop at; end it now.
    std::signal(Signal, SIG_DFL);
    std::raise(Signal);
    return;
  }
  Pending = Signal;
}

}  // namespace

void CatchInterrupts() {
  struct sigaction Action {};
  Action.sa_handler = NoteAndWait;
  sigemptyset(&Action.sa_mask);
  // Reads and writes that a signal interrupts are resumed.
  Action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &Action, nullptr);
  sigaction(SIGTERM, &Action, nullptr);
}

int PendingSignal() {
  return Pending;
}

void NoteSignal(int Signal) {
  Pending = Signal;
}

void Clear() {
  Pending = 0;
}

int ExitCodeFor(int Signal) {
  return 128 + Signal;
}

const char* SignalName(int Signal) {
  if (Signal == SIGINT) return "SIGINT";
  if (Signal == SIGTERM) return "SIGTERM";
  return "a signal";
}

void SetStopAction(std::function<void(int)> Action) {
  StopAction = std::move(Action);
}

void Poll() {
  if (Pending == 0 || !StopAction) return;
  const int Signal = Pending;
  Pending = 0;
  StopAction(Signal);
}

}  // namespace Interrupts

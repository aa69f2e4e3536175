#pragma once
// Interrupts: SIGINT (Ctrl-C) and SIGTERM end a run cleanly. The handlers
// only note the signal; the program looks at it where it can stop without
// leaving half a result behind (between bootstrap samples, between cases)
// and then runs the stop action it has set. A second signal ends the program
// at once, for a run that does not reach such a point soon enough.

#include <functional>

namespace Interrupts {

// Installs the handlers for SIGINT and SIGTERM.
void CatchInterrupts();

// The signal noted and not yet acted on; 0 when none.
int PendingSignal();

// Notes Signal as the handlers do (the tests' way of sending one).
void NoteSignal(int Signal);

// Forgets a noted signal.
void Clear();

// The exit code of a run ended by Signal, as a shell reports it: 128 plus
// the signal's number (130 for SIGINT, 143 for SIGTERM).
int ExitCodeFor(int Signal);

// "SIGINT", "SIGTERM" or "signal N".
const char* SignalName(int Signal);

// What Poll does when a signal is pending. The action ends the program (it
// throws the program's exit); without one, Poll does nothing.
void SetStopAction(std::function<void(int Signal)> Action);

// A point where the run may stop: runs the stop action when a signal is
// pending.
void Poll();

}  // namespace Interrupts

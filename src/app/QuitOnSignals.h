#pragma once

namespace velinor::app {

// SIGTERM and SIGHUP (the desktop session ending, `kill`) end the event
// loop as closing the program does, so that the records are closed properly
// on the way out rather than the process simply vanishing; a second one, if
// the way out stalls, ends the program at once.
void quitOnTerminationSignals();

}  // namespace velinor::app

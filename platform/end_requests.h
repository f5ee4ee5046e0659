#ifndef PAVODIN_PLATFORM_END_REQUESTS_H_
#define PAVODIN_PLATFORM_END_REQUESTS_H_

// Requests to end the program from outside (SIGTERM, SIGHUP, SIGINT), for
// every display: a signal handler may do next to nothing, so each request
// becomes a byte on a pipe that a thread of the display polls (beside its
// input, also while a terminal is lent to another program) and turns into
// a quit message. The program then
// ends on its own thread, through its usual unwinding, with exit code 255.
//
// Process-wide, because signal dispositions are: the first call installs the
// handlers and makes the pipe, and both stay for the life of the process, so
// a handler never writes to a descriptor that has been closed and reused. A
// request made while no thread watches stays in the pipe for the next one.
// Thread-safe.

namespace pavodin {

// The read end of the pipe (non-blocking, close-on-exec): readable while a
// request is pending. -1 when the pipe could not be made; the signals then
// keep their default action.
int EndRequestFd();

// Takes every pending request without waiting. True when there was one.
bool TakeEndRequests();

// Readable from the first request on, for the rest of the process, whoever
// took the request: for waits on the outside world that must end at once
// when the program is asked to end. Asking for it installs no handler:
// it only ever becomes readable in a program that watches EndRequestFd.
// -1 when it could not be made.
int EndRequestedFd();

}  // namespace pavodin

#endif  // PAVODIN_PLATFORM_END_REQUESTS_H_

#ifndef PAVODIN_PLATFORM_CUPS_SUBMIT_H_
#define PAVODIN_PLATFORM_CUPS_SUBMIT_H_

#include <stop_token>
#include <string>

// Handing a PDF (or raw data) over to a CUPS server (the one of CUPS_SERVER or
// client.conf, as every CUPS client finds it) on a connection of its own,
// where no request waits longer than a limit and a stop request is seen
// within a fraction of a second: a frozen or overloaded server, or one that
// asks for a password nobody can type, is a failure, never a hang.

namespace pavodin {

// How long one request (connecting included) may wait for the server. The
// document's data and the answer to it may take up to the whole wait of the
// caller (see platform/outside_wait.h).
inline constexpr int kCupsRequestLimitMs = 5000;

// Submits `pdf` as one job to `queue` (empty: the default destination),
// named `title`. True once the server has accepted the whole document. A
// missing server, an unknown destination, a refused job, a request that
// timed out and a stop request are failures, with `err` set; a job left
// half-sent is cancelled when the server still answers.
bool SubmitPdfToCups(const std::string& queue, const std::string& title, const std::string& pdf,
                     std::stop_token stop, std::string* err, int request_limit_ms = kCupsRequestLimitMs);

// The same for data the queue's device takes as it is (a raw job: BRF for
// an embosser), with the same limits and failures.
bool SubmitRawToCups(const std::string& queue, const std::string& title, const std::string& data,
                     std::stop_token stop, std::string* err, int request_limit_ms = kCupsRequestLimitMs);

}  // namespace pavodin

#endif  // PAVODIN_PLATFORM_CUPS_SUBMIT_H_

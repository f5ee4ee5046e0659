#include "platform/cups_submit.h"

#include <cups/cups.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>

namespace pavodin {
namespace {

using Steady = std::chrono::steady_clock;

// How often a wait inside libcups comes back to ask whether to go on.
constexpr double kCheckSeconds = 0.1;

// What libcups asks, on the waiting thread, each time a read or write has
// waited kCheckSeconds without progress: go on (1) or give up (0).
struct Watch {
  std::stop_token stop;
  Steady::time_point request_deadline;
  bool gave_up = false;

  void NewRequest(int limit_ms) { request_deadline = Steady::now() + std::chrono::milliseconds(limit_ms); }
  void NoLimit() { request_deadline = Steady::time_point::max(); }
};

int GoOn(http_t*, void* data) {
  auto* watch = static_cast<Watch*>(data);
  if (watch->stop.stop_requested() || Steady::now() >= watch->request_deadline) {
    watch->gave_up = true;
    return 0;
  }
  return 1;
}

// Nobody can type a password here: a server asking for one refuses the job.
const char* NoPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

std::string Failure(const char* what, const Watch& watch) {
  if (watch.stop.stop_requested()) return std::string(what) + ": given up";
  if (watch.gave_up) return std::string(what) + ": the print server did not answer in time";
  return std::string(what) + ": " + cupsLastErrorString();
}

struct Connection {
  http_t* http = nullptr;
  ~Connection() {
    if (http) httpClose(http);
  }
};

// Create-Job on `http` alone: libcups's own cupsCreateJob looks the
// destination up again, and on failure asks the server on a connection of
// its own, without any of the limits set here. The job's id; 0 on failure.
int CreateJob(http_t* http, const std::string& name, const char* title) {
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                   name.c_str());
  ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title);
  ipp_t* response = cupsDoRequest(http, request, ("/printers/" + name).c_str());  // frees the request
  int job = 0;
  if (response && ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING) {
    if (ipp_attribute_t* id = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER)) job = ippGetInteger(id, 0);
  }
  ippDelete(response);
  return job;
}

// One job of `format` (a MIME type), whatever it holds.
bool Submit(const std::string& queue, const std::string& title, const std::string& pdf, const char* format,
            std::stop_token stop, std::string* err, int request_limit_ms) {
  std::string ignored;
  if (!err) err = &ignored;
  // libcups keeps these per thread: this thread's requests only.
  cupsSetPasswordCB2(NoPassword, nullptr);

  Watch watch{stop, {}, false};
  // A stop cuts the connection at once, whatever libcups waits in: the flag
  // it looks at while it connects, then the socket itself, shut down (never
  // closed: the descriptor stays this thread's until httpClose).
  int cancel = 0;
  std::atomic<int> socket_fd{-1};
  std::stop_callback cut(stop, [&cancel, &socket_fd] {
    std::atomic_ref<int>(cancel).store(1);
    const int fd = socket_fd.load();
    if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
  });
  Connection conn;
  conn.http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), /*blocking=*/1,
                           request_limit_ms, &cancel);
  if (!conn.http) {
    *err = stop.stop_requested() ? "no print server: given up"
                                 : std::string("no print server: ") + cupsLastErrorString();
    return false;
  }
  socket_fd.store(httpGetFd(conn.http));
  if (stop.stop_requested()) ::shutdown(httpGetFd(conn.http), SHUT_RDWR);  // stopped before the store
  httpSetTimeout(conn.http, kCheckSeconds, GoOn, &watch);

  std::string name = queue;
  if (name.empty()) {
    watch.NewRequest(request_limit_ms);
    const char* found = cupsGetDefault2(conn.http);
    if (!found || !*found) {
      *err = Failure("no default printer", watch);
      return false;
    }
    name = found;
  }
  const char* job_title = title.empty() ? "Pavodin" : title.c_str();
  watch.NewRequest(request_limit_ms);
  const int job = CreateJob(conn.http, name, job_title);
  if (job <= 0) {
    *err = Failure(("job refused by " + name).c_str(), watch);
    return false;
  }
  watch.NewRequest(request_limit_ms);
  bool sent = cupsStartDocument(conn.http, name.c_str(), job, job_title, format,
                                /*last_document=*/1) == HTTP_STATUS_CONTINUE;
  // The data takes as long as it takes; the caller's limit bounds it.
  watch.NoLimit();
  if (sent) sent = cupsWriteRequestData(conn.http, pdf.data(), pdf.size()) == HTTP_STATUS_CONTINUE;
  const ipp_status_t finished = cupsFinishDocument(conn.http, name.c_str());
  if (!sent || finished > IPP_STATUS_OK_CONFLICTING) {
    *err = Failure("document not accepted", watch);
    // A server that stopped answering drops the job with the connection.
    if (!stop.stop_requested() && !watch.gave_up) {
      watch.NewRequest(request_limit_ms);
      cupsCancelJob2(conn.http, name.c_str(), job, 0);
    }
    return false;
  }
  return true;
}

}  // namespace

bool SubmitPdfToCups(const std::string& queue, const std::string& title, const std::string& pdf,
                     std::stop_token stop, std::string* err, int request_limit_ms) {
  return Submit(queue, title, pdf, CUPS_FORMAT_PDF, stop, err, request_limit_ms);
}

bool SubmitRawToCups(const std::string& queue, const std::string& title, const std::string& data,
                     std::stop_token stop, std::string* err, int request_limit_ms) {
  return Submit(queue, title, data, CUPS_FORMAT_RAW, stop, err, request_limit_ms);
}

}  // namespace pavodin

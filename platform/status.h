#ifndef PAVODIN_PLATFORM_STATUS_H_
#define PAVODIN_PLATFORM_STATUS_H_

#include <string>
#include <utility>

// The outcome of an operation that can fail, the way the speech and
// document layers report it: ok, or a failure that says why in words fit
// for a log or a message.

namespace pavodin {

class [[nodiscard]] Status {
 public:
  static Status Ok() { return Status(); }
  static Status Failure(std::string why) { return Status(std::move(why)); }

  bool ok() const { return !failed_; }
  // Empty when ok.
  const std::string& why() const { return why_; }

 private:
  Status() = default;
  explicit Status(std::string why) : failed_(true), why_(std::move(why)) {}

  bool failed_ = false;
  std::string why_;
};

}  // namespace pavodin

#endif  // PAVODIN_PLATFORM_STATUS_H_

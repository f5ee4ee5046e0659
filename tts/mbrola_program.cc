#include "tts/mbrola_program.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "tts/mbrola_binding.h"

namespace pavodin {
namespace {

constexpr double kSamplesPerMs = 16.0;

// The duration (ms) a phoneme line asks for: its second field. Comments,
// flushes and blank lines ask for none.
double LineDuration(const std::string& line) {
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] == ';' || line[i] == '#') return 0;
  i = line.find_first_of(" \t", i);
  if (i == std::string::npos) return 0;
  i = line.find_first_not_of(" \t", i);
  if (i == std::string::npos) return 0;
  const std::string field = line.substr(i, line.find_first_of(" \t\r\n", i) - i);
  char* end = nullptr;
  const double ms = std::strtod(field.c_str(), &end);
  return end != field.c_str() && ms > 0 && ms < 1e6 ? ms : 0;
}

}  // namespace

bool MbrolaProgram::StartChild() {
  std::vector<std::string> argv{program_};
  if (no_error_) argv.push_back("-e");
  argv.insert(argv.end(), {database_, "-", "-"});
  std::string err;
  NewUtterance();
  return child_.Start(argv, &err);
}

void MbrolaProgram::NewUtterance() {
  flushed_ = false;
  expected_ = 0;
  received_ = 0;
  has_carry_ = false;
}

int MbrolaProgram::Init(const std::string& database) {
  database_ = database;
  error_ = 0;
  if (access(database.c_str(), R_OK) != 0) return -1;
  return StartChild() ? 0 : -1;
}

void MbrolaProgram::SetNoError(int no_error) {
  if (no_error_ == (no_error == 1)) return;
  no_error_ = no_error == 1;
  if (!StartChild()) error_ = 1;
}

void MbrolaProgram::Fault() {
  error_ = 1;
  child_.Stop();
}

void MbrolaProgram::Reset() {
  error_ = 0;
  // Lines written and not yet synthesised would sound in the next
  // utterance: only a fresh program forgets them.
  if (!child_.Alive() || flushed_ || expected_ > 0) {
    if (!StartChild()) error_ = 1;
    return;
  }
  NewUtterance();
}

void MbrolaProgram::Stop() {
  child_.Stop();
  if (!StartChild()) error_ = 1;
}

void MbrolaProgram::Write(const std::string& line) {
  if (!child_.running()) {
    error_ = 1;
    return;
  }
  std::string text = line;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  expected_ += LineDuration(text) * kSamplesPerMs;
  if (!child_.WriteAll(text + "\n")) Fault();
}

void MbrolaProgram::Flush() {
  if (!child_.running() || !child_.WriteAll("#\n")) {
    Fault();
    return;
  }
  flushed_ = true;
}

int MbrolaProgram::Read(int16_t* samples, int capacity) {
  if (!child_.running()) {
    error_ = 1;
    return -1;
  }
  if (capacity <= 0) return 0;
  const double slack = expected_ / 10 + 100 * kSamplesPerMs;
  int timeout = 0;
  // The short wait for the last samples starts only once the program has
  // answered: a program just started again on a busy machine may take longer
  // than that to say anything, and a short utterance would be lost.
  if (flushed_ && received_ < expected_)
    timeout = received_ > 0 && received_ + slack >= expected_ ? quiet_ms_ : stall_ms_;
  uint8_t* bytes = reinterpret_cast<uint8_t*>(samples);
  size_t have = 0;
  if (has_carry_) {
    bytes[0] = carry_;
    have = 1;
  }
  const long n = child_.Read(bytes + have, static_cast<size_t>(capacity) * 2 - have, timeout);
  if (n < 0) {
    Fault();
    return -1;
  }
  if (n == 0) {
    if (flushed_ && timeout == stall_ms_) {
      Fault();
      return -1;
    }
    if (flushed_) NewUtterance();
    return 0;
  }
  have += static_cast<size_t>(n);
  has_carry_ = have % 2 == 1;
  if (has_carry_) carry_ = bytes[have - 1];
  const int count = static_cast<int>(have / 2);
  received_ += count;
  // A lone byte is no sample yet: report none, but the utterance goes on.
  if (count == 0) return Read(samples, capacity);
  return count;
}

std::unique_ptr<MbrolaBackend> LoadMbrolaBackend(SharedLibraries* libraries, const std::string& library,
                                                 const std::string& program) {
  if (auto backend = LoadMbrolaLibrary(libraries, library)) return backend;
  return std::make_unique<MbrolaProgram>(program);
}

}  // namespace pavodin

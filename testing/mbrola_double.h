#ifndef PAVODIN_TESTING_MBROLA_DOUBLE_H_
#define PAVODIN_TESTING_MBROLA_DOUBLE_H_

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

// A stand-in for the MBROLA synthesizer, shared by the test library (the 23
// entry points) and the test program (the mbrola command line). It keeps
// every line written to it in "<database>.lines", one record a line as it
// came (a CR LF ending shows as "\r" before the newline), and answers each
// phoneme line with samples whose count follows its duration (16 a
// millisecond), valued MbrolaDoubleSample(n) for the n-th sample of the
// utterance (since the database was opened, reset or flushed). Like MBROLA, a phoneme's sound is ready once
// the next phoneme has come, or at the flush. A phoneme named "ERRO" is an error
// (the library reports it, the program dies of it).

namespace pavodin {

inline int16_t MbrolaDoubleSample(long n) { return static_cast<int16_t>((n * 37) % 20001 - 10000); }

// Samples a phoneme line asks for; -1 for the error phoneme.
inline long MbrolaDoubleLineSamples(const std::string& line) {
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] == ';' || line[i] == '#') return 0;
  if (line.compare(i, 4, "ERRO") == 0) return -1;
  i = line.find_first_of(" \t", i);
  if (i == std::string::npos) return 0;
  const long ms = std::strtol(line.c_str() + i, nullptr, 10);
  return ms > 0 ? ms * 16 : 0;
}

class MbrolaDouble {
 public:
  // False when the database file cannot be read. The log starts afresh
  // unless `keep_log`: one run of the program back end may start the
  // program more than once, and a later start must not erase what an
  // earlier one was given (its readers remove the log before a run).
  bool Open(const std::string& database, bool keep_log = false) {
    std::FILE* db = std::fopen(database.c_str(), "rb");
    if (db == nullptr) return false;
    std::fclose(db);
    log_path_ = database + ".lines";
    if (!keep_log) {
      if (std::FILE* log = std::fopen(log_path_.c_str(), "wb")) std::fclose(log);
    }
    Reset();
    return true;
  }

  void Reset() {
    ready_.clear();
    held_ = 0;
    next_ = 0;
    error_ = 0;
  }

  // One line as written (its line ending included).
  void Write(const std::string& line) {
    Log(line);
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (text == "#") {
      Flush();
      return;
    }
    // Blank lines and comments are no phonemes: they leave the last one held.
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos || text[first] == ';') return;
    const long samples = MbrolaDoubleLineSamples(text);
    if (samples < 0) {
      error_ = 1;
      return;
    }
    Release();
    held_ = samples;
  }

  // The next utterance's samples count from 0 again.
  void Flush() {
    Release();
    next_ = 0;
  }

  int Read(int16_t* out, int capacity) {
    int n = 0;
    while (n < capacity && !ready_.empty()) {
      out[n++] = ready_.front();
      ready_.pop_front();
    }
    return n;
  }

  int error() const { return error_; }

 private:
  void Release() {
    for (long i = 0; i < held_; ++i) ready_.push_back(MbrolaDoubleSample(next_++));
    held_ = 0;
  }

  void Log(const std::string& line) {
    std::FILE* log = std::fopen(log_path_.c_str(), "ab");
    if (log == nullptr) return;
    std::string record = line;
    if (record.size() >= 2 && record.compare(record.size() - 2, 2, "\r\n") == 0) {
      record.resize(record.size() - 2);
      record += "\\r";
    } else if (!record.empty() && record.back() == '\n') {
      record.pop_back();
    }
    record += '\n';
    std::fwrite(record.data(), 1, record.size(), log);
    std::fclose(log);
  }

  std::string log_path_;
  std::deque<int16_t> ready_;
  long held_ = 0;
  long next_ = 0;
  int error_ = 0;
};

}  // namespace pavodin

#endif  // PAVODIN_TESTING_MBROLA_DOUBLE_H_

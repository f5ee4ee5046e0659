// What a speech-dispatcher service sends, read in one piece and in pieces
// cut where the input's first byte says; and any text made SPEAK data.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engines/speechd/ssip_reader.h"

namespace {

std::vector<std::string> Read(std::string_view bytes, size_t piece) {
  std::vector<std::string> seen;
  pavodin::SsipReader reader(
      [&](pavodin::SsipReply reply) {
        if (reply.data.size() > pavodin::SsipReader::kMaxDataLines) std::abort();
        std::string entry = "reply " + std::to_string(reply.code);
        for (const std::string& line : reply.data) {
          if (line.size() > pavodin::SsipReader::kMaxLine) std::abort();
          entry += "|" + line;
        }
        seen.push_back(entry);
      },
      [&](pavodin::SpeechdNotice notice, int id) {
        if (id < 0) std::abort();
        seen.push_back("notice " + std::to_string(static_cast<int>(notice)) + " " + std::to_string(id));
      });
  while (!bytes.empty()) {
    const size_t n = piece < bytes.size() ? piece : bytes.size();
    reader.Feed(bytes.substr(0, n));
    bytes.remove_prefix(n);
  }
  return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t piece = 1 + data[0] % 17;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (Read(bytes, bytes.size() + 1) != Read(bytes, piece)) std::abort();

  // No text ends the data before its own end.
  const std::string speak = pavodin::SsipSpeakData(bytes);
  if (speak.find("\r\n.\r\n") != speak.size() - 5) std::abort();
  if (speak.find('\0') != std::string::npos) std::abort();
  return 0;
}

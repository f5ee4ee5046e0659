#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "speech/number_reading.h"
#include "speech/recorded_words.h"
#include "testing/recording_sound.h"

namespace {

// Every image played: never empty, never larger than the play buffer, its
// header's lengths matching what it holds. Answers its samples.
size_t CheckedSamples(const std::vector<std::vector<uint8_t>>& images) {
  size_t samples = 0;
  for (const std::vector<uint8_t>& image : images) {
    if (image.size() <= 44 || image.size() > 44 + pavodin::kWordBufferSamples) __builtin_trap();
    uint32_t data_bytes;
    std::memcpy(&data_bytes, image.data() + 40, 4);
    if (data_bytes != image.size() - 44) __builtin_trap();
    samples += image.size() - 44;
  }
  return samples;
}

}  // namespace

// Input: four bytes of a number, a byte of flags (bit 0 feminine, the rest how
// many times the word file is repeated), then the words to speak, a newline
// and the bytes every word file holds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::set<std::string> listed = [] {
    std::set<std::string> names;
    for (const pavodin::RecordedWord& w : pavodin::RecordedWordList()) names.insert(w.name);
    return names;
  }();
  if (size < 5) return 0;
  uint32_t value;
  std::memcpy(&value, data, 4);
  const bool feminine = data[4] & 1;
  const int repeat = 1 + (data[4] >> 1);
  for (const std::string& name :
       pavodin::numberWordNames(pavodin::CardinalWords(value, pavodin::kRecordedNumberWords), feminine)) {
    if (!listed.contains(name)) __builtin_trap();
  }

  std::string_view rest(reinterpret_cast<const char*>(data + 5), size - 5);
  const size_t nl = rest.find('\n');
  const std::string_view words = rest.substr(0, nl);
  std::string file;
  if (nl != std::string_view::npos) {
    // Enough to pass the play buffer a few times, not more.
    for (int i = 0; i < repeat && file.size() < 100000; ++i) file += rest.substr(nl + 1);
  }

  pavodin::MemoryFileSystem files;
  const std::string dir = "/l/";
  for (const std::string& name : pavodin::numberWordNames(words, feminine)) {
    if (listed.contains(name)) files.files[dir + name + ".wav"] = file;
  }
  pavodin::RecordingSound output;
  pavodin::speakNumberWords({&output, &output, &files, dir}, words, feminine);

  // A word is heard when a file of its name, in any letter case, is there.
  auto lower = [](std::string s) {
    for (char& c : s) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    return s;
  };
  std::set<std::string> present;
  for (const auto& [path, bytes] : files.files) present.insert(lower(path));
  size_t expected = 0;
  for (const std::string& name : pavodin::numberWordNames(words, feminine)) {
    if (present.contains(lower(dir + name + ".wav")) && file.size() > 44)
      expected += file.size() - 44;
  }
  if (CheckedSamples(output.images) != expected) __builtin_trap();
  return 0;
}

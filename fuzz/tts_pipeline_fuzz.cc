// Arbitrary text through all five stages with the shipped br4 data. Every
// line must fit MBROLA's line buffer and every pair of neighbouring
// phonemes must be in the database, or MBROLA stops on the utterance.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/file_system.h"
#include "tts/front_end.h"
#include "tts/pho_lines.h"
#include "tts/recording_tts_messages.h"
#include "build_paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static pavodin::TtsFrontEnd* engine = [] {
    auto* e = new pavodin::TtsFrontEnd;
    pavodin::DiskFileSystem fs;
    pavodin::RecordingTtsMessages messages;
    std::string err;
    if (!e->Load(fs, pavodin::TtsDataFilesIn(std::string(PAVODIN_SOURCE_DATA_DIR) + "/tts/br4"),
                 messages, &err)) {
      std::abort();
    }
    return e;
  }();
  pavodin::TtsStages s =
      engine->Run(std::string_view(reinterpret_cast<const char*>(data), size), 1.0, 0.8);
  for (const std::string& line : s.pho) {
    if (line.size() > pavodin::kMaxPhoLineLength) {
      std::fprintf(stderr, "line of %zu bytes\n", line.size());
      std::abort();
    }
    for (char c : line) {
      if (static_cast<unsigned char>(c) < 0x20) std::abort();
    }
  }
  std::string missing = pavodin::FirstMissingPair(engine->diphones(), s.pho);
  if (!missing.empty()) {
    std::fprintf(stderr, "pair %s is not in the database\n", missing.c_str());
    std::abort();
  }
  return 0;
}

// Arbitrary bytes as an exception file, then text transcribed with it and a
// small fixed rule set (split as fuzz/lts_fuzz_input.h describes).

#include <cstddef>
#include <cstdint>
#include <string>

#include "engines/diphone/letter_to_sound.h"
#include "fuzz/lts_fuzz_input.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const pavodin::LtsFuzzInput in = pavodin::LtsSplitFuzzInput(data, size);
  pavodin::MemoryFileSystem fs;
  fs.files["regras.rgr"] = pavodin::kLtsFuzzRules;
  fs.files["portug.exc"] = std::string(in.file);
  pavodin::LetterToSound lts(&fs);
  Check(lts.LtsLoadRules("regras.rgr"));
  Check(lts.LtsLoadExceptions("portug.exc"));
  const auto& entries = lts.exceptions().entries();
  Check(entries.size() <= pavodin::LtsExceptionTable::kCapacity);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) Check(entries[i - 1].key <= entries[i].key);
    Check(lts.exceptions().Find(entries[i].key) != nullptr);
  }
  const std::string text(in.text);
  const std::string out = lts.LtsTranscribe(text);
  Check(pavodin::LtsTranscriptionIsWellFormed(text, out));
  return 0;
}

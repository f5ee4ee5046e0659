// Arbitrary bytes as a rule file, then text transcribed with those rules
// (split as fuzz/lts_fuzz_input.h describes).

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
  fs.files["regras.rgr"] = std::string(in.file);
  pavodin::LetterToSound lts(&fs);
  Check(lts.LtsLoadRules("regras.rgr"));
  for (int c = 0; c < 256; ++c) {
    for (const pavodin::LtsRule& r : lts.rules().RulesFor(static_cast<uint8_t>(c))) {
      Check(!r.match.empty() && r.match.size() <= pavodin::LtsRule::kMaxMatch);
      Check(r.left.size() <= pavodin::LtsRule::kMaxContext);
      Check(r.right.size() <= pavodin::LtsRule::kMaxContext);
      Check(r.output.size() <= pavodin::LtsRule::kMaxOutput);
    }
  }
  // An exact-size copy, so a read past the end of the text is caught.
  const std::string text(in.text);
  const std::string out = lts.LtsTranscribe(text);
  Check(pavodin::LtsTranscriptionIsWellFormed(text, out));
  return 0;
}

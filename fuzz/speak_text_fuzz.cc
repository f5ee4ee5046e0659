// Any text through SpeakText's walk and SpellText, with recording fakes of
// the sound producers: no crash, no hang, no read outside the text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "testing/program_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static pavodin::ProgramHarness* h = [] {
    auto* harness = new pavodin::ProgramHarness;
    harness->speech->InitSpeech(0, "/prompts");
    return harness;
  }();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  h->said.clear();
  h->speech->SpeakText(text);
  h->speech->SpellText(text.substr(0, 16));
  return 0;
}

#ifndef PAVODIN_FUZZ_LTS_FUZZ_INPUT_H_
#define PAVODIN_FUZZ_LTS_FUZZ_INPUT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engines/diphone/letter_to_sound.h"
#include "engines/diphone/lts_normalize.h"

// Shared by the letter-to-sound fuzzers: an input is a data file, then
// optionally a line holding only "\x01" and a text to transcribe with it.

namespace pavodin {

struct LtsFuzzInput {
  std::string_view file;
  std::string_view text;
};

inline LtsFuzzInput LtsSplitFuzzInput(const uint8_t* data, size_t size) {
  std::string_view all(reinterpret_cast<const char*>(data), size);
  const size_t cut = all.find("\n\x01\n");
  if (cut == std::string_view::npos) {
    return {all, "Ol\xE1, a casa amarela do Sr. Wagner tem tr\xEAs janelas; d'\xE1gua RJ 12 \xDF!"};
  }
  return {all.substr(0, cut), all.substr(cut + 3)};
}

// A few rules using every context symbol, for transcribing with a fuzzed
// exception file.
constexpr const char* kLtsFuzzRules =
    "%(A)#=a\n(A~O)=a~w\n(A)+=a\n(A)=a\n"
    "](C)\\%=k\n(C)+=s\n(C)*=k\n(C)=k\n"
    "(E)[=e\n(E)%=i\n(E)=e\n"
    "_(S)_=z\n#(S)#=z\n|(S)&=s\n(S)=s\n"
    "(R)%=r\n(R)=r\n(O)=o\n(U)=u\n(I)=i\n";

// What holds for any transcription: empty exactly when the normalized text
// is blank, otherwise words in brackets, the last one ending the text.
inline bool LtsTranscriptionIsWellFormed(std::string_view text, const std::string& out) {
  const bool blank = LtsNormalize(text).find_first_not_of(' ') == std::string::npos;
  if (out.empty()) return blank;
  return !blank && out.front() == '[' && out.back() == ']';
}

}  // namespace pavodin

#endif  // PAVODIN_FUZZ_LTS_FUZZ_INPUT_H_

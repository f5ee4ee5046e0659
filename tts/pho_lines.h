#ifndef PAVODIN_TTS_PHO_LINES_H_
#define PAVODIN_TTS_PHO_LINES_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tts/diphones.h"
#include "tts/prosody.h"
#include "tts/tts_text.h"

// Last stage of the pipeline: phoneme lines become MBROLA lines
// "phoneme duration [position Hz]".

namespace pavodin {

constexpr size_t kMaxCommentLength = 200;
constexpr size_t kMaxPhonemeName = 255;
// The name, then three numbers of at most 11 characters with their blanks.
constexpr size_t kMaxPhoLineLength = kMaxPhonemeName + 3 * 12;

// The phoneme durations of a prosody file, for looking up every phoneme of
// an utterance without going through the whole table each time.
class DurationTable {
 public:
  explicit DurationTable(const ProsodyConfig& prosody);

  // The duration of the first entry for exactly this phoneme (case kept);
  // 100 ms when there is none.
  int Of(std::string_view phoneme) const;

 private:
  // Names are at most two characters (see DurationEntry): one number holds
  // a name and its length.
  static uint32_t Key(std::string_view phoneme);

  std::vector<std::pair<uint32_t, int>> by_key_;  // sorted, one per name
  std::array<int, 256> one_letter_;               // most names are one letter
};

// The MBROLA lines of a phoneme list. Headers ";pat|token" become ";token"
// (a comment for MBROLA); empty lines stay. A phoneme lasts its table
// duration, 145 % from the stressed one (">") to the end of the word, 80 %
// before the stress in words over 12 letters and 90 % in words over 8,
// times `duration_factor`. Its pitch target follows the token's pattern:
// first level at 50 % of the first phoneme, second at 80 % of the stressed
// one, third at 50 % of the last one after the stress, each level a
// percentage of the base pitch times `pitch_factor`. Where the database has
// no diphone for two neighbouring phonemes, "_ 50" or "y 50" is put between
// them, whichever joins both; when neither does, the phoneme is replaced by
// a variant that joins (see FindJoin), and one that nothing joins is left
// out. So every pair of neighbouring phonemes, counting from the silence
// MBROLA starts in, is in `diphones`.
//
// No line is longer than kMaxPhoLineLength bytes (MBROLA stops on a line of
// 1,024) or holds a control character: a comment keeps the first
// kMaxCommentLength bytes of its token, a phoneme the first
// kMaxPhonemeName bytes of its name.
//
// `current_phoneme` carries the last phoneme from one call to the next, as
// one engine does between utterances; it may start empty. It does not
// take part in the joins: each utterance starts in silence.
TtsLines BuildPhoLines(const ProsodyConfig& prosody, const DiphoneList& diphones,
                       const TtsLines& phonemes, double pitch_factor, double duration_factor,
                       std::string* current_phoneme);

// The first pair of neighbouring phonemes in `lines`, counting from the
// silence MBROLA starts in, that `diphones` lacks, as "a-b"; empty when
// there is none. Comments and empty lines are not phonemes.
std::string FirstMissingPair(const DiphoneList& diphones, const TtsLines& lines);

}  // namespace pavodin

#endif  // PAVODIN_TTS_PHO_LINES_H_

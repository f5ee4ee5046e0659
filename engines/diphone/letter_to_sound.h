#ifndef PAVODIN_ENGINES_DIPHONE_LETTER_TO_SOUND_H_
#define PAVODIN_ENGINES_DIPHONE_LETTER_TO_SOUND_H_

#include <string>
#include <string_view>
#include <vector>

#include "engines/diphone/lts_exceptions.h"
#include "engines/diphone/lts_rule_file.h"
#include "engines/diphone/lts_word.h"
#include "engines/diphone/phonetic_rules.h"
#include "platform/file_system.h"

// The letter-to-sound rules of the diphone synthesizer (kdinter): each word
// of the text is normalized, replaced from the exception table, given its
// stress mark, and rewritten by the rule file, or spelled when it has no
// vowel. See engines/diphone/lts_rule_match.h for the rule syntax and
// engines/diphone/phonetic_rules.h for the output.

namespace pavodin {

class LetterToSound : public PhoneticRules {
 public:
  // `fs` is not owned and must outlive this object.
  explicit LetterToSound(FileSystem* fs) : fs_(fs) {}

  bool LtsLoadRules(const std::string& path) override;
  bool LtsLoadExceptions(const std::string& path) override;
  void LtsFreeRules() override;
  std::string LtsTranscribe(std::string_view text) override;

  // What the last loads found wrong in their files: lines skipped, cut,
  // misplaced or ignored, each as "<file>: line N: ..." in ASCII. The
  // loaders keep going past such lines; a caller may show these to whoever
  // maintains the data. Cleared by LtsLoadRules.
  const std::vector<std::string>& load_notes() const { return notes_; }

  const LtsRuleSet& rules() const { return rules_; }
  const LtsExceptionTable& exceptions() const { return exceptions_; }

 private:
  bool ReadText(const std::string& path, std::string* text);

  FileSystem* fs_;
  LtsRuleSet rules_;
  LtsExceptionTable exceptions_;
  LtsWord word_;  // the word being transcribed
  std::vector<std::string> notes_;
};

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_DIPHONE_LETTER_TO_SOUND_H_

#ifndef PAVODIN_ENGINES_DIPHONE_PHONETIC_RULES_H_
#define PAVODIN_ENGINES_DIPHONE_PHONETIC_RULES_H_

#include <string>
#include <string_view>

// The letter-to-sound rules as the diphone synthesizer and the speaking
// operations use them: two data files loaded at start-up, then Portuguese
// text turned into the synthesizer's phonetic text.
//
// Phonetic text: each word is "[" + pieces separated by "/" + "]"; a spelled
// character is "[ /_" + the character + "]"; an upper-case vowel marks stress.
// A non-empty result always ends with "]".

namespace pavodin {

class PhoneticRules {
 public:
  virtual ~PhoneticRules() = default;

  // Loads the rule file (Linux path). Empties the rule lists and the
  // exception table first, so the exception file is loaded after it.
  // False when the file cannot be read.
  virtual bool LtsLoadRules(const std::string& path) = 0;

  // Loads the exception file (Linux path). False when it cannot be read.
  virtual bool LtsLoadExceptions(const std::string& path) = 0;

  // Releases the rules.
  virtual void LtsFreeRules() = 0;

  // Windows-1252 text to phonetic text. Without rules every character is
  // spelled. Not reentrant.
  virtual std::string LtsTranscribe(std::string_view text) = 0;
};

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_DIPHONE_PHONETIC_RULES_H_

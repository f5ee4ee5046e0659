#ifndef PAVODIN_ENGINES_DIPHONE_LTS_RULE_MATCH_H_
#define PAVODIN_ENGINES_DIPHONE_LTS_RULE_MATCH_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "engines/diphone/lts_rule_file.h"

// Rewriting a word with the rules. The word is as stored: lower case, with
// accent marks after their letters and stressed vowels in upper case.
//
// Context symbols, walked away from the match (leftwards through the left
// context from its last character, rightwards through the right context):
//   #  both sides: a run of vowels and accent marks holding a vowel
//   %  both sides: the word boundary; nothing consumed
//   ]  left: a or o (either case), or an accent mark after one
//   _  left: the word start (nothing consumed), a vowel, or an accent mark
//      after a vowel
//   |  left: n, r or s
//   &  right: l, n, m, r or z
//   *  right: a consonant other than r and l; nothing consumed
//   +  right: e or i (either case) with the accent mark after it, if any
//   [  right: the word end or a consonant other than h; nothing consumed
//   \  right: an s if there is one; never fails
// Any other character must equal the next word character upper-cased; at
// the boundary it fails.

namespace pavodin {

// The open e and open o of the phonetic text (Windows-1252 É and Ó). They
// are always stressed, so they have no lower-case form.
inline constexpr char kLtsOpenE = '\xC9';
inline constexpr char kLtsOpenO = '\xD3';

// True when the rule matches the word at `pos` (0-based) and both of its
// contexts hold. Never reads outside the word.
bool LtsRuleApplies(const LtsRule& rule, std::string_view word, size_t pos);

// Appends "[" + the word's pieces separated by "/" + "]". A piece is the
// output of the first rule of the character's list that applies, or
// " /_" + the upper-cased character when none does; a stressed vowel in the
// word turns the first vowel of its piece to upper case, or, when the piece
// is only a glide ("y", "w"), turns it into the vowel starting a syllable
// (" I", " U"). An open vowel in a piece stays open only where the word's
// vowel is stressed or the rule's match takes the acute accent after it;
// elsewhere it becomes the closed vowel.
void LtsTranscribeWord(const LtsRuleSet& rules, std::string_view word, std::string* out);

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_DIPHONE_LTS_RULE_MATCH_H_

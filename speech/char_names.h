#ifndef PAVODIN_SPEECH_CHAR_NAMES_H_
#define PAVODIN_SPEECH_CHAR_NAMES_H_

#include <string>

namespace pavodin {

// The spoken name of a Windows-1252 byte, as the engine reads it aloud
// ("?" "interrogação", "B" "bê", "ç" "Cê cedilha"). Some names begin with a
// blank or carry accents only as pronunciation hints. Control bytes, letters
// of other languages and the bytes Windows-1252 leaves undefined have no
// name: the result is then empty.
std::string CharName(unsigned char c);

// How a sign of Windows-1252 (one of the bytes 128 to 191, × or ÷) reads
// inside a text. Every speaking path takes its signs from this one table:
// the walk through a text without an engine, the text-to-speech front end,
// and the recordings that echo and spell a key.
enum class SignRole {
  kNone,     // not a sign of this table: a letter, a digit, ASCII, a control byte
  kBlank,    // quotes, apostrophes, the fixed space, ¡ ¿: heard as a word break
  kJoin,     // the soft hyphen: nothing at all, the word goes on
  kPause,    // the ellipsis and the dashes: a pause, as a comma
  kWords,    // said by `words`: "graus", "euros", "marcador"
};

struct SignReading {
  SignRole role = SignRole::kNone;
  std::string name;   // the sign's name, said when it is echoed or spelled ("grau")
  // kWords: what is said in running text ("graus"); kPause: the punctuation
  // that stands for the pause ("..." for the ellipsis, "," for a dash).
  std::string words;
};

// Names and words in Windows-1252.
SignReading ReadSign(unsigned char c);

}  // namespace pavodin

#endif  // PAVODIN_SPEECH_CHAR_NAMES_H_

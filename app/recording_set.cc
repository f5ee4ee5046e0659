#include "app/recording_set.h"

#include <set>

#include "app/messages.h"
#include "speech/recorded_words.h"
#include "speech/shared_prompts.h"
#include "speech/word_tables.h"
#include "speech/char_names.h"

namespace pavodin {
namespace {

// Names for the bytes `CharName` leaves unnamed: the control keys, the
// letters of other languages and the bytes Windows-1252 leaves undefined.
// The signs take their names from the one table of signs (speech/char_names.h).
struct ExtraName {
  unsigned char byte;
  const char* name;
};
constexpr ExtraName kExtraNames[] = {
    {0, "tecla especial"},  // the first byte of F1, the arrows and the like
    {8, "retrocesso"},
    {9, "tab"},
    {10, "nova linha"},
    {13, "enter"},
    {27, "esc"},
    {28, "contr\xF4le barra invertida"},
    {29, "contr\xF4le fecha colchete"},
    {30, "contr\xF4le circunflexo"},
    {31, "contr\xF4le sublinhado"},
    {127, "apagar"},
    {0x81, "caractere indefinido"},
    {0x83, "\xE9" "fe cursivo"},
    {0x8A, "\xC9sse com caron"},
    {0x8C, "O \xC9"},
    {0x8D, "caractere indefinido"},
    {0x8E, "Z\xEA com caron"},
    {0x8F, "caractere indefinido"},
    {0x90, "caractere indefinido"},
    {0x9A, "\xC9sse com caron"},
    {0x9C, "O \xC9"},
    {0x9D, "caractere indefinido"},
    {0x9E, "Z\xEA com caron"},
    {0x9F, "\xCDpsilon com trema"},
    {0xDD, "\xCDpsilon agudo"},
    {0xDE, "thorn"},
    {0xDF, "\xC9sse alem\xE3o"},
    {0xE0, "A grave"},
    {0xFD, "\xCDpsilon agudo"},
    {0xFE, "thorn"},
    {0xFF, "\xCDpsilon com trema"},
};

std::string Wav(std::string_view folder, std::string_view name) {
  return std::string(folder) + "/" + std::string(name) + ".wav";
}

}  // namespace

std::string EchoName(unsigned char c) {
  for (const ExtraName& extra : kExtraNames)
    if (extra.byte == c) return extra.name;
  // Ctrl+A to Ctrl+Z: the letter's name after the key's.
  if (c >= 1 && c <= 26) return "contr\xF4le " + CharName(static_cast<unsigned char>('A' + c - 1));
  return CharName(c);
}

std::vector<Recording> RecordingSet() {
  std::vector<Recording> set;
  std::set<std::string> seen;
  const auto add = [&](std::string path, std::string text, std::string phonemes = {}) {
    if (seen.insert(path).second)
      set.push_back({std::move(path), std::move(text), std::move(phonemes)});
  };
  for (int c = 0; c < 256; ++c)
    add(Wav(kLettersFolder, UnderscoreName(std::to_string(c))), EchoName(static_cast<unsigned char>(c)));
  for (const RecordedWord& w : RecordedWordList())
    add(Wav(kLettersFolder, w.name), w.text, w.phonemes);
  for (const RecordedWord& w : SharedPromptList()) add(Wav(kLettersFolder, w.name), w.text);
  for (const CatalogueEntry& e : MessageCatalogue()) add(Wav(kPromptsFolder, e.key), e.text);
  return set;
}

}  // namespace pavodin

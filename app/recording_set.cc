#include "app/recording_set.h"

#include <set>

#include "app/messages.h"
#include "speech/recorded_words.h"
#include "speech/shared_prompts.h"
#include "speech/word_tables.h"
#include "tts/char_names.h"

namespace pavodin {
namespace {

// Names for the bytes `CharName` leaves unnamed. ÷ takes the place of its
// name "vezes", which is the name of ×.
struct ExtraName {
  unsigned char byte;
  const char* name;
};
constexpr ExtraName kExtraNames[] = {
    {8, "retrocesso"},
    {9, "tab"},
    {13, "enter"},
    {27, "esc"},
    {0x80, "euro"},
    {0x82, "v\xEDrgula baixa"},
    {0x83, "\xE9" "fe cursivo"},
    {0x84, "aspas baixas"},
    {0x85, "retic\xEAncias"},
    {0x86, "adaga"},
    {0x87, "adaga dupla"},
    {0x88, "circunflexo"},
    {0x89, "por mil"},
    {0x8A, "\xC9sse com caron"},
    {0x8B, "aspa angular esquerda"},
    {0x8C, "O \xC9"},
    {0x8E, "Z\xEA com caron"},
    {0x91, "ap\xF3strofo esquerdo"},
    {0x92, "ap\xF3strofo direito"},
    {0x93, "aspas esquerdas"},
    {0x94, "aspas direitas"},
    {0x95, "marcador"},
    {0x96, "tra\xE7o m\xE9" "dio"},
    {0x97, "travess\xE3o"},
    {0x98, "til"},
    {0x99, "marca comercial"},
    {0x9A, "\xC9sse com caron"},
    {0x9B, "aspa angular direita"},
    {0x9C, "O \xC9"},
    {0x9E, "Z\xEA com caron"},
    {0x9F, "\xCDpsilon com trema"},
    {0xA0, "espa\xE7o fixo"},
    {0xDD, "\xCDpsilon agudo"},
    {0xDE, "thorn"},
    {0xDF, "\xC9sse alem\xE3o"},
    {0xE0, "A grave"},
    {0xF7, "dividido por"},
    {0xFD, "\xCDpsilon agudo"},
    {0xFE, "thorn"},
    {0xFF, "\xCDpsilon com trema"},
};

std::string Wav(std::string_view folder, std::string_view name) {
  return std::string(folder) + "/" + std::string(name) + ".wav";
}

}  // namespace

bool IsEchoedByte(unsigned char c) {
  if (c == 8 || c == 9 || c == 13 || c == 27) return true;
  if (c >= 32 && c <= 126) return true;
  if (c < 128) return false;
  return c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D;
}

std::string EchoName(unsigned char c) {
  if (!IsEchoedByte(c)) return {};
  for (const ExtraName& extra : kExtraNames)
    if (extra.byte == c) return extra.name;
  return CharName(c);
}

std::vector<Recording> RecordingSet() {
  std::vector<Recording> set;
  std::set<std::string> seen;
  const auto add = [&](std::string path, std::string text) {
    if (seen.insert(path).second) set.push_back({std::move(path), std::move(text)});
  };
  for (int c = 0; c < 256; ++c) {
    if (IsEchoedByte(static_cast<unsigned char>(c)))
      add(Wav(kLettersFolder, UnderscoreName(std::to_string(c))), EchoName(static_cast<unsigned char>(c)));
  }
  for (const RecordedWord& w : RecordedWordList()) add(Wav(kLettersFolder, w.name), w.text);
  for (const RecordedWord& w : SharedPromptList()) add(Wav(kLettersFolder, w.name), w.text);
  for (const CatalogueEntry& e : MessageCatalogue()) add(Wav(kPromptsFolder, e.key), e.text);
  return set;
}

}  // namespace pavodin

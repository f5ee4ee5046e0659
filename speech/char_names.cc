/*
 * Turns a Windows-1252 byte into spoken Portuguese using two 256-entry tables, each built once on
 * first use: names used for echoing and spelling, and sign readings used in running text. The
 * source lists are UTF-8 and are converted with Utf8ToCp1252 as the tables are built. Names()
 * reads Signs() while it is built, so every byte the sign list covers gets the sign's name over
 * any letter or accent name. CharName and ReadSign return a copy of one entry.
 */
#include "speech/char_names.h"

#include <array>
#include <string_view>

#include "platform/text_encoding.h"

namespace pavodin {
namespace {

// Each array lists names in byte order from the code in its comment. Fill writes element i to byte
// first + i, so a missing or extra entry shifts every later name.
constexpr std::string_view kPunctuation[] = {  // 32-47
    "espaço", "exclamação", "aspas", "sustenido", "cifrão", "porcento", "é comercial",
    "apóstrofo", "abre parênteses", "fecha parênteses", "asterisco", "mais", "vírgula",
    "traço", "ponto", "barra"};
constexpr std::string_view kDigits[] = {  // 48-57
    "zéro", "um", "dois", "três", "quatro", "cinco", "seis", "séte", "oito", "nóve"};
constexpr std::string_view kSigns[] = {  // 58-64
    "dois pontos", "ponto e vírgula", "menor que", "igual", "maior que", "interrogação",
    "arrôba"};
// Filled twice, at 'A' and at 'a', so upper and lower case share these names until the two
// overrides in Names().
constexpr std::string_view kLetters[] = {  // A-Z
    "a", "bê", " sê", " dê", "é", "éfe", "jê", "agá", "i", "jóta", "cá", "éle", "ême",
    "êne", "ó", "pê", "quê", "érre", "ésse", "tê", "u", "vê", "dábliu", "xis", "ípsilon",
    "zê"};
constexpr std::string_view kBrackets[] = {  // 91-96
    "abre colchete", "barra invertida", "fecha colchete", "circunflexo", "sublinhado", "crase"};
constexpr std::string_view kBraces[] = {  // 123-126
    "abre chave", "barra vertical", "fecha chave", "til"};
// Twenty-nine entries, for bytes 192 to 220. Names() reuses them for the bytes 32 higher, from 225
// up.
constexpr std::string_view kAccented[] = {  // 192-220
    "A grave", "A agudo", "A circunflexo", "A com til", "A com trema", "A bola", "A É",
    "Cê cedilha", "É grave", "É agudo", "É circunflexo", "É com trema", "I grave", "I agudo",
    "I circunflexo", "I com trema", "Dê cortado", "N com til", "Ó grave", "Ó agudo",
    "Ó circunflexo", "Ó com til", "Ó tremado", "vezes", "Ó cortado", "U grave", "U agudo",
    "U circunflexo", "U com trema"};

// Signs of Windows-1252: the name a key or a spelling says, what a text
// says, and the role the sign plays in a text. Quotes are said by name when
// echoed or spelled; inside a text they are no sound, and in particular no
// vowel. The ellipsis and the dashes are pauses there.
struct Sign {
  unsigned char byte;
  std::string_view name;
  SignRole role;
  std::string_view words;  // kWords: empty for the name; kPause: the mark
};
// Order does not matter, because Signs() indexes by `byte`. A byte listed twice would keep only
// its later entry.
constexpr Sign kSigns1252[] = {
    {0x80, "euro", SignRole::kWords, "euros"},
    {0x82, "vírgula baixa", SignRole::kBlank, ""},
    {0x84, "aspas baixas", SignRole::kBlank, ""},
    {0x85, "reticências", SignRole::kPause, "..."},
    {0x86, "adaga", SignRole::kWords, ""},
    {0x87, "adaga dupla", SignRole::kWords, ""},
    {0x88, "circunflexo", SignRole::kWords, ""},
    {0x89, "por mil", SignRole::kWords, ""},
    {0x8B, "aspa angular esquerda", SignRole::kBlank, ""},
    {0x91, "apóstrofo esquerdo", SignRole::kBlank, ""},
    {0x92, "apóstrofo direito", SignRole::kBlank, ""},
    {0x93, "aspas esquerdas", SignRole::kBlank, ""},
    {0x94, "aspas direitas", SignRole::kBlank, ""},
    {0x95, "marcador", SignRole::kWords, ""},
    {0x96, "traço médio", SignRole::kPause, ","},
    {0x97, "travessão", SignRole::kPause, ","},
    {0x98, "til", SignRole::kWords, ""},
    {0x99, "marca comercial", SignRole::kWords, ""},
    {0x9B, "aspa angular direita", SignRole::kBlank, ""},
    {0xA0, "espaço fixo", SignRole::kBlank, ""},
    {0xA1, "exclamação reversa", SignRole::kBlank, ""},
    {0xA2, "centavos de dólar", SignRole::kWords, "centavos"},
    {0xA3, "libras", SignRole::kWords, ""},
    {0xA4, "símbolo de moeda", SignRole::kWords, ""},
    {0xA5, "iene", SignRole::kWords, "ienes"},
    {0xA6, "barra interrompida", SignRole::kWords, ""},
    {0xA7, "parágrafo", SignRole::kWords, ""},
    {0xA8, "trema", SignRole::kWords, ""},
    {0xA9, "copyright", SignRole::kWords, ""},
    {0xAA, "ordinal feminino", SignRole::kWords, ""},
    {0xAB, "Aspas esquerdas", SignRole::kBlank, ""},
    {0xAC, "negação", SignRole::kWords, ""},
    {0xAD, "hífen", SignRole::kJoin, ""},
    {0xAE, "Marca registrada", SignRole::kWords, ""},
    {0xAF, "mácron", SignRole::kWords, ""},
    {0xB0, "grau", SignRole::kWords, "graus"},
    {0xB1, "mais ou menos", SignRole::kWords, ""},
    {0xB2, "elevado ao quadrado", SignRole::kWords, ""},
    {0xB3, "elevado ao cubo", SignRole::kWords, ""},
    {0xB4, "acento agudo", SignRole::kWords, ""},
    {0xB5, "mi", SignRole::kWords, ""},
    // Not the Greek pi of an older table: the pilcrow.
    {0xB6, "marca de parágrafo", SignRole::kWords, ""},
    {0xB7, "ponto no meio", SignRole::kWords, ""},
    {0xB8, "cedilha", SignRole::kWords, ""},
    {0xB9, "expoente um", SignRole::kWords, ""},
    {0xBA, "ordinal masculino", SignRole::kWords, ""},
    {0xBB, "aspas direitas", SignRole::kBlank, ""},
    {0xBC, "um quarto", SignRole::kWords, ""},
    {0xBD, "um meio", SignRole::kWords, ""},
    {0xBE, "três quartos", SignRole::kWords, ""},
    {0xBF, "interrogação reversa", SignRole::kBlank, ""},
    {0xD7, "vezes", SignRole::kWords, ""},
    {0xF7, "dividido por", SignRole::kWords, ""},
};

const std::array<SignReading, 256>& Signs() {
  // Built once, on the first call. Bytes not listed keep the default reading: role kNone and empty
  // strings.
  static const std::array<SignReading, 256> signs = [] {
    std::array<SignReading, 256> table;
    for (const Sign& s : kSigns1252) {
      SignReading& r = table[s.byte];
      r.role = s.role;
      r.name = Utf8ToCp1252(s.name);
      // A kWords or kPause entry with empty `words` falls back to its name. So 0x86 reads "adaga",
      // while 0x80 keeps "euros". kBlank and kJoin leave `words` empty.
      if (s.role == SignRole::kWords || s.role == SignRole::kPause)
        r.words = Utf8ToCp1252(s.words.empty() ? s.name : s.words);
    }
    return table;
  }();
  return signs;
}

// Callers must keep first + N at or below 256, because std::array's operator[] does not check
// bounds.
template <size_t N>
void Fill(std::array<std::string, 256>* names, int first, const std::string_view (&utf8)[N]) {
  for (size_t i = 0; i < N; ++i) (*names)[first + i] = Utf8ToCp1252(utf8[i]);
}

const std::array<std::string, 256>& Names() {
  static const std::array<std::string, 256> names = [] {
    std::array<std::string, 256> n;
    Fill(&n, 32, kPunctuation);
    Fill(&n, 48, kDigits);
    Fill(&n, 58, kSigns);
    Fill(&n, 'A', kLetters);
    Fill(&n, 'a', kLetters);
    // Set after the lower-case fill so that these spellings replace the ones copied from kLetters.
    n['j'] = "jota";
    n['n'] = "ene";
    Fill(&n, 91, kBrackets);
    Fill(&n, 123, kBraces);
    Fill(&n, 192, kAccented);
    // Each lower-case accented byte takes the name 32 below it: 225 gets 193's "A agudo". Bytes
    // 253 to 255 copy the unfilled 221 to 223, so they stay empty.
    for (int c = 225; c <= 255; ++c) n[c] = n[c - 32];
    // Runs last so that sign names win over letter and accent names. Byte 247 first gets "vezes"
    // from 215, then 0xF7's "dividido por".
    for (int c = 128; c < 256; ++c) {
      if (Signs()[c].role != SignRole::kNone) n[c] = Signs()[c].name;
    }
    return n;
  }();
  return names;
}

}  // namespace

// Bytes that no table fills, such as control bytes, give an empty string.
std::string CharName(unsigned char c) { return Names()[c]; }

SignReading ReadSign(unsigned char c) { return Signs()[c]; }

}  // namespace pavodin

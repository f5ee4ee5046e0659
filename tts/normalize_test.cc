/*
 * Checks NormalizeText on examples of each reading rule and of the code page's signs, checks that
 * no byte value leaves a control character behind, and checks the names CharName gives, including
 * the bytes it leaves without a name. Inputs and outputs are written in UTF-8 and converted to and
 * from Windows-1252 around each call.
 */
#include "tts/normalize.h"

#include <gtest/gtest.h>

#include "platform/text_encoding.h"
#include "speech/char_names.h"
#include "speech/number_words.h"

namespace pavodin {
namespace {

// A fresh table is parsed on each call, so the cases share no state.
std::string Normalized(std::string_view utf8) {
  AbbreviationTable table;
  // The table mixes letter case and blanks around "=" and starts with a comment line; the cases
  // "Sr." and "Sra." match the entries "SR" and "sra", so the lookup must not depend on case.
  ParseAbbreviations("; test table\nSR=senhor\nsra = senhora\nAV=avenida\n", &table);
  return Cp1252ToUtf8(NormalizeText(table, Utf8ToCp1252(utf8)));
}

TEST(NormalizeText, ExamplesOfEachRule) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"-5", "menos cinco "},
      {"5-3", " cinco traço três "},
      {"11-2233-4455", " um um traço dois dois três três traço quatro quatro cinco cinco "},
      {"casa - sol", "casa , sol"},
      {"007", "zero zero sete "},
      {"0", "zéro"},  // a text of one character is read as its name
      {"00", "zero zero "},
      {"10", "dez "},
      {"1.000", "mil  "},
      {"1.000 reais", "mil   reais"},
      {"1.000.000", "um milhão  "},
      {"1.0000", "um ponto zero zero zero zero "},
      {"3,14", "três vírgula quatorze "},
      {"1.5", "um ponto cinco "},
      {"2,5 e 3.7", "dois vírgula cinco  e três ponto sete "},
      {"1234567890123456",
       "cento e vinte e três trilhões quatrocentos e cinqüenta e seis bilhões setecentos e "
       "oitenta e nove milhões doze mil trezentos e quarenta e cinco seis "},
      {"Sr. Silva", "senhor Silva"},
      {"a Sra. Lima", "a senhora Lima"},
      {"Sr.", "Sr."},
      {"Sr.Silva", "Sr ponto Silva"},
      {"BR", "bêérre"},
      {"CPF", " sêpêéfe"},
      {"tv.x", "têvê ponto xis"},
      {"guarda-chuva", "guarda-chuva"},
      {"?", "interrogação"},
      {"\x01", ""},
      {"Espere...", "Espere... "},
      {"Fim. Outro", "Fim. Outro"},
      {"casa\tboa\r\nvida", "casaboavida"},
      {"50%", "cinqüenta  porcento "},
      {"x#y", "xis sustenido ípsilon"},
      {"1º", "primeiro "},
      {"2ª", "segunda "},
      {"21o. lugar", "vigésimo primeiro  lugar"},
      {"3as.", "terceiras "},
      {"1999º", "milésimo nongentésimo nonagésimo nono "},
      {"007º", "sétimo "},
      {"5a", "cinco a"},
      {"10h30", "dez agá trinta "},
      {"A3", "A três "},
  };
  // Each failure names its input, so one run shows every failing case rather than the first.
  for (const Case& c : cases) EXPECT_EQ(Normalized(c.in), c.out) << "input «" << c.in << "»";
}

// The signs of Windows-1252 read as what they are: quotes are no words,
// the ellipsis and the dashes are pauses, the others are said by name.
TEST(NormalizeText, SignsOfTheCodePage) {
  // The inputs are UTF-8 spellings of Windows-1252 signs: quotes, dashes, currency and other
  // symbols, ordinal marks and the soft hyphen.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"“Olá”", " Olá "},
      {"‘sim’ «não» „isto“ ‹aqui›", " sim   não   isto   aqui "},
      {"d’água e D'Ávila", "dágua e DÁvila"},
      {"fim…", "fim... "},
      {"sim – não", "sim , não"},
      {"sim—não", "sim,não"},
      {"25°", "vinte e cinco  graus "},
      {"€ 5", " euros  cinco "},
      {"5 £", "cinco   libras "},
      {"• item", " marcador  item"},
      {"§ 2", " parágrafo  dois "},
      {"2×3÷6", "dois  vezes três  dividido por seis "},
      {"©®™", " copyright  Marca registrada  marca comercial "},
      {"½", "um meio"},
      {"ca\xC2\xADsa", "casa"},  // the soft hyphen
      {"1º 2ª", "primeiro  segunda "},
      {"º", "ordinal masculino"},
      {"€", "euro"},
  };
  // A single sign on its own is read by its name, as "º" and "€" show, and not by its reading
  // within a text.
  for (const Case& c : cases) EXPECT_EQ(Normalized(c.in), c.out) << "input «" << c.in << "»";
}

TEST(NormalizeText, ArbitraryBytesNeverLeaveUnknownSymbols) {
  std::string all;
  // One text holds every byte from 1 to 255, so each branch of the reading loop sees input,
  // including tab, line feed and carriage return.
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  AbbreviationTable table;
  // With an empty table no word is expanded, so every all-consonant run is spelled.
  std::string out = NormalizeText(table, all);
  for (unsigned char c : out) {
    // Only control bytes are checked here; which words come out is left to the other tests.
    EXPECT_TRUE(c >= 32) << "control byte " << int(c) << " left in the text";
  }
}

TEST(CharName, NamesAndGaps) {
  struct Case {
    unsigned char c;
    const char* name;
  } cases[] = {
      {' ', "espaço"},      {'?', "interrogação"}, {'@', "arrôba"},   {'0', "zéro"},
      {'B', "bê"},          {'C', " sê"},          {'J', "jóta"},     {'j', "jota"},
      {'N', "êne"},         {'n', "ene"},          {'z', "zê"},       {'~', "til"},
      {'\\', "barra invertida"},                   {161, "exclamação reversa"},
      {186, "ordinal masculino"},                  {191, "interrogação reversa"},
      {192, "A grave"},     {215, "vezes"},        {220, "U com trema"},
      {225, "A agudo"},     {231, "Cê cedilha"},   {247, "dividido por"},
      {128, "euro"},        {133, "reticências"},  {147, "aspas esquerdas"},
      {150, "traço médio"}, {160, "espaço fixo"},  {176, "grau"},
      {182, "marca de parágrafo"},
      {0, ""},              {9, ""},               {127, ""},         {129, ""},
      {138, ""},            {221, ""},             {224, ""},         {253, ""},
      {255, ""},
  };
  // Names are compared in UTF-8; a case with an empty name is a byte CharName names with nothing,
  // among them control bytes and 127.
  for (const Case& c : cases) EXPECT_EQ(Cp1252ToUtf8(CharName(c.c)), c.name) << int(c.c);
}

}  // namespace
}  // namespace pavodin

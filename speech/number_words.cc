/*
 * Turns numbers into Portuguese words with one algorithm over a NumberWordTable. CardinalWords
 * splits a value into five groups of three digits and GroupWords spells each group. Every group
 * above the units gets a scale word, and "e" is added only before the last group spoken. The
 * written table is spelled out here; the recorded one is assembled from the word_tables arrays
 * through Words. OrdinalWords has its own tables below 2000 and falls back to written cardinals.
 */
#include "speech/number_words.h"

#include <vector>

#include "speech/word_tables.h"

namespace pavodin {
namespace {

constexpr int kGroups = 5;          // trillions, billions, millions, thousands, units
constexpr int kThousandsGroup = 3;

// Copies the `word` of each table entry; being constexpr lets kRecordedNumberWords be constinit.
template <size_t N>
constexpr std::array<std::string_view, N> Words(const std::array<TableWord, N>& table) {
  std::array<std::string_view, N> words{};
  for (size_t i = 0; i < N; ++i) words[i] = table[i].word;
  return words;
}

// Words of one group of three digits; `inner_e` tells whether they hold the
// joining word.
std::string GroupWords(const NumberWordTable& tb, int h, int t, int u, bool* inner_e) {
  *inner_e = false;
  // An all-zero group says nothing; exactly 100 is "cem", not "cento".
  if (h == 0 && t == 0 && u == 0) return "";
  if (h == 1 && t == 0 && u == 0) return std::string(tb.hundred);
  std::string w;
  auto join = [&] {
    w += ' ';
    w += tb.join;
    w += ' ';
    *inner_e = true;
  };
  if (h != 0) {
    w += tb.hundreds[h];
    if (t == 0 && u == 0) return w;
    join();
  }
  // A tens digit of 1 means 10-19, one word with nothing after it: 115 is "cento e quinze".
  if (t == 1) return w += tb.teens[u];
  if (t != 0) {
    w += tb.tens[t];
    if (u == 0) return w;
    join();
  }
  // For 121: "cento", join, "vinte", join, "um" gives "cento e vinte e um" with inner_e set.
  if (u != 0) w += tb.units[u];
  return w;
}

constexpr std::array<std::string_view, 10> kOrdinalUnits = {
    "", "primeiro", "segundo", "terceiro", "quarto", "quinto", "sexto", "s\xE9timo", "oitavo", "nono"};
constexpr std::array<std::string_view, 10> kOrdinalTens = {
    "", "d\xE9" "cimo", "vig\xE9simo", "trig\xE9simo", "quadrag\xE9simo", "quinquag\xE9simo",
    "sexag\xE9simo", "septuag\xE9simo", "octag\xE9simo", "nonag\xE9simo"};
constexpr std::array<std::string_view, 10> kOrdinalHundreds = {
    "", "cent\xE9simo", "ducent\xE9simo", "tricent\xE9simo", "quadrigent\xE9simo", "quingent\xE9simo",
    "seiscent\xE9simo", "septigent\xE9simo", "octigent\xE9simo", "nongent\xE9simo"};
constexpr std::string_view kThousandth = "mil\xE9simo";

}  // namespace

constinit const NumberWordTable kWrittenNumberWords = {
    {"zero", "um", "dois", "tr\xEAs", "quatro", "cinco", "seis", "sete", "oito", "nove"},
    {"dez", "onze", "doze", "treze", "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"},
    {"", "", "vinte", "trinta", "quarenta", "cinq\xFC" "enta", "sessenta", "setenta", "oitenta", "noventa"},
    {"", "cento", "duzentos", "trezentos", "quatrocentos", "quinhentos", "seiscentos", "setecentos",
     "oitocentos", "novecentos"},
    "cem",
    "e",
    {"trilh\xE3o", "bilh\xE3o", "milh\xE3o", "mil"},
    {"trilh\xF5" "es", "bilh\xF5" "es", "milh\xF5" "es", "mil"},
};

constinit const NumberWordTable kRecordedNumberWords = {
    Words(kUnitWords),     Words(kTeenWords),      Words(kTensWords),
    Words(kHundredsWords), kHundredWord.word,      kJoinWord.word,
    Words(kScaleSingular), Words(kScalePlural),
};

std::string UnitWord(int digit) { return std::string(kWrittenNumberWords.units[digit % 10]); }

std::string CardinalWords(uint64_t value, const NumberWordTable& tb) {
  value %= 1000000000000000ULL;
  if (value == 0) return std::string(tb.units[0]);
  std::array<std::string, kGroups> parts;
  std::array<bool, kGroups> inner_e{};
  uint64_t rest = value;
  // Takes three digits per round from the low end, so parts[4] holds the units and parts[0] the
  // trillions.
  for (int g = kGroups - 1; g >= 0; --g) {
    const int group = static_cast<int>(rest % 1000);
    rest /= 1000;
    std::string w = GroupWords(tb, group / 100, group / 10 % 10, group % 10, &inner_e[g]);
    // The units group (g == 4) takes no scale word.
    if (!w.empty() && g < kGroups - 1) {
      // A thousand is "mil", never "um mil", wherever it stands (1001000 "um
      // milh\xE3o e mil").
      w = g == kThousandsGroup && group == 1 ? std::string() : w + ' ';
      // A group of exactly 1 takes the singular: 1001000 gives "um milh\xE3o " for g = 2 and, with
      // "um" dropped, "mil " for g = 3.
      w += group == 1 ? tb.scale_one[g] : tb.scale_more[g];
      w += ' ';
    }
    parts[g] = std::move(w);
  }
  // `last` is the lowest group that is spoken: the units for 1200300, the thousands for 2000.
  int last = kGroups - 1;
  while (last > 0 && parts[last].empty()) --last;
  std::string result;
  for (int g = 0; g <= last; ++g) {
    // For 1200 the last part "duzentos" has no inner "e" and follows "mil ", giving "mil e
    // duzentos"; earlier groups are joined with no "e" at all.
    if (g == last && !result.empty() && !inner_e[g]) {
      result += tb.join;
      result += ' ';
    }
    result += parts[g];
  }
  return result;
}

std::string OrdinalWords(Gender gender, uint64_t value) {
  // Written cardinals for any gender.
  if (value >= 2000) return CardinalWords(value);
  if (value == 0) return std::string(kWrittenNumberWords.units[0]);
  const int d = static_cast<int>(value % 10);
  const int t = static_cast<int>(value / 10 % 10);
  const int h = static_cast<int>(value / 100 % 10);
  std::vector<std::string_view> words;
  // Below 2000 the thousands digit can only be 1.
  if (value >= 1000) words.push_back(kThousandth);
  if (h > 0) words.push_back(kOrdinalHundreds[h]);
  if (t > 0) words.push_back(kOrdinalTens[t]);
  if (d > 0) words.push_back(kOrdinalUnits[d]);
  std::string result;
  for (std::string_view w : words) {
    if (!result.empty()) result += ' ';
    result += w;
    // Every word of the ordinal tables ends in 'o', so the feminine swaps that letter:
    // "vig\xE9simo primeiro" becomes "vig\xE9sima primeira".
    if (gender == Gender::kFeminine) result.back() = 'a';
  }
  return result;
}

}  // namespace pavodin

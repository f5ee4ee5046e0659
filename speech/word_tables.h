#ifndef PAVODIN_SPEECH_WORD_TABLES_H_
#define PAVODIN_SPEECH_WORD_TABLES_H_

#include <array>
#include <string>
#include <string_view>

// The words that number reading and date and time reading say from
// recordings, in Windows-1252. Each entry holds the word as the readers use it
// (and as its recording is named) and what a listener hears from that
// recording: "tres" is heard "tr\xEAs", the month "Marco" "mar\xE7o". The list
// of recordings the suite ships is made from these same tables.

namespace pavodin {

struct TableWord {
  std::string_view word;   // as the readers put it together
  std::string_view heard;  // what its recording says
  // espeak-ng phonemes of `heard` as it sounds inside the readings, for a
  // word that espeak-ng reads otherwise when it stands alone: "e" alone is
  // the verb "\xE9", inside "vinte e um" it is "i". Empty: `heard` as text.
  std::string_view phonemes = {};
};

// Number words, lower case, without accents except in the scale words.
inline constexpr std::array<TableWord, 10> kUnitWords = {{
    {"zero", "zero"}, {"um", "um"}, {"dois", "dois"}, {"tres", "tr\xEAs"},
    {"quatro", "quatro"}, {"cinco", "cinco"}, {"seis", "seis"}, {"sete", "sete"},
    {"oito", "oito"}, {"nove", "nove"},
}};

inline constexpr std::array<TableWord, 10> kTeenWords = {{
    {"dez", "dez"}, {"onze", "onze"}, {"doze", "doze"}, {"treze", "treze"},
    {"quatorze", "quatorze"}, {"quinze", "quinze"}, {"dezesseis", "dezesseis"},
    {"dezessete", "dezessete"}, {"dezoito", "dezoito"}, {"dezenove", "dezenove"},
}};

// Indexed by the tens digit; 0 and 1 are not tens words.
inline constexpr std::array<TableWord, 10> kTensWords = {{
    {"", ""}, {"", ""}, {"vinte", "vinte"}, {"trinta", "trinta"},
    {"quarenta", "quarenta"}, {"cinquenta", "cinquenta"}, {"sessenta", "sessenta"},
    {"setenta", "setenta"}, {"oitenta", "oitenta"}, {"noventa", "noventa"},
}};

// Indexed by the hundreds digit; exactly one hundred is kHundredWord.
// "cento" is never last: always "cento e ...", where its o glides into the
// "e" ("centw i").
inline constexpr std::array<TableWord, 10> kHundredsWords = {{
    {"", ""}, {"cento", "cento", "s'eINtw"}, {"duzentos", "duzentos"}, {"trezentos", "trezentos"},
    {"quatrocentos", "quatrocentos"}, {"quinhentos", "quinhentos"},
    {"seiscentos", "seiscentos"}, {"setecentos", "setecentos"},
    {"oitocentos", "oitocentos"}, {"novecentos", "novecentos"},
}};

inline constexpr TableWord kHundredWord = {"cem", "cem"};

// Scale words of the groups 0 to 3 (trilh\xF5es, bilh\xF5es, milh\xF5es, mil);
// group 4, the units, has none.
inline constexpr std::array<TableWord, 4> kScaleSingular = {{
    {"trilh\xE3o", "trilh\xE3o"}, {"bilh\xE3o", "bilh\xE3o"}, {"milh\xE3o", "milh\xE3o"},
    {"mil", "mil"},
}};
inline constexpr std::array<TableWord, 4> kScalePlural = {{
    {"trilh\xF5" "es", "trilh\xF5" "es"}, {"bilh\xF5" "es", "bilh\xF5" "es"},
    {"milh\xF5" "es", "milh\xF5" "es"}, {"mil", "mil"},
}};

// The word that joins inside a group and before the last group.
inline constexpr TableWord kJoinWord = {"e", "e", "i"};

// What "um" and "dois" become when they end a feminine reading.
inline constexpr TableWord kFeminineOne = {"uma", "uma"};
inline constexpr TableWord kFeminineTwo = {"duas", "duas"};

// Week days, 0 = Sunday; the recording is "_" + the word.
inline constexpr std::array<TableWord, 7> kWeekDays = {{
    {"Domingo", "domingo"}, {"Segunda", "segunda"}, {"Terca", "ter\xE7" "a"},
    {"Quarta", "quarta"}, {"Quinta", "quinta"}, {"Sexta", "sexta"},
    {"Sabado", "s\xE1" "bado"},
}};

// Months 1 to 12 at index 0 to 11; the recording is "_" + the first
// kMonthNameLength characters of the word.
inline constexpr std::array<TableWord, 12> kMonths = {{
    {"Janeiro", "janeiro"}, {"Fevereiro", "fevereiro"}, {"Marco", "mar\xE7o"},
    {"Abril", "abril"}, {"Maio", "maio"}, {"Junho", "junho"}, {"Julho", "julho"},
    {"Agosto", "agosto"}, {"Setembro", "setembro"}, {"Outubro", "outubro"},
    {"Novembro", "novembro"}, {"Dezembro", "dezembro"},
}};
inline constexpr size_t kMonthNameLength = 7;

// The fixed words of dates and times; the recording is "_" + the word.
inline constexpr TableWord kFirstDayWord = {"primeir", "primeiro"};
inline constexpr TableWord kOfWord = {"de", "de"};
inline constexpr TableWord kAndWord = {"e", "e", "i"};  // between 2000 and the rest of a year
inline constexpr TableWord kHourWord = {"hora", "hora"};
inline constexpr TableWord kHoursWord = {"horas", "horas"};
inline constexpr TableWord kMinuteWord = {"minuto", "minuto"};
inline constexpr TableWord kMinutesWord = {"minutos", "minutos"};

// The name (without ".wav") of the recording of one number word: "_" and the
// word with "\xE3" as "a" and "\xF5" as "o", "dezessete" as "dezeset", cut to 8
// characters in all ("quatrocentos" is "_quatroc", "milh\xF5" "es" "_milhoes").
std::string NumberWordName(std::string_view word);

// The prompt names of dates and times: "_Domingo", "_Setembr", "_primeir".
// `weekday` is 0 to 6 and `month` 1 to 12; others give an empty name.
std::string WeekDayPrompt(int weekday);
std::string MonthPrompt(int month);
std::string FixedPrompt(const TableWord& word);

// A recorded word's or character's file name without its extension: "_"
// then `word` ("_Domingo", "_65" for the letter A).
std::string UnderscoreName(std::string_view word);

}  // namespace pavodin

#endif  // PAVODIN_SPEECH_WORD_TABLES_H_

#include "speech/word_tables.h"

namespace pavodin {

std::string NumberWordName(std::string_view word) {
  // "dezesseis" and "dezessete" share their first seven letters; the
  // recordings tell them apart by this shorter spelling.
  std::string name = "_";
  if (word == kTeenWords[7].word) {
    name += "dezeset";
    return name;
  }
  for (char c : word) {
    if (name.size() == 8) break;
    if (c == '\xE3') c = 'a';
    if (c == '\xF5') c = 'o';
    name += c;
  }
  return name;
}

std::string WeekDayPrompt(int weekday) {
  if (weekday < 0 || weekday >= static_cast<int>(kWeekDays.size())) return "";
  return UnderscoreName(kWeekDays[weekday].word);
}

std::string MonthPrompt(int month) {
  if (month < 1 || month > static_cast<int>(kMonths.size())) return "";
  return UnderscoreName(kMonths[month - 1].word.substr(0, kMonthNameLength));
}

std::string FixedPrompt(const TableWord& word) { return UnderscoreName(word.word); }

// Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on a literal
// plus a temporary string.
std::string UnderscoreName(std::string_view word) {
  std::string name = "_";
  name += word;
  return name;
}

}  // namespace pavodin

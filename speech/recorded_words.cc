/*
 * Builds the list of recordings from the shared word tables: number words first, each named by
 * NumberWordName, then week days, months and the fixed words of dates and times. Add keeps the
 * first entry of each name and drops entries with no name or no heard text.
 */
#include "speech/recorded_words.h"

#include "speech/word_tables.h"

namespace pavodin {
namespace {

void Add(std::vector<RecordedWord>* list, std::string name, const TableWord& word) {
  const std::string_view text = word.heard;
  if (name.empty() || text.empty()) return;
  // "_e" joins numbers and years alike: one recording serves both.
  for (const RecordedWord& w : *list) {
    // A later entry of the same name is dropped, so the first table that gives a name decides its
    // text and phonemes.
    if (w.name == name) return;
  }
  list->push_back({std::move(name), std::string(text), std::string(word.phonemes)});
}

template <size_t N>
void AddNumberWords(std::vector<RecordedWord>* list, const std::array<TableWord, N>& table) {
  for (const TableWord& w : table) {
    // Slots with an empty word are skipped.
    if (!w.word.empty()) Add(list, NumberWordName(w.word), w);
  }
}

}  // namespace

std::vector<RecordedWord> RecordedWordList() {
  std::vector<RecordedWord> list;
  AddNumberWords(&list, kUnitWords);
  Add(&list, NumberWordName(kFeminineOne.word), kFeminineOne);
  Add(&list, NumberWordName(kFeminineTwo.word), kFeminineTwo);
  AddNumberWords(&list, kTeenWords);
  AddNumberWords(&list, kTensWords);
  Add(&list, NumberWordName(kHundredWord.word), kHundredWord);
  AddNumberWords(&list, kHundredsWords);
  AddNumberWords(&list, kScaleSingular);
  AddNumberWords(&list, kScalePlural);
  Add(&list, NumberWordName(kJoinWord.word), kJoinWord);

  for (int d = 0; d < static_cast<int>(kWeekDays.size()); ++d) {
    Add(&list, WeekDayPrompt(d), kWeekDays[d]);
  }
  // Months count from 1 for MonthPrompt but index the table from 0.
  for (int m = 1; m <= static_cast<int>(kMonths.size()); ++m) {
    Add(&list, MonthPrompt(m), kMonths[m - 1]);
  }
  for (const TableWord* w : {&kFirstDayWord, &kOfWord, &kAndWord, &kHourWord, &kHoursWord,
                             &kMinuteWord, &kMinutesWord}) {
    Add(&list, FixedPrompt(*w), *w);
  }
  return list;
}

}  // namespace pavodin

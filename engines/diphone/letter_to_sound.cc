/*
 * Loads the rule and exception files through the file system and turns text into the phonetic
 * string word by word. Loading rules empties rules, exceptions and notes, so exceptions must be
 * loaded after the rules. Each word passes through the member word_: exceptions, stress mark, then
 * spelling or the rules.
 */
#include "engines/diphone/letter_to_sound.h"

#include "engines/diphone/lts_normalize.h"
#include "engines/diphone/lts_rule_match.h"
#include "engines/diphone/lts_stress.h"
#include "platform/text_encoding.h"

namespace pavodin {
namespace {

void AddNotes(const std::string& path, const std::vector<std::string>& found,
              std::vector<std::string>* notes) {
  for (const std::string& n : found) notes->push_back(path + ": " + n);
}

}  // namespace

bool LetterToSound::ReadText(const std::string& path, std::string* text) {
  std::string bytes;
  std::string err;
  if (!fs_->ReadFile(path, &bytes, &err)) {
    // A read failure is a note as well. Notes are not cleared here, so a failed exception load
    // adds to the notes of the rules.
    notes_.push_back(path + ": " + err);
    return false;
  }
  // The files were written in Windows-1252; one saved as UTF-8 by a Linux
  // editor is read the same.
  *text = FileTextToCp1252(bytes);
  return true;
}

bool LetterToSound::LtsLoadRules(const std::string& path) {
  // Cleared before the read, so a failed load leaves both tables empty.
  rules_.Clear();
  exceptions_.Clear();
  notes_.clear();
  std::string text;
  if (!ReadText(path, &text)) return false;
  std::vector<std::string> found;
  rules_.Parse(text, &found);
  AddNotes(path, found, &notes_);
  return true;
}

bool LetterToSound::LtsLoadExceptions(const std::string& path) {
  exceptions_.Clear();
  std::string text;
  if (!ReadText(path, &text)) return false;
  std::vector<std::string> found;
  exceptions_.Parse(text, &found);
  AddNotes(path, found, &notes_);
  return true;
}

void LetterToSound::LtsFreeRules() { rules_.Clear(); }

std::string LetterToSound::LtsTranscribe(std::string_view text) {
  const std::string normalized = LtsNormalize(text);
  std::string out;
  out.reserve(normalized.size() * 4);
  size_t position = 0;
  while (LtsNextWord(normalized, &position, &word_)) {
    LtsApplyExceptions(exceptions_, &word_);
    LtsMarkStress(&word_);
    // Decided after the exceptions, so a respelled word such as "sr" to "senhor" goes to the
    // rules.
    if (LtsIsSpelled(word_)) {
      LtsSpellWord(word_, &out);
    } else {
      LtsTranscribeWord(rules_, word_.text, &out);
    }
  }
  return out;
}

}  // namespace pavodin

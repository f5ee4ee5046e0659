/*
 * Each call on a fake becomes one readable entry in its log, with strings shown through Quoted and
 * integer setters through Call, so a test compares the log with expected lines. The braille
 * translator writes cells that read back as the typed text with emphasis marks. The printer and
 * embosser keep what they were given. FeedPlainDocument runs the real document feed against a
 * silent feedback and a one-entry settings map.
 */
#include "testing/docgen_fakes.h"

#include "docgen/braille_text.h"
#include "docgen/document_feed.h"

namespace pavodin {
namespace {

// Wraps text in double quotes and escapes only carriage returns and tabs, so a carriage return
// logs as a backslash followed by r; quotes and backslashes inside the text stay as they are.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string Call(const char* name, int32_t value) {
  return std::string(name) + "(" + std::to_string(value) + ")";
}

}  // namespace

bool RecordingWord::startWord() {
  Record(start_succeeds ? "startWord" : "startWord failed");
  return start_succeeds;
}
void RecordingWord::typeText(std::string_view text) { Record("typeText(" + Quoted(text) + ")"); }
void RecordingWord::setFontName(std::string_view name) {
  Record("setFontName(" + Quoted(name) + ")");
}
void RecordingWord::setFontSize(int32_t v) { Record(Call("setFontSize", v)); }
void RecordingWord::setFontColourIndex(int32_t v) { Record(Call("setFontColourIndex", v)); }
void RecordingWord::setBold(int32_t v) { Record(Call("setBold", v)); }
void RecordingWord::setItalic(int32_t v) { Record(Call("setItalic", v)); }
void RecordingWord::setUnderline(int32_t v) { Record(Call("setUnderline", v)); }
void RecordingWord::setParagraphAlignment(int32_t v) { Record(Call("setParagraphAlignment", v)); }
void RecordingWord::setLeftIndent(int32_t v) { Record(Call("setLeftIndent", v)); }
void RecordingWord::turnOffAutoSpacing() { Record("turnOffAutoSpacing"); }
// The error text is written only on failure and only when err is given; on success err is left
// untouched.
bool RecordingWord::saveDocument(const std::string& name, std::string* err) {
  Record("saveDocument(" + Quoted(name) + ")");
  if (!save_succeeds && err) *err = "disk full";
  return save_succeeds;
}
bool RecordingWord::printDocument(std::string* err) {
  Record("printDocument");
  if (!print_succeeds && err) *err = "no printer";
  return print_succeeds;
}
void RecordingWord::closeDocument() { Record("closeDocument"); }
void RecordingWord::quitWord() { Record("quitWord"); }

void RecordingUi::SpeakText(std::string_view text) {
  log_->push_back("speak(" + std::string(text) + ")");
}
void RecordingUi::PlayTagClick() { log_->push_back("click"); }
void RecordingUi::ShowMessage(std::string_view key, int line_ends) {
  log_->push_back("show(" + std::string(key) + "," + std::to_string(line_ends) + ")");
}
void RecordingUi::AnnounceMessage(std::string_view key) {
  log_->push_back("announce(" + std::string(key) + ")");
}
// Takes keys from the front of the queue; once it is empty every call answers kNoMoreKeys, and the
// key is logged either way.
int RecordingUi::ReadUpperKey() {
  int key = kNoMoreKeys;
  if (!keys.empty()) {
    key = keys.front();
    keys.pop_front();
  }
  log_->push_back("key(" + std::to_string(key) + ")");
  return key;
}
void RecordingUi::EndLine() { log_->push_back("endLine"); }

std::string MapSettings::ReadSuiteSetting(std::string_view section, std::string_view key) {
  auto it = values.find(std::string(section) + "/" + std::string(key));
  return it == values.end() ? std::string() : it->second;
}

// The log entry is written first, and the paragraph text is kept even when the print fails; every
// paragraph, the last one included, ends in a carriage return.
bool RecordingPrinter::PrintDocument(const DocumentModel& doc, const std::string& title,
                                     std::string* err) {
  log_->push_back("print(\"" + title + "\")" + (succeeds ? "" : " failed"));
  std::string text;
  for (size_t p = 0; p < doc.paragraphs().size(); ++p) {
    doc.ForEachRun(p, [&](const Run&, std::string_view t) { text += t; });
    text += '\r';
  }
  texts.push_back(std::move(text));
  if (!succeeds && err) *err = "refused";
  return succeeds;
}

// Precondition: emphasis has at least one entry per character of text. Marks are written only
// where emphasis changes: the old run's marks close it and the new run's marks open the next. For
// "abcd" with emphasis 0, bold, bold, 0 the cells read a^bc^d; the final marks(open) closes a run
// that reaches the end of the text.
bool FakeBrailleTranslator::Translate(std::u32string_view text, std::span<const uint8_t> emphasis,
                                      std::string* cells, std::string* err) {
  ++calls;
  if (!succeeds) {
    if (err) *err = "no table";
    return false;
  }
  auto put = [cells](char c) {
    uint8_t cell = 0;
    // A character with no BRF cell falls back to the cell of '?'.
    if (!CellOfBrfChar(c, &cell)) CellOfBrfChar('?', &cell);
    cells->push_back(static_cast<char>(cell));
  };
  auto marks = [&put](uint8_t e) {
    if (e & kEmphasisBold) put('^');
    if (e & kEmphasisItalic) put('.');
    if (e & kEmphasisUnderline) put('_');
  };
  uint8_t open = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (emphasis[i] != open) {
      marks(open);
      marks(emphasis[i]);
      open = emphasis[i];
    }
    put(text[i] < 0x80 ? static_cast<char>(text[i]) : '?');
  }
  marks(open);
  return true;
}

bool RecordingEmbosser::Emboss(const std::string& brf, const std::string& title, std::string* err) {
  log_->push_back("emboss(\"" + title + "\")" + (succeeds ? "" : " failed"));
  jobs.push_back(brf);
  if (!succeeds && err) *err = "refused";
  return succeeds;
}

bool FeedPlainDocument(DocxWord* word, FileSystem* files, const TextLines& lines) {
  SilentFeedback feedback;
  MapSettings settings;
  settings.values["PAVODIN/ARQFENDITRA"] = "/none";
  DocumentFeedEnv env;
  env.word = word;
  env.feedback = &feedback;
  env.settings = &settings;
  env.files = files;
  return buildDocument(env, lines, 0, static_cast<int64_t>(lines.size()) - 1);
}

}  // namespace pavodin

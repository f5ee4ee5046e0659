// SpeakText: the whole text to the engine, or, without one, the walk
// through the text that reads numbers, synthesizes words and says the rest
// from recorded files.

#include <string>

#include "speech/speaking.h"
#include "speech/number_words.h"

namespace pavodin {
namespace {

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }
bool IsLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 128; }
bool IsRunChar(uint8_t c) { return IsLetter(c) || c == ' '; }
bool IsPauseMark(uint8_t c) {
  return c == '(' || c == ')' || c == ',' || c == '.' || c == ':' || c == ';';
}

uint8_t At(std::string_view s, size_t i) { return i < s.size() ? static_cast<uint8_t>(s[i]) : 0; }

// Removes and returns the longest prefix of `rest` whose bytes satisfy `in`.
template <typename Pred>
std::string_view TakeWhile(std::string_view* rest, Pred in) {
  size_t n = 0;
  while (n < rest->size() && in(At(*rest, n))) ++n;
  const std::string_view taken = rest->substr(0, n);
  rest->remove_prefix(n);
  return taken;
}

constexpr uint8_t kMasculineOrdinal = 0xBA;  // º
constexpr uint8_t kFeminineOrdinal = 0xAA;   // ª
bool IsOrdinalSign(uint8_t c) { return c == kMasculineOrdinal || c == kFeminineOrdinal; }

// Seven digits and more are codes and telephone numbers rather than amounts,
// and so is a run with a hyphen; they are spelled.
bool IsAmount(std::string_view digits) {
  return digits.find('-') == std::string_view::npos && digits.size() < 7;
}

uint32_t Value(std::string_view digits) {
  uint32_t value = 0;
  for (char c : digits) value = value * 10 + static_cast<uint32_t>(c - '0');
  return value;
}

// The synthesizer's rules take words of bounded length; longer runs are cut.
constexpr size_t kMaxRun = 999;

}  // namespace

void Speech::SpeakDigits(std::string_view run) {
  if (!IsAmount(run)) {
    SpellText(run);
    return;
  }
  if (!p_.reading) return;
  WaitPendingSpeech();
  p_.reading->SpeakNumber(Value(run));
}

void Speech::SpeakRun(std::string_view run) {
  if (UpperCaseText(run) == "WWW") {
    SpellText(run);
    return;
  }
  // Blanks alone have no sound (the rules give no word for them).
  if (!p_.voice || run.find_first_not_of(' ') == std::string_view::npos) return;
  // The voice plays straight to the sound sink: what an engine still has to
  // say is heard first.
  WaitPendingSpeech();
  p_.voice->DifSpeak(p_.voice->LtsTranscribe(run.substr(0, kMaxRun)), false);
}

void Speech::SpeakText(std::string_view text) {
  if (EngineInUse()) {
    WaitUntilSilent();
    // The user has moved on: a text a key overtakes is not worth starting.
    if (!p_.console->KeyAvailable()) {
      p_.engines->EngineSpeak(text);
      speech_pending_ = true;
    }
    // An engine lost on this very text leaves it to the walk below.
    if (EngineInUse()) return;
  }

  const std::string padded = std::string(text) + ' ';
  std::string_view rest = padded;
  uint8_t last = ' ';
  int repeats = 0;
  stop_requested_ = false;
  while (!stop_requested_ && !rest.empty()) {
    if (p_.console->KeyAvailable()) {
      StopSpeech();
      return;
    }
    while (At(rest, 0) == '0') {
      PlayPrompt("_zero");
      rest.remove_prefix(1);
    }
    if (rest.empty()) break;
    const uint8_t first = At(rest, 0);

    if (first >= '1' && first <= '9') {
      const std::string_view digits =
          TakeWhile(&rest, [](uint8_t c) { return IsDigit(c) || c == '-'; });
      if (IsOrdinalSign(At(rest, 0)) && IsAmount(digits)) {
        // "1º" is "primeiro", not "um" and the sign's name; no recordings
        // hold the ordinals, so the voice says them.
        const Gender gender = At(rest, 0) == kMasculineOrdinal ? Gender::kMasculine : Gender::kFeminine;
        rest.remove_prefix(1);
        SpeakRun(OrdinalWords(gender, Value(digits)));
      } else {
        SpeakDigits(digits);
      }
      continue;
    }
    if (IsRunChar(first)) {
      SpeakRun(TakeWhile(&rest, IsRunChar));
      // A hyphenated word goes on as the next run, the hyphen unsaid.
      if (At(rest, 0) == '-' && IsLetter(At(rest, 1))) rest.remove_prefix(1);
      continue;
    }

    uint8_t c = first;
    if (c == last) {
      // A long line of one sign is told by clicks after the first few.
      if (++repeats > 3) {
        PlayRepeatClick();
        c = ' ';
      }
    } else {
      repeats = 0;
      last = c;
    }
    if (first == '-') {
      const uint8_t next = At(rest, 1);
      if (next == ' ' || next == '-') {
        SpeakPunctuation(rest);
      } else if (IsDigit(next)) {
        PlayPrompt("_MENOS");
      } else {
        SpeakChar('-');
      }
    } else if (rest.substr(0, 3) == "://") {
      SpellText(rest.substr(0, 1));  // the colon said without its pause
    } else if (IsPauseMark(c)) {
      SpeakPunctuation(rest);
    } else if (c == ' ' || c == '\t') {
      // nothing to say
    } else if (!p_.console->KeyAvailable()) {
      SpeakChar(c);
    }
    rest.remove_prefix(1);
  }
}

void Speech::SpeakPunctuation(std::string_view text) {
  if (text.empty() || p_.console->KeyAvailable()) return;
  WaitUntilSilent();
  const uint8_t mark = At(text, 0);
  SpeakChar(mark);
  const bool blank_follows = At(text, 1) == ' ';
  switch (mark) {
    case '(':
    case ')':
    case ':':
    case ';':
      PauseUnlessKey(colon_pause_);
      break;
    case ',':
    case '-':
      if (blank_follows) PauseUnlessKey(comma_pause_);
      break;
    case '.':
      if (blank_follows) PauseUnlessKey(full_stop_pause_);
      break;
    default:
      break;
  }
}

void Speech::PauseUnlessKey(int ms) {
  for (int step = 0; step < ms / 50 && !p_.console->KeyAvailable(); ++step) p_.console->DelayMs(50);
}

}  // namespace pavodin

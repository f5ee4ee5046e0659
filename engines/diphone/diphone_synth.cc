/*
 * Speaks a phonetic transcription by joining recorded diphone units and letter recordings into one
 * wave buffer that the sound sink plays. DifInit opens the database from the configured
 * directories and loads the letter-to-sound rules, and DifSpeak must come after it. DifSpeak cuts
 * the text into tokens; DifSpeakWord splits each word into segments; DifSpeakSegment turns
 * segments into "$"-prefixed unit names; DifSpeakUnit plays a unit or falls back to smaller ones,
 * to silence or to noise. Samples collect after the header in buffer_, and DifFlush plays them
 * whenever the next piece would not fit and when speaking ends. stress_ carries from segment to
 * segment and decides whether a unit is trimmed.
 */
#include "engines/diphone/diphone_synth.h"

#include <algorithm>
#include <cstring>

#include "engines/diphone/dif_letter.h"
#include "platform/paths.h"
#include "platform/wave_riff.h"

namespace pavodin {
namespace {

// Directory settings are cut to this many characters before their paths are mapped.
constexpr size_t kMaxDirChars = 79;
constexpr size_t kMaxToken = 40;
constexpr size_t kMaxSegment = 12;
constexpr size_t kMaxUnit = 12;

// Open e and open o (0xC9, 0xD3 in Windows-1252) are always stressed: the
// rules write them only for a stressed vowel.
constexpr char kOpenE = '\xC9';
constexpr char kOpenO = '\xD3';

// std::strchr finds the terminating '\0' of its string, so the `c &&` guard keeps a zero byte from
// counting as a symbol.
bool IsVowelSymbol(char c) { return c && (std::strchr("AEIOUaeiouwy", c) || c == kOpenE || c == kOpenO); }
bool IsConsonantSymbol(char c) { return c && std::strchr("bcdfgjklmnpqrstvxz", c); }
bool IsSemivowel(char c) { return c == 'w' || c == 'y'; }
bool IsNasalMark(char c) { return c == '^' || c == '~'; }
bool IsStressedVowel(char c) { return c && (std::strchr("AEIOU", c) || c == kOpenE || c == kOpenO); }

// Only ASCII letters change; bytes such as the open vowels 0xC9 and 0xD3 stay as they are.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

// The suite's files were named on a system that ignores letter case; copies
// keep whatever case they were given, so an exact miss looks at the folder.
std::optional<std::string> FindFileAnyCase(FileSystem* files, const std::string& path) {
  // An exact match is returned as given; otherwise the directory is searched for a name equal
  // apart from ASCII case.
  if (files->FileExists(path)) return path;
  const size_t slash = path.rfind('/');
  // A bare name is searched in "."; `dir` keeps its slash, so the joined path needs none added.
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  for (const std::string& entry : files->ListDirectory(dir)) {
    if (SameIgnoringCase(entry, name)) {
      std::string found = slash == std::string::npos ? entry : dir + entry;
      // A listed name that FileExists rejects is passed over, and the search goes on to the next
      // entry.
      if (files->FileExists(found)) return found;
    }
  }
  return std::nullopt;
}

bool ReadFileAnyCase(FileSystem* files, const std::string& path, std::string* contents) {
  const std::optional<std::string> found = FindFileAnyCase(files, path);
  return found && files->ReadFile(*found, contents, nullptr);
}

// Joined by appending: GCC 12 warns falsely (-Wrestrict) on "x" + std::string.
std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out.append(p);
  return out;
}

void AddTrailingSlash(std::string* dir) {
  // An empty string becomes "/"; OpenDatabase rejects empty settings before calling this.
  if (dir->empty() || dir->back() != '/') dir->push_back('/');
}

}  // namespace

// The buffer starts filled with 128, the silent level of unsigned 8-bit samples.
DiphoneSynth::DiphoneSynth(DiphoneSynthServices services)
    : services_(std::move(services)), buffer_(kBufferSize, 128) {
  // Defaults so the paths are set before DifInit; OpenDatabase replaces them with the configured
  // directories.
  letters_dir_ = MapSuitePath("c:\\tarmil\\som\\letras", services_.data_dir);
  units_dir_ = MapSuitePath("c:\\tarmil\\som\\difones", services_.data_dir);
  AddTrailingSlash(&letters_dir_);
  AddTrailingSlash(&units_dir_);
}

void DiphoneSynth::SetBaseName(std::string_view name) {
  base_name_ = std::string(name.substr(0, kDifMaxUnitName));
}

void DiphoneSynth::DifSetTiming(int cut, int keep, int gap) {
  cut_ = cut;
  keep_ = keep;
  word_gap_ = gap;
}

std::string DiphoneSynth::ConfiguredDir(std::string_view key, std::string_view fallback) const {
  std::optional<std::string> value;
  if (services_.read_setting) value = services_.read_setting(key);
  std::string dir = value ? *value : std::string(fallback);
  // Cut before mapping, so the limit applies to the setting as written.
  if (dir.size() > kMaxDirChars) dir.resize(kMaxDirChars);
  // An empty value stays empty so that the caller can refuse it instead of getting a mapped path.
  return dir.empty() ? dir : MapSuitePath(dir, services_.data_dir);
}

bool DiphoneSynth::OpenDatabase() {
  std::string letters = ConfiguredDir("dirLetras", "c:\\tarmil\\som\\letras");
  // An empty setting names no directory, not the root.
  if (letters.empty() || !services_.files->DirectoryExists(letters)) return false;
  AddTrailingSlash(&letters);
  letters_dir_ = letters;
  std::string units = ConfiguredDir("DIRDIFONES", "c:\\tarmil\\som\\difones");
  if (units.empty() || !services_.files->DirectoryExists(units)) return false;
  AddTrailingSlash(&units);
  units_dir_ = units;

  // Both files share the base name, differ by extension and are found in any letter case.
  const std::optional<std::string> index =
      FindFileAnyCase(services_.files, units_dir_ + base_name_ + ".IND");
  const std::optional<std::string> samples =
      FindFileAnyCase(services_.files, units_dir_ + base_name_ + ".DIF");
  return index && samples && database_.Open(services_.files, *index, *samples);
}

// Returns 0 when ready, 1 when a directory or the database cannot be opened, and 2 when a rules
// file is missing or fails to load.
int DiphoneSynth::DifInit() {
  database_.Close();
  if (!OpenDatabase()) return 1;
  for (const char* name : {"regras.rgr", "portug.exc"}) {
    const std::optional<std::string> path = FindFileAnyCase(services_.files, units_dir_ + name);
    if (!path) return 2;
    // The first letter tells the two names apart: "regras.rgr" loads the rules and "portug.exc"
    // loads the exceptions, both from the unit directory.
    const bool loaded = name[0] == 'r' ? services_.rules->LtsLoadRules(*path)
                                       : services_.rules->LtsLoadExceptions(*path);
    if (!loaded) return 2;
  }
  // Leaves an empty buffer: only the header's space is in use.
  length_ = kHeaderSize;
  return 0;
}

void DiphoneSynth::DifDone() {
  services_.rules->LtsFreeRules();
  database_.Close();
}

std::string DiphoneSynth::LtsTranscribe(std::string_view text) {
  return services_.rules->LtsTranscribe(text);
}

void DiphoneSynth::DifSpeak(std::string_view phonetic, bool punctuation_as_chars) {
  text_ = phonetic;
  length_ = kHeaderSize;
  pos_ = 0;
  // Stress 1 starts each call; a stressed vowel raises it to 2, and a stressed segment ends by
  // setting it to 0.
  stress_ = 1;
  while (pos_ < text_.size()) {
    const std::string token = DifNextToken(punctuation_as_chars);
    DifSpeakWord(token, 1.0);
    // A word gap follows a token that ended at ']' or at a '/' split, not one ended by a space,
    // and never follows the last token.
    if (pos_ < text_.size() && text_[pos_ - 1] != ' ') DifSilence(word_gap_);
  }
  DifFlush();
  text_ = {};
}

std::string DiphoneSynth::DifNextToken(bool punctuation_as_chars) {
  const size_t n = text_.size();
  // '[' opens a group and resets stress to 1.
  if (pos_ < n && text_[pos_] == '[') {
    stress_ = 1;
    ++pos_;
  }
  std::string token;
  auto append = [&token](char c) {
    // Characters beyond the cap are still consumed but dropped.
    if (token.size() < kMaxToken) token.push_back(c);
  };
  while (pos_ < n && text_[pos_] != ' ' && text_[pos_] != ']') {
    const char c = text_[pos_];
    if (c == '/') {
      // A '/' splits the word only once the token is over 8 characters; otherwise it is dropped
      // and the word goes on, so "ab/cd" gives "abcd".
      if (token.size() > kDifMaxUnitName) break;  // a long word is spoken in parts
    } else if (c == '_') {
      append('_');
      // '_' takes the next character literally, even a space or ']'; at the end of the text it
      // leaves a lone "_".
      if (++pos_ >= n) break;
      append(text_[pos_]);
    } else {
      append(c);
    }
    ++pos_;
  }
  ++pos_;  // past the character that ended the token

  // "_," "_." "_:" and "_;" become pauses unless punctuation is to be spelled; any other "_x" is
  // spelled as a letter.
  if (!punctuation_as_chars && token.size() == 2 && token[0] == '_') {
    int pause = 0;
    switch (token[1]) {
      case ',': pause = kPauseComma; break;
      case '.': pause = kPausePeriod; break;
      case ':': pause = kPauseColon; break;
      case ';': pause = kPauseSemicolon; break;
      default: break;
    }
    if (pause) {
      // With the token emptied, DifSpeakWord returns at once and only the pause is heard.
      token.clear();
      DifSilence(pause);
    }
  }
  return token;
}

void DiphoneSynth::DifSpeakWord(std::string_view w, double f) {
  w = w.substr(0, kMaxToken);
  const size_t n = w.size();
  if (n == 0) return;
  if (n == 1) {
    DifSpeakSegment(w, f);
    return;
  }
  const char last = w[n - 1];
  const char before = w[n - 2];
  // Two leading consonants not forming one of the listed clusters: "pra" gives the segment "p" at
  // full length, then the word "ra".
  if (n >= 3 && IsConsonantSymbol(w[0]) && IsConsonantSymbol(w[1]) && !w.starts_with("dj") &&
      !w.starts_with("nh") && !w.starts_with("rr") && !w.starts_with("ks") &&
      !w.starts_with("tch")) {
    DifSpeakSegment(w.substr(0, 1), 1.0);
    DifSpeakWord(w.substr(1), f);
  } else if (n >= 3 && w.ends_with("rr")) {
    DifSpeakWord(w.substr(0, n - 2), f);
    DifSpeakSegment("rr", f);
  } else if (n >= 3 && IsConsonantSymbol(last)) {
    DifSpeakWord(w.substr(0, n - 1), f);
    DifSpeakWord(w.substr(n - 1), f);
  } else if (IsSemivowel(last) && IsVowelSymbol(before) && n > 2) {
    DifSpeakWord(w.substr(0, n - 1), 0.6);
    DifSpeakSegment(w.substr(n - 2), f);
  } else if (IsSemivowel(last) && IsNasalMark(before) && n >= 3) {
    // Two characters (a nasal mark and a semivowel, nothing to nasalize) go
    // on to the last rule and are said as one segment.
    if (n > 3) {
      if (before == '~') {
        // "ma~w" gives "ma^" at 0.6; the segment is then "aw~", the vowel and semivowel followed
        // by the mark.
        DifSpeakWord(Cat({w.substr(0, n - 2), "^"}), 0.6);
      } else {
        // "ma^w" gives "ma^" at 0.6, then the segment "aw^".
        DifSpeakWord(w.substr(0, n - 1), 0.6);
      }
    }
    const char segment[] = {w[n - 3], last, before};
    DifSpeakSegment(std::string_view(segment, 3), f);
  } else if (w != "_s" && last == 's') {
    DifSpeakWord(w.substr(0, n - 1), 0.7);
    DifSpeakSegment("s", f);
  } else {
    DifSpeakSegment(w, f);
  }
}

void DiphoneSynth::DifSpeakSegment(std::string_view s, double f) {
  s = s.substr(0, kMaxSegment);
  if (s.empty()) return;
  if (s[0] == '_') {
    // A lone "_" (text cut after it) names no character.
    if (s.size() >= 2) {
      // The unit is "_" plus the character's decimal code: "_A" becomes "_65".
      DifSpeakUnit(Cat({"_", std::to_string(static_cast<uint8_t>(s[1]))}), stress_, f);
    }
    return;
  }
  bool stressed = false;
  std::string unit = "$";
  for (const char c : s) {
    // Stress 2 holds for this unit and the rest of the segment's units.
    if (IsStressedVowel(c)) {
      stress_ = 2;
      stressed = true;
    }
    if (c == '^') {
      // A mark closes the unit built so far: "a^" becomes "$aCIRC", and later characters start a
      // new "$" unit.
      DifSpeakUnit(Cat({unit, "CIRC"}), stress_, f);
      unit.resize(1);  // back to "$"
    } else if (c == '~') {
      DifSpeakUnit(Cat({unit, "TIL"}), stress_, f);
      unit.resize(1);
    } else if (unit.size() < kMaxUnit) {
      unit.push_back(c);
    }
  }
  if (unit != "$") DifSpeakUnit(unit, stress_, f);
  // Units after a stressed segment count as unstressed until a stressed vowel or a '[' comes.
  if (stressed) stress_ = 0;
}

void DiphoneSynth::DifSpeakUnit(std::string_view u, int m, double f) {
  u = u.substr(0, kMaxUnit);
  // A character's recording that is missing is silence: the burst of noise
  // that stands in for a lost unit sounds like a fault in the middle of a
  // spelled word.
  if (!u.empty() && u[0] == '_') {
    // A missing letter recording plays nothing, and nothing else stands in for it.
    DifPlayLetter(u);
    return;
  }
  if (DifPlayUnit(u, m, f)) return;
  const size_t n = u.size();
  // A short unit with nothing to split: "$a" missing gives a burst of noise.
  if (n <= 2) {
    DifNoise();
  } else if (IsVowelSymbol(u[n - 1])) {
    DifSpeakUnit(u.substr(0, n - 1), m, f * 0.9);
    DifSpeakUnit(Cat({"$", u.substr(n - 1)}), m, f);
  } else if (u.ends_with("CIRC") && n >= 7) {
    DifSpeakUnit(u.substr(0, n - 5), m, f * 0.9);
    DifSpeakUnit(Cat({"$", u.substr(n - 5)}), m, f);
  } else if (u.ends_with("TIL")) {
    const std::string_view v = u.substr(0, n - 3);
    const char v_last = v.empty() ? '\0' : AsciiUpper(v.back());
    // "$iTIL" gives "$i" then "$nn"; "$aTIL" gives "$aCIRC", forced stressed, then "$nn".
    if (v_last == 'I' || v_last == 'U') {
      DifSpeakUnit(v, m, f * 0.9);
    } else {
      DifSpeakUnit(Cat({v, "CIRC"}), 2, f * 0.9);
    }
    // Always stress 1 at 0.9, whatever the unit's own factor. A longer name that matches none of
    // these rules stays silent.
    DifSpeakUnit("$nn", 1, 0.9);
  }
}

bool DiphoneSynth::DifPlayUnit(std::string_view u, int m, double f) {
  if (u.size() > kDifMaxUnitName) return false;  // no index record holds such a name
  std::string key(u);
  // Index names are upper case and the search is exact.
  for (char& c : key) c = AsciiUpper(c);
  UnitLocation where;
  const bool found = Store()->FindUnit(key, &where);
  if (observer_) observer_->UnitLookedUp(key, found);
  if (!found) return false;

  long long length = where.length;
  // Unstressed units longer than two characters lose `cut_` samples but keep at least `keep_`, or
  // the whole unit if it is shorter: 1000 with cut 300 and keep 800 gives 800.
  if (m < 2 && key.size() > 2) {
    length -= cut_;
    if (length < keep_) length = std::min<long long>(where.length, keep_);
  }
  // A cut larger than the unit gives zero samples; the factor then scales the length, so 800 at
  // 0.9 is 720.
  const double scaled = static_cast<double>(std::max(length, 0LL)) * f;
  const size_t count = scaled > 0 ? static_cast<size_t>(scaled) : 0;
  UnitStore* store = Store();
  const uint64_t offset = where.offset;
  // Each piece reads further into the unit; a short read at the end of the samples stops the unit
  // there.
  AppendPieces(count, [store, offset](uint8_t* dest, size_t done, size_t n) {
    return store->ReadSamples(offset + done, n, dest);
  });
  return true;
}

bool DiphoneSynth::DifPlayLetter(std::string_view u) {
  std::string file;
  bool found = ReadFileAnyCase(services_.files, Cat({letters_dir_, u, ".wav"}), &file);
  DifLetterData data;
  if (found) {
    data = DifFindData(file);
    // Only the low 16 bits of the stored length are used: 70000 becomes 4464, and a result of zero
    // counts as not found.
    data.length %= 65536;
    found = data.length != 0;
  }
  if (observer_) observer_->LetterLookedUp(u, found);
  if (!found) return false;
  const size_t available = std::min<size_t>(data.length, file.size() - data.start);
  const char* samples = file.data() + data.start;
  // The samples stay inside `file`, which lives until this method returns, after the copy is done.
  AppendPieces(available, [samples](uint8_t* dest, size_t done, size_t n) {
    std::memcpy(dest, samples + done, n);
    return n;
  });
  return true;
}

template <typename Read>
void DiphoneSynth::AppendPieces(size_t count, Read read) {
  size_t done = 0;
  while (done < count) {
    // Longer sound than an emptied buffer holds is played across pieces.
    const size_t piece = std::min(count - done, kMaxPiece);
    // May flush first, so the piece always starts at the current `length_`.
    DifMakeRoom(piece);
    const size_t got = read(buffer_.data() + length_, done, piece);
    length_ += got;
    done += got;
    // A short read means the source has nothing more, and the loop would not advance past it.
    if (got < piece) break;
  }
}

void DiphoneSynth::DifMakeRoom(size_t n) {
  // Flushes when the piece would reach the end of the buffer, not only when it would pass it.
  if (length_ + n >= kBufferSize) DifFlush();
}

void DiphoneSynth::DifFlush() {
  // Nothing after the header means nothing to play.
  if (length_ == kHeaderSize) return;
  // The header describes 8-bit mono samples at kSampleRate, filling in what the buffer's first
  // kHeaderSize bytes were reserved for.
  WriteWaveHeader(buffer_.data(), static_cast<uint32_t>(length_ - kHeaderSize), kSampleRate, 8, 1);
  services_.sound->PlayImage(buffer_.data(), length_, Shaping::kSpeech);
  WaitUntilHeard();
  length_ = kHeaderSize;
}

void DiphoneSynth::WaitUntilHeard() {
  // The sink answers false as soon as a key is waiting, and stops the sound.
  while (services_.sound->IsPlaying()) services_.loop->WaitMessage();
}

void DiphoneSynth::DifSilence(int n) {
  // Whole blocks of 100 samples only: 250 gives 200 samples of silence, and under 100 gives none.
  for (int block = 0; block < n / 100; ++block) {
    DifMakeRoom(100);
    std::fill_n(buffer_.data() + length_, 100, uint8_t{128});
    length_ += 100;
  }
}

void DiphoneSynth::DifNoise() {
  if (observer_) observer_->NoisePlayed();
  DifMakeRoom(kNoiseSamples);
  for (int i = 0; i < kNoiseSamples; ++i) {
    uint32_t r;
    // An injected source is used in place of the synthesizer's own xorshift state.
    if (services_.random) {
      r = services_.random();
    } else {
      // xorshift32: any spread of values will do for a burst of noise.
      noise_state_ ^= noise_state_ << 13;
      noise_state_ ^= noise_state_ >> 17;
      noise_state_ ^= noise_state_ << 5;
      r = noise_state_;
    }
    // Values run from 88 to 167, a band around the silent level of 128.
    buffer_[length_++] = static_cast<uint8_t>(88 + r % 80);
  }
}

}  // namespace pavodin

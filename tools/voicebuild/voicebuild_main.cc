// pavodin-voicebuild: builds the diphone synthesizer's Brazilian Portuguese
// unit database from our rules, a word list and espeak-ng, and measures how
// well a built database covers a word list.
//
//   pavodin-voicebuild build --rules regras.rgr --exceptions portug.exc
//                            --words /usr/share/dict/brazilian --config KELDAM.INI
//                            --out DIR
//   pavodin-voicebuild coverage --data DATA_DIR --config KELDAM.INI --speed R
//                               --words LIST [--every N] [--min PERCENT]
//   pavodin-voicebuild transcribe --rules R --exceptions E --text "LINES"
//   pavodin-voicebuild speak --data DATA_DIR --config KELDAM.INI --speed R
//                            --text TEXT --out FILE.wav
//   pavodin-voicebuild agreement --rules R --exceptions E --words LIST
//                                [--show N] [--every N] [--min PERCENT]
//
// build writes DIR/DIFONES1..5.IND/.DIF. coverage speaks every N-th line over
// DATA_DIR/som/difones (letters from DATA_DIR/som/letras) with the database
// and timings of speed R and exits 1 below PERCENT (default 100). agreement
// compares the rules' phonemes with espeak-ng's pt-br transcription of every
// N-th line (README.md, "Measuring the rules") and prints the share of words
// and phonemes right, over all lines and over the held-out lines; --show
// lists N differing words, taken from the other lines only; it exits 1 when
// fewer than PERCENT of all the lines read are right.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engines/diphone/diphone_database.h"
#include "engines/diphone/diphone_synth.h"
#include "engines/diphone/letter_to_sound.h"
#include "engines/wave/pcm_convert.h"
#include "engines/wave/silent_output.h"
#include <espeak-ng/speak_lib.h>

#include "tools/voicebuild/phoneme_agreement.h"
#include "tools/voicebuild/unit_audio.h"
#include "tools/voicebuild/unit_database_writer.h"
#include "tools/voicebuild/unit_inventory.h"
#include "tools/voicebuild/unit_phonemes.h"
#include "tools/voicebuild/word_runs.h"
#include "engines/espeak/espeak_library.h"
#include "engines/espeak/espeak_renderer.h"
#include "platform/file_system.h"
#include "platform/ini_file.h"
#include "platform/text_encoding.h"
#include "platform/tool_output.h"
#include "speech/speech_settings.h"

namespace pavodin {
namespace {

// espeak-ng's words per minute for the five speeds of the configuration.
constexpr int kSpeedRates[] = {125, 150, 175, 210, 255};
// The first part of the neutral vowel kept after a consonant said alone, so
// that voiced consonants and taps are heard.
constexpr int kConsonantVowelMs = 25;
// Loudest sample of the whole voice, of 32,767.
constexpr int kVoicePeak = 26000;

struct Options {
  std::string command;
  std::map<std::string, std::string> values;
  std::string Get(const std::string& key, const std::string& fallback = "") const {
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
  }
};

// The options each command takes; any other is a usage error rather than
// a typing slip silently ignored.
const std::map<std::string, std::set<std::string>>& CommandOptions() {
  static const std::map<std::string, std::set<std::string>> options = {
      {"build", {"rules", "exceptions", "words", "config", "out"}},
      {"coverage", {"data", "config", "speed", "words", "every", "min"}},
      {"transcribe", {"rules", "exceptions", "text"}},
      {"speak", {"data", "config", "speed", "text", "out"}},
      {"agreement", {"rules", "exceptions", "words", "every", "min", "show"}},
  };
  return options;
}

bool ParseOptions(int argc, char** argv, Options* options) {
  if (argc < 2) return false;
  options->command = argv[1];
  const auto known = CommandOptions().find(options->command);
  if (known == CommandOptions().end()) return false;
  for (int i = 2; i < argc; i += 2) {
    std::string key = argv[i];
    if (!key.starts_with("--") || i + 1 >= argc) return false;
    key = key.substr(2);
    if (!known->second.count(key)) {
      std::fprintf(stderr, "pavodin-voicebuild: %s takes no option --%s\n", options->command.c_str(),
                   key.c_str());
      return false;
    }
    options->values[key] = argv[i + 1];
  }
  return true;
}

// A whole number in [lo, hi] as the option's value (`fallback` when the
// option is absent); false, said on standard error, when it is not one.
bool NumberOption(const Options& options, const std::string& key, int fallback, int lo, int hi, int* value) {
  const auto it = options.values.find(key);
  if (it == options.values.end()) {
    *value = fallback;
    return true;
  }
  const std::string& text = it->second;
  char* end = nullptr;
  errno = 0;
  const long n = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || errno != 0 || n < lo || n > hi) {
    std::fprintf(stderr, "pavodin-voicebuild: --%s needs a whole number from %d to %d\n", key.c_str(), lo,
                 hi);
    return false;
  }
  *value = static_cast<int>(n);
  return true;
}

// A share from 0 to 100 as the option's value, left as it is when absent.
bool PercentOption(const Options& options, const std::string& key, double* value) {
  const auto it = options.values.find(key);
  if (it == options.values.end()) return true;
  char* end = nullptr;
  const double v = std::strtod(it->second.c_str(), &end);
  if (it->second.empty() || *end != '\0' || !(v >= 0 && v <= 100)) {
    std::fprintf(stderr, "pavodin-voicebuild: --%s needs a percentage from 0 to 100\n", key.c_str());
    return false;
  }
  *value = v;
  return true;
}

int Usage() {
  std::fprintf(stderr,
               "usage: pavodin-voicebuild build --rules R --exceptions E --words W --config KELDAM.INI"
               " --out DIR\n"
               "       pavodin-voicebuild coverage --data DATA_DIR --config KELDAM.INI --speed R"
               " --words W [--every N] [--min PERCENT]\n"
               "       pavodin-voicebuild transcribe --rules R --exceptions E --text LINES\n"
               "       pavodin-voicebuild speak --data DATA_DIR --config KELDAM.INI --speed R"
               " --text TEXT --out FILE.wav\n"
               "       pavodin-voicebuild agreement --rules R --exceptions E --words W"
               " [--show N] [--every N] [--min PERCENT]\n");
  return 2;
}

bool LoadRules(LetterToSound* lts, const std::string& rules, const std::string& exceptions) {
  if (!lts->LtsLoadRules(rules)) {
    std::fprintf(stderr, "pavodin-voicebuild: cannot read %s\n", rules.c_str());
    return false;
  }
  if (!lts->LtsLoadExceptions(exceptions)) {
    std::fprintf(stderr, "pavodin-voicebuild: cannot read %s\n", exceptions.c_str());
    return false;
  }
  for (const std::string& note : lts->load_notes()) {
    std::fprintf(stderr, "pavodin-voicebuild: %s\n", note.c_str());
  }
  return true;
}

bool ReadLines(FileSystem* files, const std::string& path, std::vector<std::string>* lines) {
  std::string text, err;
  if (!files->ReadFile(path, &text, &err)) {
    std::fprintf(stderr, "pavodin-voicebuild: %s\n", err.c_str());
    return false;
  }
  *lines = SplitLines(text);
  return true;
}

// The configuration the units are shaped for; false (said on standard
// error) when it cannot be read.
bool ReadConfig(FileSystem* files, const std::string& path, std::string* ini) {
  std::string err;
  if (files->ReadFile(path, ini, &err)) return true;
  std::fprintf(stderr, "pavodin-voicebuild: %s\n", err.c_str());
  return false;
}

// The database a speed uses: [SINTETIZADOR] DIFONESr, "DIFONESr" when unset.
std::string DatabaseName(const std::string& ini, int speed) {
  const std::string key = "DIFONES" + std::to_string(speed);
  return FindIniValue(ini, "SINTETIZADOR", key).value_or(key);
}

// The timings of a speed, read and limited as the program reads them.
SynthOptions Timings(const std::string& ini, int speed) {
  return ReadSynthOptions(
      [&ini](const std::string& key) { return FindIniValue(ini, "SINTETIZADOR", key).value_or(""); }, speed);
}

// Renders one unit at the renderer's speed; `vowel_alone` is the voiced
// length of the neutral vowel at that speed, in the renderer's samples.
bool RenderUnit(EspeakRenderer* renderer, const std::string& name, size_t vowel_alone,
                const UnitShaping& shaping, std::vector<int16_t>* unit, std::string* err) {
  UnitSpelling spelling;
  if (!SpellUnit(name, &spelling, err)) return false;
  std::vector<int16_t> rendered;
  if (!renderer->RenderPhonemes(spelling.phonemes, &rendered, err)) return false;
  size_t keep = 0;
  if (spelling.consonant_alone) {
    const size_t voiced = VoicedLength(rendered, shaping.silence_threshold);
    const size_t vowel_keep = static_cast<size_t>(renderer->sample_rate()) * kConsonantVowelMs / 1000;
    const size_t consonant = voiced > vowel_alone ? voiced - vowel_alone : 0;
    keep = (consonant + vowel_keep) * kRecordingRate / static_cast<size_t>(renderer->sample_rate());
  }
  *unit = ShapeUnit(rendered, renderer->sample_rate(), keep, shaping);
  if (unit->empty()) {
    *err = "espeak-ng said nothing for unit " + name + " [[" + spelling.phonemes + "]]";
    return false;
  }
  return true;
}

int Build(const Options& options) {
  const auto start = std::chrono::steady_clock::now();
  const std::string rules = options.Get("rules"), exceptions = options.Get("exceptions");
  const std::string words = options.Get("words"), out = options.Get("out");
  const std::string config = options.Get("config");
  if (rules.empty() || exceptions.empty() || words.empty() || out.empty() || config.empty()) {
    return Usage();
  }

  DiskFileSystem files;
  // Units are shaped for the timings the configuration gives each speed.
  std::string ini;
  if (!ReadConfig(&files, config, &ini)) return 1;
  LetterToSound lts(&files);
  if (!LoadRules(&lts, rules, exceptions)) return 1;
  std::vector<std::string> lines;
  if (!ReadLines(&files, words, &lines)) return 1;
  const std::map<std::string, int> names = CollectUnitNames(&lts, lines);
  std::printf("pavodin-voicebuild: %zu words need %zu units\n", lines.size(), names.size());

  // Every speed first in 16 bits, so that one gain serves the whole voice.
  std::vector<std::map<std::string, std::vector<int16_t>>> speeds;
  int peak = 1;
  for (int rate : kSpeedRates) {
    EspeakVoiceSettings settings;
    settings.rate = rate;
    settings.range = 0;  // flat pitch: units of different syllables join without jumps
    std::string err;
    std::unique_ptr<EspeakRenderer> renderer = EspeakRenderer::Create(settings, &err);
    if (!renderer) {
      std::fprintf(stderr, "pavodin-voicebuild: espeak-ng: %s\n", err.c_str());
      return 1;
    }
    std::vector<int16_t> vowel;
    if (!renderer->RenderPhonemes("@", &vowel, &err)) {
      std::fprintf(stderr, "pavodin-voicebuild: espeak-ng: %s\n", err.c_str());
      return 1;
    }
    const std::string speed = std::to_string(speeds.size() + 1);
    UnitShaping shaping;
    const SynthOptions timings = Timings(ini, static_cast<int>(speeds.size() + 1));
    shaping.synth_cut = timings.cut;
    shaping.synth_keep = timings.keep;
    const size_t vowel_alone = VoicedLength(vowel, shaping.silence_threshold);
    auto& units = speeds.emplace_back();
    for (const auto& [name, count] : names) {
      std::vector<int16_t> unit;
      if (!RenderUnit(renderer.get(), name, vowel_alone, shaping, &unit, &err)) {
        std::fprintf(stderr, "pavodin-voicebuild: %s\n", err.c_str());
        return 1;
      }
      peak = std::max(peak, PeakOf(unit));
      units[name] = std::move(unit);
    }
  }

  const double gain = static_cast<double>(kVoicePeak) / peak;
  size_t bytes = 0;
  for (size_t s = 0; s < speeds.size(); ++s) {
    std::map<std::string, std::vector<uint8_t>> units8;
    for (const auto& [name, unit] : speeds[s]) units8[name] = ToUnit8(unit, gain);
    UnitDatabaseBytes db;
    std::string err;
    const std::string base = out + "/DIFONES" + std::to_string(s + 1);
    if (!BuildUnitDatabase(units8, &db, &err) ||
        !files.WriteFileAtomic(base + ".DIF", db.samples, &err) ||
        !files.WriteFileAtomic(base + ".IND", db.index, &err)) {
      std::fprintf(stderr, "pavodin-voicebuild: %s: %s\n", base.c_str(), err.c_str());
      return 1;
    }
    bytes += db.samples.size() + db.index.size();
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("pavodin-voicebuild: %zu databases, %zu bytes, in %.1f s\n", speeds.size(), bytes,
              seconds);
  return 0;
}

// Prints the phonetic text and the units of each run of `text`, for whoever
// works on the rules.
int Transcribe(const Options& options) {
  const std::string rules = options.Get("rules"), exceptions = options.Get("exceptions");
  const std::string text = options.Get("text");
  if (rules.empty() || exceptions.empty()) return Usage();
  DiskFileSystem files;
  LetterToSound lts(&files);
  if (!LoadRules(&lts, rules, exceptions)) return 1;
  for (const std::string& line : SplitLines(text)) {
    const std::map<std::string, int> names = CollectUnitNames(&lts, {line});
    std::string units;
    for (const auto& [name, count] : names) units += " " + name;
    std::string phonetic;
    for (const std::string& run : SynthesizedRuns(Utf8ToCp1252(line))) {
      phonetic += lts.LtsTranscribe(run);
    }
    std::printf("%s\t%s\t%s\n", line.c_str(), Cp1252ToUtf8(phonetic).c_str(), units.c_str());
  }
  return 0;
}

// Keeps the sound the synthesizer plays.
class CapturingOutput : public SilentOutput {
 public:
  void PlayImage(const uint8_t* image, size_t size, Shaping) override {
    if (size > DiphoneSynth::kHeaderSize) samples.insert(samples.end(), image + DiphoneSynth::kHeaderSize, image + size);
  }
  std::vector<uint8_t> samples;
};

// A database that notes how far from silence each piece of a unit handed
// out ends: a join lands there, so that is how loud a click can be.
class JoinWatchingStore : public UnitStore {
 public:
  explicit JoinWatchingStore(UnitStore* inner) : inner_(inner) {}
  bool FindUnit(std::string_view key, UnitLocation* where) override {
    return inner_->FindUnit(key, where);
  }
  size_t ReadSamples(uint64_t offset, size_t count, uint8_t* dest) override {
    const size_t got = inner_->ReadSamples(offset, count, dest);
    if (got > 0) {
      const int edge = std::max(std::abs(dest[0] - 128), std::abs(dest[got - 1] - 128));
      worst_edge = std::max(worst_edge, edge);
      edge_sum += edge;
      ++pieces;
    }
    return got;
  }
  int worst_edge = 0;
  long edge_sum = 0;
  int pieces = 0;

 private:
  UnitStore* inner_;
};


// Speaks a text the way the program does without a speech engine (runs of
// letters through the rules and the synthesizer, a pause after "," and
// ".") with the timings of the configuration's speed, into a WAV file.
int Speak(const Options& options) {
  const std::string data = options.Get("data"), config = options.Get("config");
  const std::string text = Utf8ToCp1252(options.Get("text")), out = options.Get("out");
  int speed = 3;
  if (!NumberOption(options, "speed", 3, 1, 5, &speed)) return Usage();
  if (data.empty() || config.empty() || out.empty()) return Usage();
  DiskFileSystem files;
  std::string ini;
  if (!ReadConfig(&files, config, &ini)) return 1;
  const std::string base = DatabaseName(ini, speed);
  const std::string dir = data + "/som/difones/";
  LetterToSound lts(&files);
  if (!LoadRules(&lts, dir + "regras.rgr", dir + "portug.exc")) return 1;
  DiphoneDatabase database;
  if (!database.Open(&files, dir + base + ".IND", dir + base + ".DIF")) {
    std::fprintf(stderr, "pavodin-voicebuild: cannot read the database %s%s\n", dir.c_str(),
                 base.c_str());
    return 1;
  }
  JoinWatchingStore store(&database);
  CapturingOutput output;
  DiphoneSynthServices services;
  services.files = &files;
  services.rules = &lts;
  services.sound = &output;
  services.loop = &output;
  services.data_dir = data;
  DiphoneSynth synth(services);
  synth.SetUnitStore(&store);
  const SynthOptions timings = Timings(ini, speed);
  synth.DifSetTiming(timings.cut, timings.keep, timings.gap);
  const int comma_ms = timings.comma_pause;
  const int period_ms = timings.full_stop_pause;

  std::string run;
  auto flush = [&] {
    if (run.find_first_not_of(' ') != std::string::npos) synth.DifSpeak(lts.LtsTranscribe(run), false);
    run.clear();
  };
  for (char c : text) {
    const unsigned char b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b >= 128 || b == ' ') {
      run.push_back(c);
      continue;
    }
    flush();
    const int ms = c == ',' ? comma_ms : c == '.' ? period_ms : 0;
    output.samples.insert(output.samples.end(), static_cast<size_t>(ms) * kRecordingRate / 1000, 128);
  }
  flush();
  const std::vector<uint8_t> wave = BuildWave8(output.samples, kRecordingRate);
  std::string err;
  if (!files.WriteFileAtomic(out, std::string(wave.begin(), wave.end()), &err)) {
    std::fprintf(stderr, "pavodin-voicebuild: %s\n", err.c_str());
    return 1;
  }
  std::printf("%s: %.2f s, %d unit pieces, unit edges at most %d from silence (mean %.1f)\n",
              out.c_str(), static_cast<double>(output.samples.size()) / kRecordingRate, store.pieces,
              store.worst_edge, store.pieces ? static_cast<double>(store.edge_sum) / store.pieces : 0.0);
  return 0;
}

int Coverage(const Options& options) {
  const std::string data = options.Get("data"), words = options.Get("words");
  const std::string config = options.Get("config");
  int speed = 3, every = 1;
  double min = 100;
  if (!NumberOption(options, "speed", 3, 1, 5, &speed) ||
      !NumberOption(options, "every", 1, 1, 1000000, &every) || !PercentOption(options, "min", &min)) {
    return Usage();
  }
  if (data.empty() || words.empty() || config.empty()) return Usage();

  DiskFileSystem files;
  std::string ini;
  if (!ReadConfig(&files, config, &ini)) return 1;
  const std::string base = DatabaseName(ini, speed);
  const SynthOptions timings = Timings(ini, speed);
  const SynthTiming timing{timings.cut, timings.keep, timings.gap};
  const std::string dir = data + "/som/difones/";
  LetterToSound lts(&files);
  if (!LoadRules(&lts, dir + "regras.rgr", dir + "portug.exc")) return 1;
  DiphoneDatabase database;
  if (!database.Open(&files, dir + base + ".IND", dir + base + ".DIF")) {
    std::fprintf(stderr, "pavodin-voicebuild: cannot read the database %s%s\n", dir.c_str(),
                 base.c_str());
    return 1;
  }
  std::vector<std::string> lines;
  if (!ReadLines(&files, words, &lines)) return 1;
  std::vector<std::string> sample;
  for (size_t i = 0; i < lines.size(); i += static_cast<size_t>(every)) sample.push_back(lines[i]);

  const CoverageReport report = MeasureCoverage(&lts, &database, &files, data, timing, sample, 20);
  for (const std::string& failure : report.failures) std::printf("  %s\n", failure.c_str());
  const double share = 100.0 * report.Share();
  std::printf("coverage of %s: %d of %d words (%.3f %%) spoken with no noise burst, no unit or "
              "letter missing and no unit silent\n",
              base.c_str(), report.covered, report.words, share);
  return share + 1e-9 >= min ? 0 : 1;
}

// espeak-ng's pt-br phoneme mnemonics of a UTF-8 text; false when espeak-ng
// cannot start.
bool EspeakTranscription(const std::string& utf8, std::string* mnemonics) {
  std::lock_guard<std::mutex> hold(EspeakLock());
  if (EspeakStartedRate() == 0 || espeak_SetVoiceByName("pt-br") != EE_OK) return false;
  mnemonics->clear();
  const void* p = utf8.c_str();
  while (p != nullptr) {
    const char* part = espeak_TextToPhonemes(&p, espeakCHARS_UTF8, 0);
    if (part == nullptr) break;
    if (!mnemonics->empty()) mnemonics->push_back(' ');
    *mnemonics += part;
  }
  return true;
}

int Agreement(const Options& options) {
  const std::string rules = options.Get("rules"), exceptions = options.Get("exceptions");
  const std::string words = options.Get("words");
  int show = 0, every = 1;
  double min = 0;
  if (!NumberOption(options, "show", 0, 0, 1000000, &show) ||
      !NumberOption(options, "every", 1, 1, 1000000, &every) || !PercentOption(options, "min", &min)) {
    return Usage();
  }
  if (rules.empty() || exceptions.empty() || words.empty()) return Usage();
  DiskFileSystem files;
  LetterToSound lts(&files);
  if (!LoadRules(&lts, rules, exceptions)) return 1;
  std::vector<std::string> lines;
  if (!ReadLines(&files, words, &lines)) return 1;

  AgreementTally all, held_out;
  int shown = 0;
  for (size_t i = 0; i < lines.size(); i += static_cast<size_t>(every)) {
    const std::string line = Utf8ToCp1252(lines[i]);
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    std::string phonetic;
    for (const std::string& run : SynthesizedRuns(line)) phonetic += lts.LtsTranscribe(run);
    std::string mnemonics;
    if (!EspeakTranscription(lines[i], &mnemonics)) {
      std::fprintf(stderr, "pavodin-voicebuild: espeak-ng could not start with voice pt-br\n");
      return 1;
    }
    const std::vector<std::string> ours = OurCommonPhonemes(phonetic);
    const std::vector<std::string> reference = EspeakCommonPhonemes(mnemonics);
    all.Add(ours, reference);
    if (IsHeldOutLine(i)) {
      held_out.Add(ours, reference);
    } else if (shown < show && ours != reference) {
      ++shown;
      std::printf("%s\t%s\t%s\t%s\n", lines[i].c_str(), Cp1252ToUtf8(phonetic).c_str(),
                  JoinPhonemes(ours).c_str(), JoinPhonemes(reference).c_str());
    }
  }
  auto print = [](const char* part, const AgreementTally& t) {
    std::printf("%s: %zu of %zu words right (%.2f %%), %.2f %% of %zu phonemes right\n", part,
                t.words_right, t.words, t.WordShare(), t.PhonemeShare(), t.phonemes);
  };
  print("all lines", all);
  print("held-out lines (every 10th)", held_out);
  return all.WordShare() + 1e-9 >= min ? 0 : 1;
}

}  // namespace
}  // namespace pavodin

int main(int argc, char** argv) {
  pavodin::Options options;
  if (!pavodin::ParseOptions(argc, argv, &options)) return pavodin::Usage();
  int code = 2;
  if (options.command == "build") code = pavodin::Build(options);
  if (options.command == "coverage") code = pavodin::Coverage(options);
  if (options.command == "transcribe") code = pavodin::Transcribe(options);
  if (options.command == "speak") code = pavodin::Speak(options);
  if (options.command == "agreement") code = pavodin::Agreement(options);
  return pavodin::ToolExitCode("pavodin-voicebuild", code);
}

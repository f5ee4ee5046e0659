/*
 * Drives the diphone synthesizer over word-list lines with the sound discarded. It either gathers
 * the unit names the synthesizer asks for, through a CollectingUnitStore, or checks a built
 * database. In the check, LineFaults collects the misses and noise bursts reported through the
 * observer, and PlayWatchingStore adds units that were found but never read. Each line is
 * converted from UTF-8 to Windows-1252, split into runs, transcribed by the rules and spoken run
 * by run.
 */
#include "tools/voicebuild/unit_inventory.h"

#include "engines/diphone/diphone_synth.h"
#include "engines/wave/silent_output.h"
#include "tools/voicebuild/word_runs.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"

namespace pavodin {
namespace {

// Remembers what went wrong while one line was spoken.
class LineFaults : public DiphoneObserver {
 public:
  // Only misses are recorded here; whether a found unit actually plays is tracked by
  // PlayWatchingStore.
  void UnitLookedUp(std::string_view key, bool found) override {
    if (!found) Add("unit " + std::string(key) + " not found");
  }
  void LetterLookedUp(std::string_view name, bool found) override {
    if (!found) Add("letter " + std::string(name) + " not found");
  }
  void NoisePlayed() override { Add("noise"); }

  // Called before each line so that faults never carry over to the next line; an empty `text`
  // afterwards is what counts the line as covered.
  void Clear() { text.clear(); }
  std::string text;

  // Joins faults in the order they happened, for example "unit $ZA not found, noise".
  void Add(const std::string& fault) {
    if (!text.empty()) text += ", ";
    text += fault;
  }
};

// Passes lookups through and tells `faults` of a unit that was found but
// of which no sample was read before the next lookup or the end of the line.
class PlayWatchingStore : public UnitStore {
 public:
  PlayWatchingStore(UnitStore* inner, LineFaults* faults) : inner_(inner), faults_(faults) {}
  // Closing the previous unit first means a unit found but never read is reported when the next
  // lookup arrives.
  bool FindUnit(std::string_view key, UnitLocation* where) override {
    EndOfUnit();
    const bool found = inner_->FindUnit(key, where);
    if (found) pending_ = std::string(key);
    return found;
  }
  // Any sample read clears the pending key, so a unit cut down to a single sample still counts as
  // played; only a read of zero samples leaves it pending.
  size_t ReadSamples(uint64_t offset, size_t count, uint8_t* dest) override {
    const size_t got = inner_->ReadSamples(offset, count, dest);
    if (got > 0) pending_.clear();
    return got;
  }
  // Must also be called after a line's last run, because no later lookup exists to report that
  // line's final unit.
  void EndOfUnit() {
    if (!pending_.empty()) faults_->Add("unit " + pending_ + " plays nothing");
    pending_.clear();
  }

 private:
  UnitStore* inner_;
  LineFaults* faults_;
  std::string pending_;
};

}  // namespace

std::map<std::string, int> CollectUnitNames(PhoneticRules* rules,
                                            const std::vector<std::string>& lines) {
  // Units of one sample: the synthesizer's arithmetic stays the same and the
  // buffer hardly ever fills.
  CollectingUnitStore store(1);
  SilentOutput output;
  MemoryFileSystem no_files;
  DiphoneSynthServices services;
  services.files = &no_files;
  services.rules = rules;
  services.sound = &output;
  services.loop = &output;
  DiphoneSynth synth(services);
  synth.SetUnitStore(&store);
  for (const std::string& line : lines) {
    for (const std::string& run : SynthesizedRuns(Utf8ToCp1252(line))) {
      synth.DifSpeak(rules->LtsTranscribe(run), false);
    }
  }
  return store.asked;
}

CoverageReport MeasureCoverage(PhoneticRules* rules, UnitStore* units, FileSystem* files,
                               const std::string& data_dir, const SynthTiming& timing,
                               const std::vector<std::string>& lines, size_t max_failures) {
  SilentOutput output;
  DiphoneSynthServices services;
  services.files = files;
  services.rules = rules;
  services.sound = &output;
  services.loop = &output;
  services.data_dir = data_dir;
  DiphoneSynth synth(services);
  // The timing is set before speaking so that the synthesizer's cuts of unstressed units match the
  // database being measured; these cuts are what can make a unit play nothing.
  synth.DifSetTiming(timing.cut, timing.keep, timing.gap);
  LineFaults faults;
  PlayWatchingStore watched(units, &faults);
  synth.SetUnitStore(&watched);
  // The same LineFaults receives the observer's misses and noise and the wrapper's unplayed units.
  synth.SetObserver(&faults);

  CoverageReport report;
  for (const std::string& line : lines) {
    const std::vector<std::string> runs = SynthesizedRuns(Utf8ToCp1252(line));
    // A line with no synthesized run (such as "-") is not counted as a word at all.
    if (runs.empty()) continue;
    ++report.words;
    faults.Clear();
    for (const std::string& run : runs) synth.DifSpeak(rules->LtsTranscribe(run), false);
    watched.EndOfUnit();
    if (faults.text.empty()) {
      ++report.covered;
    } else if (report.failures.size() < max_failures) {
      report.failures.push_back(line + ": " + faults.text);
    }
  }
  return report;
}

// Splits at '\n' only, so a '\r' inside a line stays; "a\r\n\nb\nc" gives "a", "b" and "c", and a
// last line without a newline is still kept.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!line.empty()) lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace pavodin

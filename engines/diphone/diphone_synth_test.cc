/*
 * Tests DiphoneSynth over an in-memory file system, recording phonetic rules and a recording sound
 * output, all built by SynthRig. Most tests either compare the samples heard, often through Runs
 * to tell sound from silence, or install LoggingStore as both unit store and observer and read its
 * sequence of lookups, sample counts and noise bursts. Case tables build a fresh SynthRig for each
 * row, so no database, setting or random counter carries over between rows. A rig's synthesizer is
 * built lazily, so settings, files and base names set before the first call to Synth or DifInit
 * take effect.
 */
#include "engines/diphone/diphone_synth.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "testing/wave_test_host.h"
#include "testing/diphone_fixture.h"
#include "testing/recording_sound.h"

namespace pavodin {
namespace {

// The default units and letters directories: the rig's data_dir "/d" followed by "som/difones" and
// "som/letras".
constexpr char kUnitsDir[] = "/d/som/difones/";
constexpr char kLettersDir[] = "/d/som/letras/";

// Runs of sound and silence: "U50 S100 U20" is 50 samples that are not 128,
// then 100 of silence, then 20 of sound.
std::string Runs(const std::vector<uint8_t>& samples) {
  std::string out;
  size_t i = 0;
  while (i < samples.size()) {
    // Gaps and pauses show up as runs of 128, so for {1, 1, 128} Runs gives "U2 S1".
    const bool silent = samples[i] == 128;
    size_t j = i;
    while (j < samples.size() && (samples[j] == 128) == silent) ++j;
    if (!out.empty()) out += ' ';
    out += (silent ? "S" : "U") + std::to_string(j - i);
    i = j;
  }
  return out;
}

// A unit store and observer in one, keeping a log of what the synthesizer
// did: "$KA 900" a unit played with 900 samples, "-$KA" a unit not found,
// "_65" and "-_65" letters, "noise". Units in `lengths` are found.
class LoggingStore : public UnitStore, public DiphoneObserver {
 public:
  explicit LoggingStore(std::map<std::string, uint32_t> lengths) : lengths_(std::move(lengths)) {}

  // Only the length is set, so every found unit plays `length` samples from this store.
  bool FindUnit(std::string_view key, UnitLocation* where) override {
    const auto it = lengths_.find(std::string(key));
    if (it == lengths_.end()) return false;
    where->length = it->second;
    return true;
  }
  // Appends the count to the entry the observer just logged for this unit, so the lookup must be
  // reported before samples are read. The value 1 makes the samples count as sound in Runs.
  size_t ReadSamples(uint64_t, size_t count, uint8_t* dest) override {
    log.back() += " " + std::to_string(count);
    std::fill(dest, dest + count, uint8_t{1});
    return count;
  }
  void UnitLookedUp(std::string_view key, bool found) override {
    log.push_back((found ? "" : "-") + std::string(key));
  }
  void LetterLookedUp(std::string_view name, bool found) override {
    log.push_back((found ? "" : "-") + std::string(name));
  }
  void NoisePlayed() override { log.push_back("noise"); }

  std::vector<std::string> log;

 private:
  std::map<std::string, uint32_t> lengths_;
};

// A synthesizer over files in memory, a recording output and counting noise.
struct SynthRig {
  // The letters directory exists and both rule files are present but empty, because
  // RecordingPhoneticRules decides by itself whether a file is accepted. With the empty database
  // installed here, DifInit returns 0.
  SynthRig() {
    files.directories.insert("/d/som/letras");
    files.files[std::string(kUnitsDir) + "regras.rgr"] = "";
    files.files[std::string(kUnitsDir) + "portug.exc"] = "";
    Install({});
  }

  // Writes BASE.IND and BASE.DIF under the units directory. Calling it again replaces the
  // database, and DifInit must then run again before the new units are seen.
  void Install(const std::vector<FixtureUnit>& units, const std::string& base = "DIFONES2") {
    const FixtureDatabase db = BuildDiphoneDatabase(units);
    files.files[kUnitsDir + base + ".IND"] = db.index;
    files.files[kUnitsDir + base + ".DIF"] = db.samples;
  }

  DiphoneSynth& Synth() {
    if (!synth) {
      DiphoneSynthServices services;
      services.files = &files;
      services.rules = &rules;
      services.sound = &output;
      services.loop = &output;
      // Answers configuration keys from `settings` and reports absent keys as unset, so a test
      // sets only the keys it changes.
      services.read_setting = [this](std::string_view key) -> std::optional<std::string> {
        const auto it = settings.find(std::string(key));
        if (it == settings.end()) return std::nullopt;
        return it->second;
      };
      services.data_dir = "/d";
      // Each draw returns the counter and then bumps it, so next_random also counts the noise
      // values taken: still 0 afterwards means no noise was played.
      services.random = [this] { return next_random++; };
      synth = std::make_unique<DiphoneSynth>(services);
    }
    return *synth;
  }

  // Starts the synthesizer on the installed database with the given timing.
  DiphoneSynth& Started(int cut = 400, int keep = 0, int gap = 100) {
    // EXPECT rather than ASSERT, so a failed init is reported but the test goes on.
    EXPECT_EQ(Synth().DifInit(), 0);
    Synth().DifSetTiming(cut, keep, gap);
    return *synth;
  }

  std::vector<uint8_t> Speak(std::string_view text, bool punctuation_as_chars = false) {
    // Only this call's pieces are kept, so AllSamples joins the samples of this text alone.
    output.images.clear();
    Synth().DifSpeak(text, punctuation_as_chars);
    return output.AllSamples();
  }

  // Speaks over a LoggingStore that finds the units in `lengths`.
  std::vector<std::string> Log(std::string_view text, std::map<std::string, uint32_t> lengths) {
    LoggingStore store(std::move(lengths));
    // One object serves as both store and observer, so lookups, sample counts and noise bursts
    // interleave in a single log.
    Synth().SetUnitStore(&store);
    Synth().SetObserver(&store);
    Synth().DifSpeak(text, false);
    // The synthesizer does not own the store, so both pointers are cleared before the local
    // LoggingStore goes out of scope.
    Synth().SetUnitStore(nullptr);
    Synth().SetObserver(nullptr);
    return store.log;
  }

  MemoryFileSystem files;
  RecordingPhoneticRules rules;
  RecordingSound output;
  std::map<std::string, std::string> settings;
  uint32_t next_random = 0;
  std::unique_ptr<DiphoneSynth> synth;
};

// Tests without a case table use the rig's members directly through this fixture.
class DiphoneSynthTest : public ::testing::Test, public SynthRig {};

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST_F(DiphoneSynthTest, InitAnswersWhatIsMissing) {
  struct Case {
    const char* name;
    std::function<void(SynthRig*)> change;
    int result;
  } cases[] = {
      {"everything there", [](SynthRig*) {}, 0},
      {"letters directory missing",
       [](SynthRig* t) { t->files.directories.clear(); }, 1},
      {"units directory missing", [](SynthRig* t) { t->settings["DIRDIFONES"] = "c:\\nada"; },
       1},
      {"letters directory set empty", [](SynthRig* t) { t->settings["dirLetras"] = ""; }, 1},
      {"index missing",
       [](SynthRig* t) { t->files.files.erase("/d/som/difones/DIFONES2.IND"); }, 1},
      {"sample file missing",
       [](SynthRig* t) { t->files.files.erase("/d/som/difones/DIFONES2.DIF"); }, 1},
      {"other base name", [](SynthRig* t) { t->Synth().SetBaseName("DIFONES3"); }, 1},
      {"rule file missing",
       [](SynthRig* t) { t->files.files.erase("/d/som/difones/regras.rgr"); }, 2},
      {"exception file missing",
       [](SynthRig* t) { t->files.files.erase("/d/som/difones/portug.exc"); }, 2},
      {"rule file refused", [](SynthRig* t) { t->rules.rules_ok = false; }, 2},
      {"exception file refused", [](SynthRig* t) { t->rules.exceptions_ok = false; }, 2},
      {"both missing gives 1 first",
       [](SynthRig* t) {
         // The index is checked before the rules are loaded, so with both files gone the answer is
         // 1.
         t->files.files.erase("/d/som/difones/DIFONES2.IND");
         t->files.files.erase("/d/som/difones/regras.rgr");
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SynthRig t;
    c.change(&t);
    EXPECT_EQ(t.Synth().DifInit(), c.result);
  }
}

TEST_F(DiphoneSynthTest, InitReadsConfiguredDirectoriesAndFilesInAnyCase) {
  // "d:\letras" loses its drive and becomes "/letras/".
  settings["dirLetras"] = "d:\\letras";
  // "\tarmil" is replaced by data_dir, so this maps to "/d/vozes/".
  settings["DIRDIFONES"] = "\\tarmil\\vozes\\";
  files.directories.insert("/letras");
  files.files["/d/vozes/difones3.ind"] = BuildDiphoneDatabase({{"$A", "x"}}).index;
  files.files["/d/vozes/Difones3.Dif"] = "x";
  files.files["/d/vozes/REGRAS.RGR"] = "";
  files.files["/d/vozes/portug.exc"] = "";
  // Only "DIFONES3" is kept of this name, and the mixed-case files difones3.ind and Difones3.Dif
  // are found under it.
  Synth().SetBaseName("DIFONES3 and more");
  EXPECT_EQ(Synth().BaseName(), "DIFONES3");
  ASSERT_EQ(Synth().DifInit(), 0);
  EXPECT_EQ(Synth().DifLettersDir(), "/letras/");
  EXPECT_EQ(Synth().DifUnitsDir(), "/d/vozes/");
  // The rule files are loaded under the names found on disk, the rule file first.
  EXPECT_EQ(rules.loaded, (std::vector<std::string>{"/d/vozes/REGRAS.RGR", "/d/vozes/portug.exc"}));
  EXPECT_EQ(Speak("[a]"), Bytes("x"));
}

TEST_F(DiphoneSynthTest, DefaultDirectoriesAreUnderTheDataDirectory) {
  EXPECT_EQ(Synth().DifLettersDir(), "/d/som/letras/");
  EXPECT_EQ(Synth().DifUnitsDir(), "/d/som/difones/");
  EXPECT_EQ(Synth().BaseName(), "DIFONES2");
  ASSERT_EQ(Synth().DifInit(), 0);
  EXPECT_EQ(rules.loaded, (std::vector<std::string>{"/d/som/difones/regras.rgr",
                                                    "/d/som/difones/portug.exc"}));
}

TEST_F(DiphoneSynthTest, NothingToSayPlaysNothing) {
  Started();
  for (const char* text : {"", "[]", "[ ]", "[k^]"}) {
    SCOPED_TRACE(text);
    Speak(text);
    EXPECT_TRUE(output.images.empty());
  }
}

TEST_F(DiphoneSynthTest, DirectorySettingsKeep79Characters) {
  // Of "c:\" plus 76 characters plus "yyy", only the first 79 characters are kept; the drive
  // prefix is dropped, leaving "/" + 76 x's + "/".
  const std::string dir = "c:\\" + std::string(76, 'x');  // 79 characters
  settings["dirLetras"] = dir + "yyy";
  files.directories.insert("/" + std::string(76, 'x'));
  EXPECT_EQ(Synth().DifInit(), 0);
  EXPECT_EQ(Synth().DifLettersDir(), "/" + std::string(76, 'x') + "/");
}

TEST_F(DiphoneSynthTest, DoneFreesTheRulesAndForgetsTheUnits) {
  Install({{"$A", UnitSamples(50, 10)}});
  Started();
  EXPECT_EQ(Speak("[a]").size(), 50u);
  Synth().DifDone();
  EXPECT_EQ(rules.freed, 1);
  // The lookup now fails and one burst of kNoiseSamples (300) is heard in its place.
  EXPECT_EQ(Speak("[a]").size(), 300u);  // noise stands in for the lost unit
  // With the rules freed, transcription only wraps the text in brackets.
  EXPECT_EQ(Synth().LtsTranscribe("casa"), "[casa]");
}

TEST_F(DiphoneSynthTest, UnstressedUnitsLoseTheCutKeepingAtLeastKeep) {
  struct Case {
    const char* text;
    size_t unit_length;
    int cut, keep;
    size_t played;
  } cases[] = {
      {"[kA]", 1000, 400, 0, 1000},  // stressed segment: full length
      {"[ka]", 1000, 400, 0, 600},
      {"[ka]", 300, 400, 0, 0},  // shorter than the cut: vanishes
      {"[ka]", 1000, 800, 500, 500},
      {"[ka]", 300, 400, 500, 300},  // keep more than the unit has: the unit
      {"[ka]", 1000, 0, 0, 1000},
      {"[kA ka]", 1000, 400, 0, 1600},  // after the stressed segment, state 0
      {"[kA][ka]", 1000, 400, 0, 1600},
  };
  // Worked from the table: 1000 − 400 = 600; a 300-sample unit under cut 400 plays nothing; cut
  // 800 leaves 200, which is raised to keep 500; keep 500 on a 300-sample unit gives all 300; "[kA
  // ka]" plays 1000 + 600.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " unit " << c.unit_length << " cut " << c.cut
                                    << " keep " << c.keep);
    SynthRig t;
    const std::string samples = UnitSamples(c.unit_length, 10);
    t.Install({{"$KA", samples}});
    // Gap 0 keeps word gaps out of the sample counts.
    t.Started(c.cut, c.keep, 0);
    std::vector<uint8_t> heard = t.Speak(c.text);
    EXPECT_EQ(heard.size(), c.played);
    // A unit shortened or not, what is played is its start.
    if (c.played <= c.unit_length) {
      EXPECT_EQ(heard, Bytes(samples.substr(0, c.played)));
    } else {
      // Only the two-word rows play more than one unit's length, so their expected sound is one
      // whole unit followed by the start of the next.
      EXPECT_EQ(heard, Bytes(samples + samples.substr(0, c.played - c.unit_length)));
    }
    // Found even when nothing is left: no fallback, no noise.
    EXPECT_EQ(t.next_random, 0u);
  }
}

TEST_F(DiphoneSynthTest, OpenVowelsAreStressedVowels) {
  // Open e and o: the stressed syllable keeps its length, and a semivowel
  // after one makes a diphthong.
  SynthRig t;
  t.Install({{"$K\xC9", UnitSamples(1000, 10)}, {"$K\xD3", UnitSamples(1000, 20)}});
  t.Started(400, 0, 0);
  // Cut 400 would shorten an unstressed 1000-sample unit to 600, so a full 1000 shows the open
  // vowel counted as stressed.
  EXPECT_EQ(t.Speak("[k\xC9]").size(), 1000u);
  EXPECT_EQ(t.Speak("[k\xD3]").size(), 1000u);
  EXPECT_EQ(t.Speak("[k\xC9 k\xD3]").size(), 2000u);  // each one stressed
  SynthRig d;
  // With cut 0, the 600 logged for the first unit comes from shortening it to 60 %, not from the
  // cut; the diphthong unit plays whole.
  d.Started(0, 0, 0);
  EXPECT_EQ(d.Log("[p\xC9w]", {{"$P\xC9", 1000}, {"$\xC9W", 1000}}),
            (std::vector<std::string>{"$P\xC9 600", "$\xC9W 1000"}));
}

TEST_F(DiphoneSynthTest, TwoCharacterUnitsAreNeverCut) {
  Install({{"$A", UnitSamples(100, 10)}});
  Started(400, 0, 0);
  // $A has 100 samples, fewer than the cut of 400, and still plays in full.
  EXPECT_EQ(Speak("[a]").size(), 100u);
}

TEST_F(DiphoneSynthTest, WordRulesSplitWordsIntoSegments) {
  struct Case {
    const char* text;
    std::vector<std::string> log;
  } cases[] = {
      {"[a]", {"$A 1000"}},
      {"[kAza]", {"$KAZA 1000"}},
      {"[pla]", {"$P 1000", "$LA 1000"}},         // two consonants: the first alone
      {"[nha]", {"$NHA 1000"}},                   // ... but not nh
      {"[tcha]", {"$TCHA 1000"}},                 // ... nor tch
      {"[karr]", {"$KA 1000", "$RR 1000"}},       // rr at the end
      {"[kal]", {"$KA 1000", "$L 1000"}},         // a final consonant
      {"[kaw]", {"$KA 600", "$AW 1000"}},         // vowel + semivowel
      {"[ka~y]", {"$KACIRC 600", "$AYTIL 1000"}},  // nasal diphthong
      {"[ka^y]", {"$KACIRC 600", "$AYCIRC 1000"}},
      {"[a~w]", {"$AWTIL 1000"}},
      {"[~y]", {"$TIL 1000", "$Y 1000"}},  // nothing to nasalize: one segment
      {"[as]", {"$A 700", "$S 1000"}},     // a final s of a short word
      {"[pa/ta]", {"$PATA 1000"}},         // a "/" inside a short word is skipped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SynthRig t;
    t.Started(0, 0, 0);
    std::map<std::string, uint32_t> all;
    // Every name in the expected log gets a 1000-sample unit, so any other number in the log is
    // shortening: 600 and 700 are the 60 % and 70 % parts.
    for (const std::string& entry : c.log) all[entry.substr(0, entry.find(' '))] = 1000;
    EXPECT_EQ(t.Log(c.text, all), c.log);
  }
}

TEST_F(DiphoneSynthTest, MissingUnitsAreBuiltFromSmallerOnes) {
  struct Case {
    const char* text;
    std::map<std::string, uint32_t> units;
    std::vector<std::string> log;
  } cases[] = {
      {"[kA]", {{"$K", 1000}, {"$A", 1000}}, {"-$KA", "$K 900", "$A 1000"}},
      {"[kA]", {{"$A", 1000}}, {"-$KA", "-$K", "noise", "$A 1000"}},
      {"[a~]",
       {{"$ACIRC", 1000}, {"$NN", 1000}},
       {"-$ATIL", "$ACIRC 900", "$NN 540"}},  // unshortened, then $nn unstressed
      {"[i~]", {{"$I", 1000}, {"$NN", 1000}}, {"-$ITIL", "$I 900", "$NN 540"}},
      {"[ka^]", {{"$K", 1000}, {"$ACIRC", 1000}}, {"-$KACIRC", "$K 900", "$ACIRC 600"}},
      {"[kl]", {}, {"-$KL"}},  // no rule left for it: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SynthRig t;
    t.Started(400, 0, 0);
    // Although cut 400 is set, the first piece of a rebuilt unit shows 900 of 1000, shortened to
    // 90 %. When a smaller consonant unit is also missing, noise is played for it and the vowel is
    // still tried.
    EXPECT_EQ(t.Log(c.text, c.units), c.log);
  }
}

TEST_F(DiphoneSynthTest, MissingUnitWithNoRuleLeftPlaysNothing) {
  Started(400, 0, 0);
  // A segment of a consonant and a nasal mark has no smaller units to fall back on, so only the
  // failed lookup is logged.
  EXPECT_EQ(Log("[k^]", {}), (std::vector<std::string>{"-$KCIRC"}));
  EXPECT_EQ(Log("[ka^]", {}), (std::vector<std::string>{"-$KACIRC", "-$K", "noise", "-$ACIRC"}));
}

TEST_F(DiphoneSynthTest, NamesOver8CharactersAreNeverLookedUp) {
  Started(0, 0, 0);
  // "$pApapapa" has 9 characters: its fallback looks up the first 8.
  EXPECT_EQ(Log("[pApapapa]", {{"$PAPAPAP", 1000}, {"$A", 1000}}),
            (std::vector<std::string>{"$PAPAPAP 900", "$A 1000"}));
  // Not even a record holding the first 8 characters is taken for it.
  Install({{"$PAPAPAP", UnitSamples(10, 10)}, {"$A", UnitSamples(20, 50)}});
  Started(0, 0, 0);
  // $PAPAPAP's 10 samples shortened to 90 % give 9, then $A adds its 20; the 9-character name is
  // never read from the database.
  EXPECT_EQ(Speak("[pApapapa]").size(), 9u + 20u);
  CollectingUnitStore collect;
  Synth().SetUnitStore(&collect);
  Speak("[pApapapa]");
  // Each name the fallback needs is asked for once, and the 9-character name never reaches the
  // store.
  EXPECT_EQ(collect.asked, (std::map<std::string, int>{{"$PAPAPAP", 1}, {"$A", 1}}));
}

TEST_F(DiphoneSynthTest, NoiseIsRandomValuesFrom88To167) {
  Started();
  // Noise values are 88 plus the draw modulo 80: draws 75, 79 and 80 give 163, 167 and 88.
  next_random = 75;
  const std::vector<uint8_t> noise = Speak("[k]");
  ASSERT_EQ(noise.size(), 300u);
  EXPECT_EQ(noise[0], 88 + 75);
  EXPECT_EQ(noise[4], 88 + 79);
  EXPECT_EQ(noise[5], 88);
}

TEST_F(DiphoneSynthTest, WordGapFollowsPartsEndedBySlashOrBracket) {
  Started(0, 0, 100);
  // A part of more than 8 characters ends at "/"; a blank ends a part with no gap.
  EXPECT_EQ(Log("[kAkAkAkAkA/ka][ka ka]", {{"$A", 50}, {"$KA", 50}}),
            (std::vector<std::string>{"$A 50", "$KA 50", "$KA 50", "$KA 50"}));
  Install({{"$A", UnitSamples(50, 10)}, {"$KA", UnitSamples(50, 10)}});
  Started(0, 0, 100);
  // The first part, longer than 8 characters, ends at "/" and is followed by a gap; "ka" ends at
  // "]" and gets one too. The blank between the last two words adds none, so their 50 + 50 samples
  // run together.
  EXPECT_EQ(Runs(Speak("[kAkAkAkAkA/ka][ka ka]")), "U50 S100 U50 S100 U100");
}

TEST_F(DiphoneSynthTest, SilenceIsWholeBlocksOf100) {
  struct Case {
    int gap;
    const char* runs;
  } cases[] = {{150, "U10 S100 U10"}, {99, "U20"},  {100, "U10 S100 U10"},
               {250, "U10 S200 U10"}, {0, "U20"},   {-100, "U20"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    SynthRig t;
    t.Install({{"$A", UnitSamples(10, 10)}});
    // Gaps come in whole blocks of 100: 150 gives 100, 250 gives 200, and 99, 0 or a negative
    // value give none.
    t.Started(0, 0, c.gap);
    EXPECT_EQ(Runs(t.Speak("[a][a]")), c.runs);
  }
}

TEST_F(DiphoneSynthTest, PunctuationTokensArePausesUnlessSaidAsCharacters) {
  struct Case {
    const char* text;
    const char* runs;
  } cases[] = {
      {"[ /_,]", "S4000"}, {"[ /_.]", "S8000"}, {"[ /_:]", "S8000"},
      {"[ /_;]", "S6000"}, {"[ /_,][a]", "S4100 U10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SynthRig t;
    t.Install({{"$A", UnitSamples(10, 10)}});
    t.Started(0, 0, 100);
    // Pauses are kPauseComma 4000, kPausePeriod and kPauseColon 8000, and kPauseSemicolon 6000.
    // Before a following word the 100-sample gap adds to the pause, giving S4100.
    EXPECT_EQ(Runs(t.Speak(c.text)), c.runs);
  }
  // With punctuation_as_chars set, the comma is spelled from the letter file named by its decimal
  // code, 44, and no pause is played.
  files.files[std::string(kLettersDir) + "_44.wav"] = MakeWave(1, 11025, 8, UnitSamples(30, 10));
  Started(0, 0, 100);
  EXPECT_EQ(Runs(Speak("[ /_,]", true)), "U30");
}

TEST_F(DiphoneSynthTest, LettersComeFromTheirFiles) {
  const std::string fmt = WaveChunk("fmt ", FmtBody(1, 11025, 8));
  const std::string a = UnitSamples(40, 10);
  // Builds a RIFF header whose size field covers "WAVE" plus the chunks, for files that MakeWave
  // cannot shape.
  auto riff = [](const std::string& chunks) {
    return "RIFF" + Le32Bytes(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
  };
  struct Case {
    const char* name;
    std::string file;
    std::vector<uint8_t> heard;
  } cases[] = {
      {"canonical", MakeWave(1, 11025, 8, a), Bytes(a)},
      {"format not examined", MakeWave(2, 44100, 16, a), Bytes(a)},
      {"chunk before data", riff(fmt + WaveChunk("LIST", "INFOxyz") + WaveChunk("data", a)), Bytes(a)},
      {"long format body", riff(WaveChunk("fmt ", std::string(300, 'f')) + WaveChunk("data", a)),
       Bytes(a)},
      {"data longer than the file", riff(fmt) + "data" + Le32Bytes(1000) + a, Bytes(a)},
      {"length taken modulo 65536", riff(fmt) + "data" + Le32Bytes(65536 + 5) + a,
       Bytes(a.substr(0, 5))},
      {"length 65536 is nothing", riff(fmt) + "data" + Le32Bytes(65536) + a, {}},
      {"not RIFF", "RIFX" + MakeWave(1, 11025, 8, a).substr(4), {}},
      {"fmt not first", riff(WaveChunk("LIST", "x") + fmt + WaveChunk("data", a)), {}},
      {"format body past the end", riff("fmt " + Le32Bytes(5000) + "xx"), {}},
      {"skipped chunk past the end", riff(fmt + "LIST" + Le32Bytes(5000) + a), {}},
      {"no data chunk", riff(fmt), {}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SynthRig t;
    // Every case speaks the letter A from _65.wav; an empty expectation means nothing is heard,
    // not noise.
    t.files.files[std::string(kLettersDir) + "_65.wav"] = c.file;
    t.Started();
    // A letter named by 3 characters plays nothing when it is missing.
    EXPECT_EQ(t.Speak("[ /_A]"), c.heard);
  }
}

TEST_F(DiphoneSynthTest, MissingLetterIsSilenceWhateverItsName) {
  Started();
  // _1 and _9 have names as short as a unit's that stands for noise.
  EXPECT_EQ(Log("[ /_\x01][ /_\t][ /_A]", {}),
            (std::vector<std::string>{"-_1", "-_9", "-_65"}));
  // For character codes 1 and 223 alike, every sample heard is 128: silence and never sound.
  const std::vector<uint8_t> heard = Speak("[ /_\x01][ /_\xDF]");
  EXPECT_TRUE(std::all_of(heard.begin(), heard.end(), [](uint8_t v) { return v == 128; }))
      << heard.size() << " samples with sound";
}

TEST_F(DiphoneSynthTest, LetterFileNamesMatchInAnyCase) {
  // The upper-case extension still matches the "_65.wav" looked up.
  files.files[std::string(kLettersDir) + "_65.WAV"] = MakeWave(1, 11025, 8, "abc");
  Started();
  EXPECT_EQ(Speak("[ /_A]"), Bytes("abc"));
}

TEST_F(DiphoneSynthTest, LongSoundIsPlayedInPiecesThatFitTheBuffer) {
  // 20 units of 5,000 samples with gaps: 100,000 + 1,900 samples.
  Install({{"$A", UnitSamples(5000, 10)}});
  Started(0, 0, 100);
  output.busy_after_play = 2;
  std::string text;
  for (int i = 0; i < 20; ++i) text += "[a]";
  const std::vector<uint8_t> heard = Speak(text);
  EXPECT_EQ(heard.size(), 101900u);
  // The first piece holds 12 units and 12 gaps, 61,200 samples. A 13th unit would bring it to
  // 66,200, over kMaxPiece (63,956), so the piece is played first; the rest, 8 units and 7 gaps,
  // comes to 40,700.
  ASSERT_EQ(output.images.size(), 2u);
  for (const auto& image : output.images) {
    ASSERT_GE(image.size(), 44u);
    EXPECT_LE(image.size() - 44, DiphoneSynth::kMaxPiece);
    WaveData w;
    ASSERT_TRUE(WavParseImage(image.data(), image.size(), &w));
    EXPECT_EQ(w.format, (SoundFormat{11025, 8, 1}));
    EXPECT_EQ(w.declared_length, image.size() - 44);
  }
  // Units are not split: the first piece ends before the unit that did not fit.
  EXPECT_EQ(output.images[0].size() - 44, 12u * 5000 + 12u * 100);
  // Each piece is waited for until nothing sounds, and is speech.
  EXPECT_EQ(output.waits, 4);
  // Both pieces are handed to the sink shaped as speech.
  EXPECT_THAT(output.shapings, ::testing::ElementsAre(Shaping::kSpeech, Shaping::kSpeech));
}

TEST_F(DiphoneSynthTest, SoundLongerThanTheBufferIsNotLost) {
  // 65,535 samples exceed kMaxPiece, so both the unit and the letter have to span two pieces,
  // while each image stays within kBufferSize.
  const std::string big = UnitSamples(65535, 10);
  Install({{"$A", big}});
  files.files[std::string(kLettersDir) + "_65.wav"] = MakeWave(1, 11025, 8, big);
  Started(0, 0, 0);
  for (const char* text : {"[a]", "[ /_A]"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Speak(text), Bytes(big));
    for (const auto& image : output.images) EXPECT_LE(image.size(), DiphoneSynth::kBufferSize);
  }
}

TEST_F(DiphoneSynthTest, UnitsPastTheEndOfTheSampleFilePlayWhatIsThere) {
  files.directories.insert("/d/som/difones");
  // $A starts at byte 30 of a 36-byte sample file, leaving only "abcdef". $E starts far past the
  // end, and $I's start plus its length passes 32 bits.
  files.files["/d/som/difones/DIFONES2.IND"] = DifIndexRecordBytes(2, "$A", 100, 30) +
                                               DifIndexRecordBytes(2, "$E", 100, 4000000000u) +
                                               DifIndexRecordBytes(2, "$I", 65535, 0xFFFFFFFFu);
  files.files["/d/som/difones/DIFONES2.DIF"] = std::string(30, 'x') + "abcdef";
  Started(0, 0, 0);
  EXPECT_EQ(Speak("[a]"), Bytes("abcdef"));
  EXPECT_EQ(Speak("[e]"), Bytes(""));
  // The result is empty rather than 300 noise samples: the unit is found and simply has no bytes
  // left.
  EXPECT_EQ(Speak("[i]"), Bytes(""));
}

TEST_F(DiphoneSynthTest, TextsCutShortOrOddEndSafely) {
  // A single synthesizer speaks every row. The rows check that unclosed brackets and stray
  // characters end cleanly, and the long "/"-chained row only has to finish.
  Install({{"$A", UnitSamples(10, 10)}, {"$AA", UnitSamples(10, 10)}});
  Started(0, 0, 100);
  struct Case {
    const char* text;
    const char* runs;
  } cases[] = {
      {"", ""},       {"[", ""},          {"]", ""},           {"[a", "U10"},
      {"[ /_", ""},   {"a]", "U10"},      {"[a][", "U10 S100"}, {"[  a  ]", "U10"},
      {"[aa]", "U10"}, {"[a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a]", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<uint8_t> heard = Speak(c.text);
    if (c.runs) {
      EXPECT_EQ(Runs(heard), c.runs);
    }
  }
}

TEST_F(DiphoneSynthTest, CollectingStoreAsksForEveryUnitOfATextOnce) {
  Started();
  CollectingUnitStore store(500);
  Synth().SetUnitStore(&store);
  DiphoneCoverage coverage;
  Synth().SetObserver(&coverage);
  // The comma token is a pause and asks for no unit, and "[kA/za]" is looked up as $KAZA because a
  // "/" inside a short word is skipped.
  Speak("[kA/za][pla][ /_,][ka~y]");
  EXPECT_EQ(store.asked, (std::map<std::string, int>{
                             {"$KAZA", 1}, {"$P", 1}, {"$LA", 1}, {"$KACIRC", 1}, {"$AYTIL", 1}}));
  // Every name the collecting store is asked for counts as found, so coverage sees 5 found units
  // and no noise.
  EXPECT_EQ(coverage.units_found, 5);
  EXPECT_EQ(coverage.noise_bursts, 0);
}

TEST_F(DiphoneSynthTest, CoverageCountsWhatTheDatabaseLacks) {
  Install({{"$A", UnitSamples(10, 10)}});
  Started();
  DiphoneCoverage coverage;
  Synth().SetObserver(&coverage);
  // "[kA]" and "[ka]" each fail on $KA and then on $K, play noise for the consonant and find $A.
  // That gives 2 found units and 2 noise bursts, and the letter is missing once.
  Speak("[kA][ka][ /_A]");
  EXPECT_EQ(coverage.units_found, 2);
  EXPECT_EQ(coverage.missing_units, (std::map<std::string, int>{{"$KA", 2}, {"$K", 2}}));
  EXPECT_EQ(coverage.missing_letters, (std::map<std::string, int>{{"_65", 1}}));
  EXPECT_EQ(coverage.noise_bursts, 2);
}

}  // namespace
}  // namespace pavodin

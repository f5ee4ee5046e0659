#ifndef PAVODIN_ENGINES_DIPHONE_DIPHONE_SYNTH_H_
#define PAVODIN_ENGINES_DIPHONE_DIPHONE_SYNTH_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/message_loop.h"
#include "engines/diphone/diphone_database.h"
#include "engines/diphone/diphone_observer.h"
#include "engines/diphone/phonetic_rules.h"
#include "engines/diphone/unit_store.h"
#include "engines/wave/sound_sink.h"
#include "platform/file_system.h"
#include "speech/diphone_voice.h"

// The suite's own synthesizer of last resort. It splits phonetic text
// (engines/diphone/phonetic_rules.h) into words and segments, turns segments into
// the names of recorded units ("$" + symbols, "CIRC" and "TIL" for the nasal
// marks), and concatenates their samples, 8-bit mono at 11,025 Hz, into one
// 64,000-byte buffer: a 44-byte RIFF/WAVE header and at most 63,956 samples,
// played through the sound sink, shaped as speech, whenever the next piece
// of sound would not fit and at the end; each piece is waited for in the
// message loop until it has been heard or a key has stopped it. Units missing from the database are
// built from smaller ones; spelled characters come from letter files
// ("_" + decimal code + ".wav" in the letters directory). Duration is the only
// prosody: units of unstressed segments lose `cut` samples (keeping at least
// `keep`), parts of words are shortened to 90 %, 70 % or 60 %.
//
// Bad data never reads outside what was loaded: a unit running past the end
// of the sample file plays what is there; a unit or letter longer than an
// emptied buffer (63,956 samples) is played whole across pieces rather than
// cut; a word of a nasal mark and a semivowel alone ("~y") is said as one
// segment.
//
// Single-threaded. `files`, `rules`, `sound` and `loop` must be set; none of the
// collaborators is owned, and they must outlive it.
//
// Using it without the program (the voice-building tool): SetUnitStore with a
// CollectingUnitStore makes every unit found and records the names asked for,
// which are exactly the names a database must hold; with the real database
// (after DifInit) an observer set with SetObserver, such as DiphoneCoverage,
// counts units not found and noise bursts. DifSpeak works without DifInit;
// units are then looked up in the store set, or found nowhere.

namespace pavodin {

struct DiphoneSynthServices {
  FileSystem* files = nullptr;     // the database, rule and letter files
  PhoneticRules* rules = nullptr;  // loaded by DifInit, freed by DifDone
  SoundSink* sound = nullptr;      // plays the buffer
  MessageLoop* loop = nullptr;     // waited in while the buffer sounds
  // A [TRADUTOR] key ("dirLetras", "DIRDIFONES") of the configuration
  // directory's KELDAM.INI (SuiteConfig::ReadConfigDirSetting); nothing when
  // absent. Unset: the defaults.
  std::function<std::optional<std::string>(std::string_view key)> read_setting;
  // What stands for "c:\tarmil" when configured paths are mapped.
  std::string data_dir;
  // DifNoise's source: any 32-bit values. Unset: a fixed-seed generator.
  std::function<uint32_t()> random;
};

class DiphoneSynth : public DiphoneVoice {
 public:
  static constexpr size_t kBufferSize = 64000;
  static constexpr size_t kHeaderSize = 44;
  static constexpr size_t kMaxPiece = kBufferSize - kHeaderSize;  // 63,956 samples
  static constexpr int kSampleRate = 11025;
  static constexpr int kPauseComma = 4000;
  static constexpr int kPausePeriod = 8000;
  static constexpr int kPauseColon = 8000;
  static constexpr int kPauseSemicolon = 6000;
  static constexpr int kNoiseSamples = 300;

  explicit DiphoneSynth(DiphoneSynthServices services);

  // DiphoneVoice.
  void SetBaseName(std::string_view name) override;
  std::string BaseName() const override { return base_name_; }
  void DifSetTiming(int cut, int keep, int gap) override;
  // 1: the letters or units directory does not exist, or the index or the
  // sample file cannot be read. 2: "regras.rgr" or "portug.exc" in the units
  // directory cannot be loaded. File names match in any letter case.
  int DifInit() override;
  void DifDone() override;
  std::string LtsTranscribe(std::string_view text) override;
  void DifSpeak(std::string_view phonetic, bool punctuation_as_chars) override;
  std::string DifLettersDir() const override { return letters_dir_; }

  // The units directory, a Linux path ending in "/".
  std::string DifUnitsDir() const { return units_dir_; }

  // Units are looked up in `store` instead of the database DifInit opened;
  // nullptr goes back to that database. Not owned.
  void SetUnitStore(UnitStore* store) { external_store_ = store; }
  // Told of every lookup and noise burst; nullptr for none. Not owned.
  void SetObserver(DiphoneObserver* observer) { observer_ = observer; }

 private:
  std::string ConfiguredDir(std::string_view key, std::string_view fallback) const;
  bool OpenDatabase();
  UnitStore* Store() { return external_store_ ? external_store_ : &database_; }

  std::string DifNextToken(bool punctuation_as_chars);
  void DifSpeakWord(std::string_view w, double f);
  void DifSpeakSegment(std::string_view s, double f);
  void DifSpeakUnit(std::string_view u, int m, double f);
  bool DifPlayUnit(std::string_view u, int m, double f);
  bool DifPlayLetter(std::string_view u);
  void DifMakeRoom(size_t n);
  void DifFlush();
  void WaitUntilHeard();
  void DifSilence(int n);
  void DifNoise();
  // Appends `count` samples taken from `read(dest, done, n)` (which answers
  // how many it gave), in pieces no larger than an emptied buffer holds.
  template <typename Read>
  void AppendPieces(size_t count, Read read);

  DiphoneSynthServices services_;
  std::string base_name_ = "DIFONES2";
  int cut_ = 400;
  int keep_ = 0;
  int word_gap_ = 100;
  std::string letters_dir_;
  std::string units_dir_;

  DiphoneDatabase database_;
  UnitStore* external_store_ = nullptr;
  DiphoneObserver* observer_ = nullptr;
  uint32_t noise_state_ = 0x2545F491u;

  std::vector<uint8_t> buffer_;
  size_t length_ = kHeaderSize;  // bytes used, header included
  std::string_view text_;
  size_t pos_ = 0;  // 0-based reading position in `text_`
  int stress_ = 1;
};

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_DIPHONE_DIPHONE_SYNTH_H_

#ifndef PAVODIN_TTS_TTS_ENGINE_H_
#define PAVODIN_TTS_TTS_ENGINE_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engines/wave/sound_sink.h"
#include "platform/file_system.h"
#include "platform/status.h"
#include "tts/front_end.h"
#include "tts/mbrola_backend.h"
#include "tts/mbrola_registry.h"
#include "tts/tts_messages.h"

// The Portuguese text-to-speech engine: texts go through the front end's five
// stages to MBROLA phoneme lines, MBROLA renders them one line at a time, and
// its 16000 Hz 16-bit mono samples go to the sound sink, as made, in blocks of about
// half a second (always under 16000 bytes, the last of an utterance at least
// 256), so sound starts while the rest is still being made.
//
// Single-threaded. TtsSpeak returns when the whole text has been handed to
// the sink, which keeps sounding afterwards.

namespace pavodin {

struct TtsEngineParts {
  FileSystem* files = nullptr;      // the five data files are read through it
  TtsMessages* messages = nullptr;  // faults of the prosody file
  SoundSink* sound = nullptr;       // where the speech goes, as MBROLA made it
  MbrolaRegistry* registry = nullptr;
  std::string data_dir;  // stands for c:\tarmil
  // Reaches the MBROLA synthesizer (loads its library, or prepares its
  // program); null when there is none.
  std::function<std::unique_ptr<MbrolaBackend>()> load_mbrola;
};

class TtsEngine {
 public:
  // Everything in `parts` is not owned and must outlive the engine.
  explicit TtsEngine(TtsEngineParts parts);
  ~TtsEngine();
  TtsEngine(const TtsEngine&) = delete;
  TtsEngine& operator=(const TtsEngine&) = delete;

  // Reaches MBROLA, opens the database named `database` (its path from the
  // registry, else <data>/morentts/br4) and loads the five data files (Linux
  // paths). Empty arguments take the defaults "br4", "portug.nrl",
  // "portug.exc", "portug.abr", "portug.pro", "portug.dfn". A failure when
  // MBROLA is missing or cannot open the database (then nothing of it stays
  // loaded), or a data file cannot be loaded, says why.
  Status TtsStart(const std::string& database, const std::string& rules, const std::string& exceptions,
                  const std::string& abbreviations, const std::string& prosody, const std::string& diphones);

  // Multiply every pitch target and every duration from now on.
  void TtsSetFactors(double pitch_factor, double duration_factor);

  // Synthesises a Windows-1252 text and hands all of it to the sink. False
  // when MBROLA reported an error (it was reset and the rest still sent).
  // A text of blanks and control characters only does nothing. The sound
  // is never sped up or cut (it goes out as MBROLA made it).
  bool TtsSpeak(std::string_view text);

  // TtsSpeak after the stages: MBROLA renders `lines` one at a time (an
  // empty line is skipped unless it is the last; the last is followed by a
  // flush) and the sound goes to the sink. False as for TtsSpeak.
  bool SpeakLines(const TtsLines& lines);

  // The sink is still sounding (it stops itself when a key is waiting).
  bool TtsIsSpeaking();

  // Silences the sink and drops the utterance MBROLA is making.
  void TtsSilence();

  // Releases MBROLA and the data. Nothing when not started.
  void TtsClose();

  bool started() const { return mbrola_ != nullptr; }
  double pitch_factor() const { return pitch_factor_; }
  double duration_factor() const { return duration_factor_; }

 private:
  void Deliver(const uint8_t* bytes, size_t count);
  void HandOver();

  static constexpr int kReadSamples = 16000;
  static constexpr size_t kHeaderBytes = 44;
  static constexpr size_t kDataBytes = 32000;
  // A block is handed over before it would reach this many bytes.
  static constexpr size_t kBlockLimit = 16000;
  static constexpr size_t kMinLastBlock = 256;

  TtsEngineParts parts_;
  std::unique_ptr<MbrolaBackend> mbrola_;
  std::unique_ptr<TtsFrontEnd> front_end_;
  double pitch_factor_ = 1.0;
  double duration_factor_ = 1.0;
  std::unique_ptr<int16_t[]> read_buffer_;
  std::unique_ptr<uint8_t[]> image_;
  size_t pending_ = 0;
};

}  // namespace pavodin

#endif  // PAVODIN_TTS_TTS_ENGINE_H_

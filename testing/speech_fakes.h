#ifndef PAVODIN_TESTING_SPEECH_FAKES_H_
#define PAVODIN_TESTING_SPEECH_FAKES_H_

// Recording fakes of what the speaking operations drive: the sound sink,
// the diphone voice, number and time reading, a speech engine. They write
// into one shared log, so a test sees the order of everything that sounded:
//   "file:<path>"        a recorded file played
//   "click" "beep"       the signal sounds; "image:<bytes>" any other image
//   "synth:<phonetic>"   the voice spoke (the fake transcription is "[text]")
//   "number:<n>" "time" "date"
//   "engine:<text>"      a text handed to the engine; "silence" "close"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/message_loop.h"
#include "engines/wave/sound_sink.h"
#include "speech/diphone_voice.h"
#include "speech/recorded_reading.h"
#include "speech/speech_engine.h"

namespace pavodin {

using SpeechLog = std::vector<std::string>;

// A message loop that only writes down what it was asked: "pump",
// "delay:<ms>", "wait", "wakeup:<tag>". KeyAvailable answers `key_waiting`.
class RecordingMessageLoop : public MessageLoop {
 public:
  explicit RecordingMessageLoop(SpeechLog* log) : log_(log) {}

  void PumpMessages() override { log_->push_back("pump"); }
  bool KeyAvailable() override { return key_waiting; }
  void WaitMessage() override { log_->push_back("wait"); }
  void DelayMs(int ms) override { log_->push_back("delay:" + std::to_string(ms)); }
  void PostWakeUp(std::uintptr_t tag) override { log_->push_back("wakeup:" + std::to_string(tag)); }
  void SetWaveDoneHandler(WaveDoneHandler handler) override { wave_done = std::move(handler); }

  bool key_waiting = false;
  WaveDoneHandler wave_done;

 private:
  SpeechLog* log_;
};

class RecordingSoundSink : public SoundSink {
 public:
  explicit RecordingSoundSink(SpeechLog* log) : log_(log) {}

  void SetSpeechShaping(bool cut, bool up) override {
    cut_speech = cut;
    speed_up = up;
  }
  int PlayFile(const std::string& path) override {
    log_->push_back("file:" + path);
    ++plays;
    if (on_play) on_play(path);
    busy_polls = polls_per_sound;
    return 0;
  }
  // The beep and the click are told apart by their length.
  void PlayImage(const uint8_t* image, size_t size, Shaping shaping) override {
    log_->push_back(size == 44 + 512   ? "beep"
                    : size == 44 + 256 ? "click"
                                       : "image:" + std::to_string(size));
    images.emplace_back(image, image + size);
    cut_when_played.push_back(cut_speech && shaping == Shaping::kSpeech);
    ++plays;
    if (on_play) on_play("");
    busy_polls = polls_per_sound;
  }
  size_t MaxWriteSamples() const override { return 32767; }
  size_t MinWriteSamples() const override { return 128; }
  bool Ready() override { return true; }
  void Write(const int16_t*, size_t count, int) override {
    log_->push_back("samples:" + std::to_string(count));
    busy_polls = polls_per_sound;
  }
  // Sounds for `polls_per_sound` questions after each start.
  bool IsPlaying() override {
    if (on_poll) on_poll();
    if (busy_polls == 0) return false;
    --busy_polls;
    return true;
  }
  void Stop() override {
    ++stops;
    busy_polls = 0;
  }

  bool cut_speech = false;
  bool speed_up = false;
  int polls_per_sound = 0;
  int busy_polls = 0;
  int plays = 0;
  int stops = 0;
  std::function<void()> on_poll;  // called at every IsPlaying
  std::vector<std::vector<uint8_t>> images;
  std::vector<bool> cut_when_played;  // whether each image was to be cut
  // Called as each sound starts (the path, or "" for an image).
  std::function<void(const std::string&)> on_play;

 private:
  SpeechLog* log_;
};

class FakeDiphoneVoice : public DiphoneVoice {
 public:
  explicit FakeDiphoneVoice(SpeechLog* log) : log_(log) {}

  void SetBaseName(std::string_view name) override { base_name = std::string(name.substr(0, 8)); }
  std::string BaseName() const override { return base_name; }
  void DifSetTiming(int c, int k, int g) override { timings.push_back({c, k, g}); }
  int DifInit() override {
    ++inits;
    return init_code;
  }
  void DifDone() override { ++dones; }
  std::string LtsTranscribe(std::string_view text) override { return "[" + std::string(text) + "]"; }
  void DifSpeak(std::string_view phonetic, bool punctuation_as_chars) override {
    log_->push_back("synth:" + std::string(phonetic));
    if (punctuation_as_chars) log_->push_back("punctuation-as-chars");
    if (on_speak) on_speak();
  }
  std::string DifLettersDir() const override { return letters_dir; }

  std::string base_name;
  std::vector<std::vector<int>> timings;
  int init_code = 0;
  int inits = 0;
  int dones = 0;
  std::string letters_dir = "/letras/";
  std::function<void()> on_speak;

 private:
  SpeechLog* log_;
};

class RecordingReading : public RecordedReading {
 public:
  explicit RecordingReading(SpeechLog* log) : log_(log) {}
  void SpeakNumber(uint32_t value) override { log_->push_back("number:" + std::to_string(value)); }
  void speakCurrentTime() override { log_->push_back("time"); }
  void speakCurrentDate() override { log_->push_back("date"); }

 private:
  SpeechLog* log_;
};

class FakeSpeechEngine : public SpeechEngine {
 public:
  explicit FakeSpeechEngine(SpeechLog* log) : log_(log) {}

  bool Open(int voice, int rate, int pitch) override {
    opened_with = {voice, rate, pitch};
    speaking_polls = polls_after_open;
    return opens;
  }
  void Close() override { log_->push_back("close"); }
  void Speak(std::string_view text) override {
    log_->push_back("engine:" + std::string(text));
    speaking_polls = polls_per_text;
    if (lose_on_speak) lost = true;
  }
  // Speaks for `speaking_polls` questions.
  bool IsSpeaking(bool queued_only) override {
    ++questions;
    if (on_poll) on_poll();
    last_queued_only = queued_only;
    if (speaking_polls == 0) return false;
    --speaking_polls;
    return true;
  }
  void Silence() override {
    log_->push_back("silence");
    speaking_polls = 0;
  }
  bool Lost() override { return lost; }

  bool opens = true;
  int polls_after_open = 0;
  int polls_per_text = 0;
  // Gives up for good (its service gone) on the next text.
  bool lose_on_speak = false;
  bool lost = false;
  int speaking_polls = 0;
  int questions = 0;
  std::function<void()> on_poll;  // called at every IsSpeaking
  bool last_queued_only = false;
  std::vector<int> opened_with;

 private:
  SpeechLog* log_;
};

}  // namespace pavodin

#endif  // PAVODIN_TESTING_SPEECH_FAKES_H_

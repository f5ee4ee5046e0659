#ifndef PAVODIN_SPEECH_SPEAKING_H_
#define PAVODIN_SPEECH_SPEAKING_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/text_device.h"
#include "engines/wave/sound_sink.h"
#include "platform/file_system.h"
#include "speech/engine_slot.h"
#include "speech/diphone_voice.h"
#include "speech/engine_dispatcher.h"
#include "speech/recorded_reading.h"
#include "platform/suite_config.h"

// The speaking operations every part of the program talks through, and the
// speech start-up: speak a text, spell it, say a character, play a recorded
// prompt, the signal sounds, waiting for silence, stopping, and reading a
// key with its spoken echo.
//
// Two ways of speaking, chosen once by InitSpeech: with an engine (the
// dispatcher opened one) SpeakText hands whole texts to it and returns while
// it speaks; without one SpeakText walks the text itself: digits are read
// as number words, runs of letters go to the diphone voice, other characters
// are played from their recorded files and punctuation adds pauses.
//
// Every wait blocks in the console's message wait and then polls SpeechBusy;
// a queued key stops all sound at once and stays queued for the reader
// (PlayBeep alone drains the queue). Missing recorded files are silence.
//
// Single-threaded. The collaborators are not owned and must outlive this.

namespace pavodin {

struct SpeechParts {
  Console* console = nullptr;
  TextDevice* out = nullptr;
  FileSystem* files = nullptr;
  SuiteConfig* config = nullptr;
  SoundSink* sound = nullptr;
  EngineDispatcher* engines = nullptr;
  // The diphone voice; none: runs of letters are not said.
  DiphoneVoice* voice = nullptr;
  // Numbers, the time and the date from recorded words; none: not said.
  RecordedReading* reading = nullptr;
};

// Fills a 44-byte RIFF/WAVE header for PCM data; the block alignment is
// always 1, whatever the format.
void BuildWaveHeader(uint8_t* header, uint32_t data_bytes, uint32_t sample_rate,
                     uint16_t bits_per_sample, uint16_t channels);

// "a"-"z" become "A"-"Z"; every byte from 224 to 255 is lowered by 32.
std::string UpperCaseText(std::string_view text);

class Speech {
 public:
  explicit Speech(SpeechParts parts);

  // Start-up. `speed` 0 or less takes [TRADUTOR] VELOCIDADE; `prompts_dir`
  // is the program's prompt folder as configured (Windows-style). Starts the
  // diphone voice: when it cannot start, writes "Erro de inicialização: "
  // with the code and "Banco de dados de voz: " with the database name,
  // waits for Enter and closes the console (ProgramEnd). Then sets the
  // directories and, when [TRADUTOR] SAPI asks for one, opens the engine.
  void InitSpeech(int speed, std::string_view prompts_dir);
  // The [SINTETIZADOR] options of a speed level 1-5 into the voice, the
  // shaping of speech on its way out and the pauses.
  void LoadSynthOptions(int speed);

  void SpeakText(std::string_view text);
  // Each character's recorded file; stops before a character when a key waits.
  void SpellText(std::string_view text);
  void SpeakChar(uint8_t c);
  // Says the mark `text` begins with, then pauses after it (the rest of the
  // text decides whether).
  void SpeakPunctuation(std::string_view text);
  // `ms` / 50 steps of 50 ms; a key ends it.
  void PauseUnlessKey(int ms);
  void PlayPrompt(std::string_view name);
  // Whether the prompt's file is there and can be played (platform/wave_riff.h
  // WavPlayable): an empty or damaged recording counts as missing, so the
  // caller speaks the text instead.
  bool PromptExists(std::string_view name);
  // Drains the key queue, then plays the end-of-list beep and waits.
  void PlayBeep();
  // The click standing for a repeated character or a carried-out tag, played
  // whole (never compressed), to its end unless a key cuts it short.
  void PlayRepeatClick();
  // NextKey, StopSpeech, the byte said from its recorded file, nothing written.
  uint8_t ReadKeyEcho();
  // Reads a key with the time on F8 and a spoken and written echo. `extended`
  // is a blank for an ordinary key, the key code (with key 0) otherwise.
  void ReadKeySpoken(uint8_t* key, uint8_t* extended);
  // Silences everything, asks the engine to be silent and wakes a waiting loop.
  void StopSpeech();
  // If an engine text may still be sounding: waits until silent.
  void WaitPendingSpeech();
  // Waits while anything sounds (an engine's text, the wave player); a key
  // stops it all and ends the wait, and stays queued.
  void WaitUntilSilent();
  // The poll of every wait: false as soon as a key is waiting (all sound is
  // then stopped) or nothing sounds any more.
  bool SpeechBusy();
  // Waits for silence, stops, closes the engine and the diphone voice.
  void FinishSpeech();

  // The current time and date, from recorded words.
  void speakCurrentTime();
  void speakCurrentDate();

  // Windows-style configured folders made paths on this system, ending in "/".
  const std::string& PromptsDir() const { return prompts_dir_; }
  const std::string& LettersDir() const { return letters_dir_; }
  const std::string& StartDir() const;
  bool EngineActive() const { return engine_active_; }
  EngineSlot ConfiguredEngine() const { return configured_engine_; }
  int FullStopPause() const { return full_stop_pause_; }
  int CommaPause() const { return comma_pause_; }
  int ColonPause() const { return colon_pause_; }

 private:
  // Whether the engine speaks; an engine that has given up for good (its
  // service stopped answering) is dropped here, and the program's own voice
  // and recordings speak from then on.
  bool EngineInUse();
  // Plays the file to its end; a missing file is silence.
  void PlayRecorded(const std::string& dir, std::string_view name);
  const std::string& PromptDirFor(std::string_view name) const;
  std::string CharLettersDir() const;
  void SpeakDigits(std::string_view run);
  void SpeakRun(std::string_view run);

  SpeechParts p_;
  std::string prompts_dir_;
  std::string letters_dir_;
  bool speech_pending_ = true;
  bool stop_requested_ = false;
  bool engine_active_ = false;
  EngineSlot configured_engine_ = EngineSlot::kEspeak;
  int full_stop_pause_ = 250;
  int comma_pause_ = 150;
  int colon_pause_ = 200;
  std::vector<uint8_t> click_;
};

}  // namespace pavodin

#endif  // PAVODIN_SPEECH_SPEAKING_H_

#ifndef PAVODIN_ENGINES_ESPEAK_ESPEAK_ENGINE_H_
#define PAVODIN_ENGINES_ESPEAK_ESPEAK_ENGINE_H_

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console/message_loop.h"
#include "engines/wave/sound_sink.h"
#include "engines/espeak/voice_synth.h"
#include "speech/speech_engine.h"

// The default speech engine (every type but 3, 5 and 54): the voices of a
// text-to-speech library (espeak-ng), spoken through the program's own
// sound output.
//
// Voices are numbered in the library's order (VoiceSynth::VoiceNames):
// 0 and 1 are the first, a number beyond the last is the last, a negative
// number opens nothing. The rate is in words per minute and the pitch 0-100;
// 0 leaves the voice's own. Open fails when the library cannot start; it
// leaves listing the voices, which reads every voice file, to the synthesis
// thread, so that the program's start does not wait for it. A library with
// no voice at all opens and says nothing.
//
// Threads: every member is called from the program's thread. Texts are
// synthesized in order on a thread of the engine's own; the sound it makes
// is collected there and handed to the output by the program's thread
// whenever it asks IsSpeaking, which the program's waits do on every
// message. The synthesis thread posts a wake-up (kEngineWakeUp) for every
// piece of sound and at the end of every text, so a wait never sleeps
// through them. The counters the answers come from are shared under one lock.
//
// Synthesis runs ahead of what is heard by a bounded amount, so a long text
// costs no more memory than a short one: once kEngineAheadMs of sound wait
// to be handed over, the synthesis thread waits for the output to take some
// (the output holds at most four blocks of kEngineBlockMs more). Silence,
// Close and the destructor release that wait. The synthesis thread holds
// the synthesizer while it waits, so the program's thread calls the
// synthesizer only while no text is being made (Open closes first).

namespace pavodin {

// What the engine makes of a Windows-1252 text before speaking it: blanks
// (bytes of code 32 or less) trimmed at both ends, a lone digit followed by
// "." (so it is read as a number, not as a letter name), anything beyond
// kMaxEngineText bytes left out, then UTF-8. Nothing for a blank text.
inline constexpr size_t kMaxEngineText = 63999;
std::optional<std::string> EngineTextFor(std::string_view text);

// Sound made and not yet handed to the output, at most (one piece of the
// synthesizer's may go over), and the longest block handed to it.
inline constexpr int kEngineAheadMs = 1000;
inline constexpr int kEngineBlockMs = 250;

class EspeakEngine : public SpeechEngine {
 public:
  // `synth`, `sound` and `loop` are not owned and must outlive the engine.
  EspeakEngine(VoiceSynth* synth, SoundSink* sound, MessageLoop* loop);
  // Closes the engine if open (its synthesis thread is joined).
  ~EspeakEngine() override;
  EspeakEngine(const EspeakEngine&) = delete;
  EspeakEngine& operator=(const EspeakEngine&) = delete;

  bool Open(int voice, int rate, int pitch) override;
  void Close() override;
  // Queues the text unless it is blank, the engine is closed or a key is
  // waiting. A text is counted from here on, so a wait that begins right
  // after Speak lasts until it has been heard.
  void Speak(std::string_view text) override;
  // Hands the sound made so far to the output first. With `queued_only`,
  // true while texts wait or are being synthesized; otherwise also while
  // their sound is still coming out.
  bool IsSpeaking(bool queued_only) override;
  // Stops the output at once and drops every text and all sound not yet
  // heard; the text being synthesized stops within one piece of sound.
  void Silence() override;

  // The voice Open chose (waiting, if need be, for the synthesis thread to
  // have chosen it); empty while closed or when the library has no voice.
  std::string voice();

 private:
  // Chooses the voice, then synthesizes the texts as they come.
  void SynthesisLoop(int voice_number);
  void Feed();
  // Drops every text and all sound not yet handed over, and releases a
  // synthesis waiting for room. Called with mutex_ held.
  void DropAllLocked();

  VoiceSynth* synth_;
  SoundSink* output_;
  MessageLoop* loop_;
  int sample_rate_ = 0;
  size_t ahead_samples_ = 0;  // kEngineAheadMs at sample_rate_
  size_t block_samples_ = 0;  // kEngineBlockMs at sample_rate_, within the output's limit
  int rate_ = 0;
  int pitch_ = 0;
  std::thread thread_;
  std::vector<int16_t> block_;  // the program thread's copy of what goes to the output

  std::mutex mutex_;
  std::condition_variable texts_ready_;
  std::condition_variable room_;  // sound_ was taken from, or its generation ended
  bool stopping_ = false;
  std::condition_variable voice_found_;
  bool voice_known_ = false;  // the synthesis thread has chosen voice_
  std::string voice_;         // empty when the library has no voice
  // Raised by Silence and Close: sound of an older generation is dropped and
  // its synthesis stopped.
  uint64_t generation_ = 0;
  std::deque<std::string> texts_;     // waiting for the synthesis thread
  int pending_ = 0;                   // texts being synthesized, never below 0
  bool audio_active_ = false;         // sound made and not yet all heard
  std::deque<int16_t> sound_;         // made, not yet handed to the output
};

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_ESPEAK_ESPEAK_ENGINE_H_

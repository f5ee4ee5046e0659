#include "speech/speaking.h"

#include <random>

#include "platform/wave_riff.h"
#include "speech/recorded_files.h"
#include "speech/signal_sounds.h"
#include "speech/word_tables.h"

namespace pavodin {

void BuildWaveHeader(uint8_t* header, uint32_t data_bytes, uint32_t sample_rate,
                     uint16_t bits_per_sample, uint16_t channels) {
  WriteWaveHeader(header, data_bytes, sample_rate, bits_per_sample, channels);
}

std::string UpperCaseText(std::string_view text) {
  std::string upper(text);
  for (char& ch : upper) {
    const uint8_t c = static_cast<uint8_t>(ch);
    if ((c >= 'a' && c <= 'z') || c >= 224) ch = static_cast<char>(c - 32);
  }
  return upper;
}

Speech::Speech(SpeechParts parts) : p_(parts), click_(ClickImage(std::random_device{}())) {}

const std::string& Speech::StartDir() const { return p_.config->paths().start_dir; }

const std::string& Speech::PromptDirFor(std::string_view name) const {
  return (!name.empty() && name.front() == '_') ? letters_dir_ : prompts_dir_;
}

// Characters come from the diphone voice's letters folder: both read the same
// setting, but the voice is what the recordings were made for.
std::string Speech::CharLettersDir() const { return p_.voice ? p_.voice->DifLettersDir() : letters_dir_; }

void Speech::PlayRecorded(const std::string& dir, std::string_view name) {
  WaitPendingSpeech();
  const std::string file = std::string(name) + ".wav";
  // A missing file is handed over as named: the player answers it with silence.
  p_.sound->PlayFile(FindRecordedFile(p_.files, dir, file).value_or(dir + file));
  WaitUntilSilent();
}

bool Speech::SpeechBusy() {
  if (p_.console->KeyAvailable()) {
    StopSpeech();
    return false;
  }
  if (EngineInUse()) {
    // Both are asked every time: an engine that plays through the wave player
    // tops it up when asked, and must be asked while the player still sounds.
    // The engine last: the player pumps the messages, and would take away the
    // wake-up an engine posts while it answers true, leaving the wait below
    // with nothing to wake it.
    const bool wave_playing = p_.sound->IsPlaying();
    return p_.engines->EngineIsSpeaking(false) || wave_playing;
  }
  return p_.sound->IsPlaying();
}

bool Speech::EngineInUse() {
  if (engine_active_ && p_.engines->EngineLost()) engine_active_ = false;
  return engine_active_;
}

void Speech::WaitUntilSilent() {
  while (SpeechBusy()) p_.console->WaitMessage();
}

void Speech::WaitPendingSpeech() {
  if (!speech_pending_) return;
  WaitUntilSilent();
  speech_pending_ = false;
}

void Speech::StopSpeech() {
  p_.sound->Stop();
  stop_requested_ = true;
  // The text-to-speech bridge may hold text it has not begun to sound.
  if (EngineInUse() && (p_.engines->EngineIsSpeaking(false) ||
                         configured_engine_ == EngineSlot::kPortugueseTts)) {
    p_.engines->EngineSilence();
  }
  p_.console->PostMessage(Message::Of(MessageKind::kWakeUp, kStopSpeechWakeUp));
}

void Speech::SpellText(std::string_view text) {
  for (char c : text) {
    if (p_.console->KeyAvailable()) return;
    SpeakChar(static_cast<uint8_t>(c));
  }
}

void Speech::SpeakChar(uint8_t c) { PlayRecorded(CharLettersDir(), UnderscoreName(std::to_string(c))); }

void Speech::PlayPrompt(std::string_view name) {
  if (name.empty()) return;
  PlayRecorded(PromptDirFor(name), name);
}

bool Speech::PromptExists(std::string_view name) {
  const std::optional<std::string> path =
      FindRecordedFile(p_.files, PromptDirFor(name), std::string(name) + ".wav");
  std::string bytes;
  return path && p_.files->ReadFile(*path, &bytes, nullptr) &&
         WavPlayableImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void Speech::PlayBeep() {
  WaitPendingSpeech();
  while (p_.console->KeyAvailable()) p_.console->NextKey();
  const std::vector<uint8_t> beep = BeepImage();
  p_.sound->PlayImage(beep.data(), beep.size(), Shaping::kSpeech);
  WaitUntilSilent();
}

void Speech::PlayRepeatClick() {
  WaitPendingSpeech();
  // Compression would cut the click's few samples of noise away.
  p_.sound->PlayImage(click_.data(), click_.size(), Shaping::kUncut);
  WaitUntilSilent();
}

uint8_t Speech::ReadKeyEcho() {
  const uint8_t key = p_.console->NextKey();
  StopSpeech();
  SpeakChar(key);
  return key;
}

void Speech::ReadKeySpoken(uint8_t* key, uint8_t* extended) {
  for (;;) {
    WaitUntilSilent();
    *extended = ' ';
    *key = p_.console->NextKey();
    if (*key == 0) {
      *extended = p_.console->NextKey();
      if (*extended == 16 || *extended == 17 || *extended == 18) *key = p_.console->NextKey();
    }
    if (*key == 0 && *extended == 66) {  // F8
      speakCurrentTime();
      continue;
    }
    if (*key != 222 && *key != 223 && *key > 31) {
      SpeakChar(*key);
      p_.out->Write(std::string(1, static_cast<char>(*key)));
    }
    return;
  }
}

// The reading plays straight to the sound sink: what an engine still has to
// say is heard first.
void Speech::speakCurrentTime() {
  if (!p_.reading) return;
  WaitPendingSpeech();
  p_.reading->speakCurrentTime();
}

void Speech::speakCurrentDate() {
  if (!p_.reading) return;
  WaitPendingSpeech();
  p_.reading->speakCurrentDate();
}

}  // namespace pavodin

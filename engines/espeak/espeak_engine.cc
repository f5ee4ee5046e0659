#include "engines/espeak/espeak_engine.h"

#include <algorithm>
#include <utility>

#include "platform/message.h"
#include "platform/text_encoding.h"

namespace pavodin {

std::optional<std::string> EngineTextFor(std::string_view text) {
  auto blank = [](char c) { return static_cast<uint8_t>(c) <= 32; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  std::string cut(text.substr(0, kMaxEngineText));
  if (cut.size() == 1 && cut[0] >= '0' && cut[0] <= '9') cut += '.';
  return Cp1252ToUtf8(cut);
}

EspeakEngine::EspeakEngine(VoiceSynth* synth, SoundSink* sound, MessageLoop* loop)
    : synth_(synth), output_(sound), loop_(loop) {}

EspeakEngine::~EspeakEngine() { Close(); }

bool EspeakEngine::Open(int voice, int rate, int pitch) {
  Close();
  if (voice < 0) return false;
  sample_rate_ = synth_->SampleRate();
  if (sample_rate_ <= 0) return false;
  ahead_samples_ = static_cast<size_t>(sample_rate_) * kEngineAheadMs / 1000;
  block_samples_ = std::clamp<size_t>(static_cast<size_t>(sample_rate_) * kEngineBlockMs / 1000,
                                      output_->MinWriteSamples(), output_->MaxWriteSamples());
  rate_ = rate;
  pitch_ = pitch;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    stopping_ = false;
    texts_.clear();
    sound_.clear();
    pending_ = 0;
    audio_active_ = false;
  }
  thread_ = std::thread([this, voice] { SynthesisLoop(voice); });
  return true;
}

std::string EspeakEngine::voice() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!thread_.joinable()) return "";
  voice_found_.wait(lock, [this] { return voice_known_; });
  return voice_;
}

void EspeakEngine::Close() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    stopping_ = true;
    DropAllLocked();
  }
  texts_ready_.notify_all();
  thread_.join();
  std::lock_guard<std::mutex> hold(mutex_);
  voice_.clear();
  voice_known_ = false;
}

void EspeakEngine::Speak(std::string_view text) {
  std::optional<std::string> utf8 = EngineTextFor(text);
  if (!utf8 || !thread_.joinable() || loop_->KeyAvailable()) return;
  // Give the text before a moment to sound before this one queues behind it.
  if (IsSpeaking(true)) loop_->DelayMs(20);
  {
    std::lock_guard<std::mutex> hold(mutex_);
    texts_.push_back(std::move(*utf8));
  }
  texts_ready_.notify_one();
}

bool EspeakEngine::IsSpeaking(bool queued_only) {
  Feed();
  bool still_sounding = false;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    if (!texts_.empty() || pending_ > 0) return true;
    if (queued_only || !audio_active_) return false;
    if (!sound_.empty()) return true;
  }
  // Everything is made and handed over; what remains is the output's.
  still_sounding = output_->IsPlaying();
  if (!still_sounding) {
    std::lock_guard<std::mutex> hold(mutex_);
    if (texts_.empty() && pending_ == 0 && sound_.empty()) audio_active_ = false;
    return audio_active_;
  }
  return true;
}

void EspeakEngine::Silence() {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    DropAllLocked();
  }
  output_->Stop();
}

void EspeakEngine::DropAllLocked() {
  ++generation_;
  texts_.clear();
  // Swapped out, not cleared: a deque keeps its blocks after clear().
  std::deque<int16_t>().swap(sound_);
  pending_ = 0;
  audio_active_ = false;
  room_.notify_all();
}

void EspeakEngine::Feed() {
  // A waiting key is about to silence the engine: nothing more may sound.
  if (loop_->KeyAvailable()) return;
  while (output_->Ready()) {
    block_.clear();
    {
      std::lock_guard<std::mutex> hold(mutex_);
      // A write shorter than the output's smallest piece is padded with
      // silence, a gap in mid-sentence. So every write is a whole number of
      // those pieces, and only the very end of the sound is shorter: the
      // sound is then cut the same way however synthesis and output keep
      // pace, and the same text always gives the same samples.
      const size_t unit = output_->MinWriteSamples();
      const bool more_coming = !texts_.empty() || pending_ > 0;
      size_t n = std::min(sound_.size(), block_samples_);
      if (more_coming || n >= unit) n -= n % unit;
      if (n == 0) return;
      block_.assign(sound_.begin(), sound_.begin() + static_cast<std::ptrdiff_t>(n));
      sound_.erase(sound_.begin(), sound_.begin() + static_cast<std::ptrdiff_t>(n));
    }
    room_.notify_all();
    output_->Write(block_.data(), block_.size(), sample_rate_);
  }
}

void EspeakEngine::SynthesisLoop(int voice_number) {
  // Listing the voices reads every voice file the library has, a few
  // milliseconds the program's start need not wait for.
  const std::vector<std::string> voices = synth_->VoiceNames();
  std::unique_lock<std::mutex> lock(mutex_);
  if (!voices.empty()) {
    voice_ = voices[std::min<size_t>(voice_number == 0 ? 0 : static_cast<size_t>(voice_number) - 1,
                                     voices.size() - 1)];
  }
  voice_known_ = true;
  voice_found_.notify_all();
  for (;;) {
    texts_ready_.wait(lock, [this] { return stopping_ || !texts_.empty(); });
    if (stopping_) return;
    const std::string text = std::move(texts_.front());
    texts_.pop_front();
    // No voice at all: every text is dropped as if silenced.
    if (voice_.empty()) {
      lock.unlock();
      loop_->PostWakeUp(kEngineWakeUp);
      lock.lock();
      continue;
    }
    const uint64_t generation = generation_;
    ++pending_;
    lock.unlock();

    auto sink = [this, generation](const int16_t* samples, size_t count) {
      {
        std::unique_lock<std::mutex> hold(mutex_);
        // Far enough ahead: wait for the output to take some, or for the
        // text to be dropped.
        room_.wait(hold, [&] { return generation != generation_ || sound_.size() < ahead_samples_; });
        if (generation != generation_) return false;
        sound_.insert(sound_.end(), samples, samples + count);
        if (count > 0) audio_active_ = true;
      }
      loop_->PostWakeUp(kEngineWakeUp);
      return true;
    };
    // A text the library refuses is dropped like one that was silenced.
    synth_->Synthesize(voice_, rate_, pitch_, text, sink);

    lock.lock();
    if (generation == generation_ && pending_ > 0) --pending_;
    lock.unlock();
    loop_->PostWakeUp(kEngineWakeUp);
    lock.lock();
  }
}

}  // namespace pavodin

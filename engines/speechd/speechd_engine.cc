#include "engines/speechd/speechd_engine.h"

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "platform/text_encoding.h"

namespace pavodin {
namespace {

constexpr auto kSpeakingWait = std::chrono::milliseconds(20);
// Close checks that the service still answers this often while it waits.
constexpr auto kCloseStep = std::chrono::milliseconds(300);
// IsSpeaking checks it after this many answers with no notice in between
// (about a second of polling).
constexpr int kPollsBetweenChecks = 50;

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string PrimaryTag(std::string_view language) { return Lower(language.substr(0, language.find_first_of("-_"))); }

// The voices VOZ counts: those of the service's language exactly ("pt-BR"),
// else those of its primary language ("pt"), else all. A speech-dispatcher
// module lists thousands of voices of every language; counting from the
// first of them would read Portuguese with an Afrikaans voice.
std::vector<SpeechdVoice> VoicesForLanguage(std::vector<SpeechdVoice> voices, std::string_view language) {
  if (language.empty()) return voices;
  std::vector<SpeechdVoice> exact;
  std::vector<SpeechdVoice> primary;
  const std::string wanted = Lower(language);
  const std::string wanted_primary = PrimaryTag(language);
  for (const SpeechdVoice& v : voices) {
    if (Lower(v.language) == wanted) exact.push_back(v);
    if (PrimaryTag(v.language) == wanted_primary) primary.push_back(v);
  }
  if (!exact.empty()) return exact;
  if (!primary.empty()) return primary;
  return voices;
}

}  // namespace

SpeechdEngine::SpeechdEngine(std::unique_ptr<SpeechdClient> client, std::function<void()> wake_up)
    : client_(std::move(client)), wake_up_(std::move(wake_up)) {}

SpeechdEngine::~SpeechdEngine() { client_->Disconnect(); }

bool SpeechdEngine::Open(int voice, int rate, int /*pitch*/) {
  if (open_) {
    client_->Disconnect();
    open_ = false;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.clear();
    finished_early_.clear();
    newest_said_ = 0;
    polls_without_notice_ = 0;
  }
  lost_ = false;
  if (!client_->Connect([this](SpeechdNotice notice, int id) { OnNotice(notice, id); })) return false;
  // Voice 1 is the service's own voice for its language, the one it speaks
  // that language with when none is named: it is not looked up, because a
  // service lists its module's voices of every language (about 13,000 for
  // espeak-ng, seconds of silence on every start) unless it can sort them.
  if (voice < 1) rate = 0;
  if (voice > 1) {
    const std::string language = client_->Language();
    const std::vector<SpeechdVoice> voices = VoicesForLanguage(client_->ListVoices(language), language);
    if (voices.empty()) {
      client_->Disconnect();
      return false;
    }
    if (voice > static_cast<int>(voices.size())) {
      rate = 0;
    } else {
      // A refused voice leaves the service's own voice for the language,
      // which still speaks.
      client_->SetVoice(voices[static_cast<size_t>(voice - 1)].name);
    }
  }
  // The service takes -100..100 and refuses anything else, as SAPI did
  // beyond -10..10; a refused rate leaves the normal one.
  if (rate >= -10 && rate <= 10) client_->SetRate(rate * 10);
  open_ = true;
  return true;
}

void SpeechdEngine::Close() {
  if (!open_) return;
  std::unique_lock<std::mutex> lock(mutex_);
  while (!pending_.empty()) {
    if (changed_.wait_for(lock, kCloseStep, [this] { return pending_.empty(); })) break;
    // A service that died mid-sentence sends no end: stop waiting for it.
    lock.unlock();
    const bool alive = client_->Alive();
    lock.lock();
    if (!alive) break;
  }
  pending_.clear();
  lock.unlock();
  client_->Disconnect();
  open_ = false;
}

void SpeechdEngine::Speak(std::string_view text) {
  if (!open_) return;
  const int id = client_->Say(Cp1252ToUtf8(text.empty() ? std::string_view(" ") : text));
  if (id < 0) {
    // A service that answers refused the text: a beep says something was
    // not spoken. One that no longer answers is dropped.
    if (client_->Alive()) {
      if (refusal_beep_) refusal_beep_();
    } else {
      Drop();
    }
    return;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (id > newest_said_) newest_said_ = id;
  if (finished_early_.erase(id) == 0) pending_.insert(id);
  // Ids only grow: an early notice below this one can never be claimed.
  finished_early_.erase(finished_early_.begin(), finished_early_.upper_bound(id));
}

bool SpeechdEngine::IsSpeaking(bool /*queued_only*/) {
  bool check = false;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    if (pending_.empty()) return false;
    if (changed_.wait_for(lock, kSpeakingWait, [this] { return pending_.empty(); })) return false;
    if (++polls_without_notice_ >= kPollsBetweenChecks) {
      polls_without_notice_ = 0;
      check = true;
    }
  }
  // A service that died mid-sentence sends no end; the program would wait
  // for it until a key.
  if (check && !client_->Alive()) {
    Drop();
    return false;
  }
  if (wake_up_) wake_up_();
  return true;
}

void SpeechdEngine::Silence() {
  if (!open_) return;
  // The service's cancel notices can come a second later on a busy machine;
  // the key that asked for silence is echoed meanwhile, so they are not
  // waited for.
  const bool cancelled = client_->Cancel();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.clear();
  }
  if (!cancelled && !client_->Alive()) Drop();
}

void SpeechdEngine::Drop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.clear();
  }
  // Not under the lock: the client's thread may be waiting for it with a
  // notice, and Disconnect waits for that thread.
  client_->Disconnect();
  open_ = false;
  lost_ = true;
}

void SpeechdEngine::OnNotice(SpeechdNotice notice, int id) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    polls_without_notice_ = 0;
    if (notice != SpeechdNotice::kBegin) {
      const bool ended = pending_.erase(id) != 0;
      if (!ended && id > newest_said_) finished_early_.insert(id);
      // The program may be waiting for a message with the last wake-up
      // already taken by a pump of messages since: the end wakes it itself,
      // posted before anyone can see the text gone.
      if (ended && wake_up_) wake_up_();
    }
  }
  changed_.notify_all();
  if (observer_) observer_(notice, id);
}

}  // namespace pavodin

#include "tts/tts_engine.h"

#include <algorithm>
#include <cstring>

#include "platform/paths.h"
#include "platform/wave_riff.h"
#include "tts/tts_text.h"

namespace pavodin {
namespace {

std::string OrDefault(const std::string& value, const char* fallback) { return value.empty() ? fallback : value; }

}  // namespace

TtsEngine::TtsEngine(TtsEngineParts parts)
    : parts_(std::move(parts)),
      read_buffer_(new int16_t[kReadSamples]),
      image_(new uint8_t[kHeaderBytes + kDataBytes]) {}

TtsEngine::~TtsEngine() { TtsClose(); }

Status TtsEngine::TtsStart(const std::string& database, const std::string& rules, const std::string& exceptions,
                           const std::string& abbreviations, const std::string& prosody,
                           const std::string& diphones) {
  TtsClose();
  if (parts_.load_mbrola) mbrola_ = parts_.load_mbrola();
  if (mbrola_ == nullptr) return Status::Failure("the MBROLA synthesizer is not installed");
  const std::string name = OrDefault(database, "br4");
  TtsDataFiles files{OrDefault(rules, "portug.nrl"), OrDefault(exceptions, "portug.exc"),
                     OrDefault(abbreviations, "portug.abr"), OrDefault(prosody, "portug.pro"),
                     OrDefault(diphones, "portug.dfn")};
  std::string path;
  if (parts_.registry == nullptr ||
      !parts_.registry->ReadRegistryString(RegistryRoot::kLocalMachine,
                                           "SOFTWARE\\TCTS\\Mbrola\\databases\\" + name + "\\", &path)) {
    path = MapSuitePath("c:\\tarmil\\morentts\\br4", parts_.data_dir);
  }
  if (mbrola_->Init(path) < 0) {
    mbrola_.reset();
    return Status::Failure(path + ": MBROLA cannot open this database");
  }
  mbrola_->SetNoError(1);
  // A failed load leaves MBROLA started, as the program never speaks through
  // an engine that did not open; the tables of an earlier start are gone.
  front_end_ = std::make_unique<TtsFrontEnd>();
  std::string why;
  if (!front_end_->Load(*parts_.files, files, *parts_.messages, &why)) {
    front_end_.reset();
    return Status::Failure(why);
  }
  return Status::Ok();
}

void TtsEngine::TtsSetFactors(double pitch_factor, double duration_factor) {
  pitch_factor_ = pitch_factor;
  duration_factor_ = duration_factor;
}

bool TtsEngine::TtsSpeak(std::string_view text) {
  if (TrimControls(text).empty()) return true;
  if (mbrola_ == nullptr || front_end_ == nullptr) return false;
  return SpeakLines(front_end_->Run(text, pitch_factor_, duration_factor_).pho);
}

bool TtsEngine::SpeakLines(const TtsLines& lines) {
  if (mbrola_ == nullptr) return false;
  bool result = true;
  mbrola_->Reset();
  pending_ = 0;
  // After an error MBROLA is reset and the utterance goes on with the next line.
  auto reset_on_error = [&] {
    if (mbrola_->LastError() != 0) {
      mbrola_->Reset();
      result = false;
    }
  };
  const uint8_t* samples = reinterpret_cast<const uint8_t*>(read_buffer_.get());
  for (size_t i = 0; i < lines.size(); ++i) {
    const bool last = i + 1 == lines.size();
    if (lines[i].empty() && !last) continue;
    mbrola_->Write(lines[i] + "\r\n");
    reset_on_error();
    if (last) mbrola_->Flush();
    for (;;) {
      const int got = mbrola_->Read(read_buffer_.get(), kReadSamples);
      if (got < 0) reset_on_error();
      if (got <= 0) break;
      Deliver(samples, 2 * static_cast<size_t>(std::min(got, kReadSamples)));
    }
  }
  if (pending_ > 0) {
    if (pending_ < kMinLastBlock) {
      std::memset(image_.get() + kHeaderBytes + pending_, 0, kMinLastBlock - pending_);
      pending_ = kMinLastBlock;
    }
    HandOver();
  }
  return result;
}

// A chunk goes into the block being collected, which is handed over first
// when the chunk would bring it to kBlockLimit. MBROLA may return up to a
// second at once, more than a block holds: such a chunk fills blocks up one
// after the other, so no block reaches the limit and none is left tiny.
void TtsEngine::Deliver(const uint8_t* bytes, size_t count) {
  while (count > 0) {
    if (pending_ + count < kBlockLimit) {
      std::memcpy(image_.get() + kHeaderBytes + pending_, bytes, count);
      pending_ += count;
      return;
    }
    if (count < kBlockLimit && pending_ > 0) {
      HandOver();
      continue;
    }
    const size_t n = kBlockLimit - 2 - pending_;
    std::memcpy(image_.get() + kHeaderBytes + pending_, bytes, n);
    pending_ += n;
    bytes += n;
    count -= n;
    HandOver();
  }
}

void TtsEngine::HandOver() {
  WriteWaveHeader(image_.get(), static_cast<uint32_t>(pending_), 16000, 16, 1, /*block_align=*/2);
  parts_.sound->PlayImage(image_.get(), kHeaderBytes + pending_, Shaping::kAsMade);
  pending_ = 0;
}

bool TtsEngine::TtsIsSpeaking() { return parts_.sound->IsPlaying(); }

void TtsEngine::TtsSilence() {
  parts_.sound->Stop();
  if (mbrola_ != nullptr) mbrola_->Stop();
}

void TtsEngine::TtsClose() {
  front_end_.reset();
  if (mbrola_ == nullptr) return;
  mbrola_->Close();
  mbrola_.reset();
}

}  // namespace pavodin

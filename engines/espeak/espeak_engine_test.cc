// The engine's own logic over a scripted synthesizer: voice numbering, what
// is spoken, the counts its answers come from, and stopping.

#include "engines/espeak/espeak_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "testing/engine_fixture.h"

namespace pavodin {
namespace {

// Each text sounds as `pieces` pieces of 200 samples, every sample the
// text's number (1 for the first text given, ...). May be told to hold
// before a piece until released.
class ScriptedSynth : public VoiceSynth {
 public:
  struct Call {
    std::string voice;
    int rate;
    int pitch;
    std::string text;
  };

  std::vector<std::string> VoiceNames() override { return voices; }
  int SampleRate() override { return rate; }

  bool Synthesize(const std::string& voice, int rate, int pitch, std::string_view text,
                  const SampleSink& sink) override {
    int16_t value;
    {
      std::lock_guard<std::mutex> hold(mutex_);
      calls_.push_back({voice, rate, pitch, std::string(text)});
      value = static_cast<int16_t>(calls_.size());
    }
    const std::vector<int16_t> piece(kPiece, value);
    for (int i = 0; i < pieces; ++i) {
      if (before_piece) before_piece(i);
      {
        std::lock_guard<std::mutex> hold(mutex_);
        reached_ = i;
        changed_.notify_all();
      }
      if (i == hold_before) {
        std::unique_lock<std::mutex> lock(mutex_);
        held_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return released_; });
      }
      if (!sink(piece.data(), piece.size())) {
        std::lock_guard<std::mutex> hold(mutex_);
        ++stopped_;
        ++finished_;
        changed_.notify_all();
        return true;
      }
      std::lock_guard<std::mutex> hold(mutex_);
      ++taken_;
    }
    std::lock_guard<std::mutex> hold(mutex_);
    ++finished_;
    changed_.notify_all();
    return true;
  }

  // Until the synthesis is about to hand over piece `index` (counted from 0).
  void WaitPiece(int index) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return reached_ >= index || finished_ > 0; });
  }
  // Until `count` syntheses have returned, whether stopped or whole.
  void WaitFinished(int count) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return finished_ >= count; });
  }

  void WaitHeld() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return held_; });
  }
  void Release() {
    std::lock_guard<std::mutex> hold(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  std::vector<Call> calls() {
    std::lock_guard<std::mutex> hold(mutex_);
    return calls_;
  }
  int stopped() {
    std::lock_guard<std::mutex> hold(mutex_);
    return stopped_;
  }
  // Pieces the sink took, over every text.
  int taken() {
    std::lock_guard<std::mutex> hold(mutex_);
    return taken_;
  }

  static constexpr size_t kPiece = 200;
  std::vector<std::string> voices = {"pt-br", "pt-br+m1", "en"};
  int rate = 22050;  // 0: the library cannot start
  int pieces = 3;
  int hold_before = -1;
  // Runs on the synthesis thread before each piece is handed over.
  std::function<void(int index)> before_piece;

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Call> calls_;
  bool held_ = false;
  bool released_ = false;
  int stopped_ = 0;
  int reached_ = -1;
  int finished_ = 0;
  int taken_ = 0;
};

std::vector<int16_t> Sound(int16_t value, size_t samples) { return std::vector<int16_t>(samples, value); }

// What the output hears of `sound` spoken to its end: the player pads the
// last piece, the only one shorter than its smallest block, with silence.
std::vector<int16_t> Padded(std::vector<int16_t> sound) {
  const size_t unit = WavePlayer::kMinWriteSamples;
  sound.resize((sound.size() + unit - 1) / unit * unit, 0);
  return sound;
}

TEST(EngineTextFor, TrimsCompletesDigitsAndConverts) {
  struct Case {
    std::string in;
    std::optional<std::string> out;
  };
  const Case cases[] = {
      {"  Bom dia.\r\n", "Bom dia."},
      {"7", "7."},
      {" \t0 ", "0."},
      {"77", "77"},
      {"a", "a"},
      {"7.", "7."},
      {" \t\r\n", std::nullopt},
      {"", std::nullopt},
      {"Jo\xe3o \x80", "Jo\xc3\xa3o \xe2\x82\xac"},
  };
  for (const Case& c : cases) EXPECT_EQ(EngineTextFor(c.in), c.out) << c.in;
}

TEST(EngineTextFor, CutsTextsTooLongForOneUtterance) {
  const std::string text(kMaxEngineText + 500, 'a');
  EXPECT_EQ(EngineTextFor(text)->size(), kMaxEngineText);
}

TEST(EspeakEngine, VoiceNumbersChooseFromTheList) {
  struct Case {
    int number;
    bool opens;
    std::string voice;
  };
  const Case cases[] = {{0, true, "pt-br"}, {1, true, "pt-br"},   {2, true, "pt-br+m1"}, {3, true, "en"},
                        {4, true, "en"},    {999, true, "en"},    {-1, false, ""},       {-50, false, ""}};
  for (const Case& c : cases) {
    ScriptedSynth synth;
    EspeakEngineRig rig(&synth);
    ASSERT_EQ(rig.engine->Open(c.number, 0, 0), c.opens) << c.number;
    EXPECT_EQ(rig.engine->voice(), c.voice) << c.number;
    if (!c.opens) continue;
    rig.engine->Speak("oi");
    rig.HearAll();
    ASSERT_EQ(synth.calls().size(), 1u);
    EXPECT_EQ(synth.calls()[0].voice, c.voice) << c.number;
  }
}

TEST(EspeakEngine, NoVoicesSaysNothing) {
  ScriptedSynth synth;
  synth.voices.clear();
  EspeakEngineRig rig(&synth);
  ASSERT_TRUE(rig.engine->Open(1, 0, 0));
  EXPECT_EQ(rig.engine->voice(), "");
  rig.engine->Speak("oi");
  rig.HearAll();
  EXPECT_FALSE(rig.engine->IsSpeaking(false));
  EXPECT_TRUE(synth.calls().empty());
}

TEST(EspeakEngine, ALibraryThatCannotStartOpensNothing) {
  ScriptedSynth synth;
  synth.rate = 0;
  EspeakEngineRig rig(&synth);
  EXPECT_FALSE(rig.engine->Open(1, 0, 0));
  EXPECT_EQ(rig.engine->voice(), "");
}

TEST(EspeakEngine, RateAndPitchArePassedOnAsGiven) {
  ScriptedSynth synth;
  EspeakEngineRig rig(&synth);
  ASSERT_TRUE(rig.engine->Open(1, 180, 60));
  rig.engine->Speak("oi");
  rig.HearAll();
  ASSERT_TRUE(rig.engine->Open(1, 0, 0));
  rig.engine->Speak("oi");
  rig.HearAll();
  const auto calls = synth.calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].rate, 180);
  EXPECT_EQ(calls[0].pitch, 60);
  EXPECT_EQ(calls[1].rate, 0);  // the voice's own
  EXPECT_EQ(calls[1].pitch, 0);
}

TEST(EspeakEngine, SpeaksWhatItIsGivenTrimmedWithDigitsCompleted) {
  ScriptedSynth synth;
  EspeakEngineRig rig(&synth);
  ASSERT_TRUE(rig.engine->Open(1, 0, 0));
  rig.engine->Speak(" 7 ");
  rig.engine->Speak("   ");
  rig.engine->Speak("Op\xe7\xe3o");
  rig.HearAll();
  const auto calls = synth.calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].text, "7.");
  EXPECT_EQ(calls[1].text, "Op\xc3\xa7\xc3\xa3o");
}

TEST(EspeakEngine, NothingIsSpokenWhileAKeyWaitsOrWhenClosed) {
  ScriptedSynth synth;
  EspeakEngineRig rig(&synth);
  rig.engine->Speak("fechado");
  ASSERT_TRUE(rig.engine->Open(1, 0, 0));
  rig.PressKey('x');
  rig.engine->Speak("tecla");
  EXPECT_FALSE(rig.engine->IsSpeaking(false));
  rig.engine->Close();
  rig.engine->Speak("fechado");
  EXPECT_TRUE(synth.calls().empty());
  EXPECT_EQ(rig.loop.keys.size(), 1u);  // the key stays for its reader
}

TEST(EspeakEngine, TheSoundReachesTheOutputWholeAndInOrder) {
  ScriptedSynth synth;
  EspeakEngineRig rig(&synth);
  ASSERT_TRUE(rig.engine->Open(1, 0, 0));
  rig.engine->Speak("um");
  rig.engine->Speak("dois");
  rig.HearAll();
  std::vector<int16_t> expected = Sound(1, 3 * ScriptedSynth::kPiece);
  const std::vector<int16_t> second = Sound(2, 3 * ScriptedSynth::kPiece);
  expected.insert(expected.end(), second.begin(), second.end());
  EXPECT_EQ(rig.Heard(), Padded(expected));
  ASSERT_FALSE(rig.device.written.empty());
  EXPECT_EQ(rig.device.written[0].format, (SoundFormat{22050, 16, 1}));
  EXPECT_FALSE(rig.device.is_open);  // nothing left to sound: the device is given back
}

TEST(EspeakEngine, SpeakingLastsFromSpeakUntilTheSoundHasBeenHeard) {
  ScriptedSynth synth;
  // Held before its first piece, so the text is still in the making when
  // asked about, however soon the synthesis thread takes it.
  synth.hold_before = 0;
  EspeakEngineRig rig(&synth);
  ASSERT_TRUE(rig.engine->Open(1, 0, 0));
  EXPECT_FALSE(rig.engine->IsSpeaking(false));
  rig.engine->Speak("um");
  // Counted from Speak on, whether or not the thread has begun it.
  EXPECT_TRUE(rig.engine->IsSpeaking(true));
  synth.WaitHeld();
  EXPECT_TRUE(rig.engine->IsSpeaking(true));
  synth.Release();
  rig.WaitSynthesized();
  // Made, not yet heard: only the sound is left.
  EXPECT_FALSE(rig.engine->IsSpeaking(true));
  EXPECT_TRUE(rig.engine->IsSpeaking(false));
  ASSERT_FALSE(rig.device.queued.empty());
  while (rig.device.FinishOldest()) {
  }
  EXPECT_FALSE(rig.engine->IsSpeaking(false));
}

TEST(EspeakEngine, ASecondTextWaitsBrieflyWhileTheFirstIsPending) {
  ScriptedSynth synth;
  // The first text stays in the making until the second has been given, as
  // a sentence does while the next message comes.
  synth.hold_before = 0;
  EspeakEngineRig rig(&synth);
  ASSERT_TRUE(rig.engine->Open(1, 0, 0));
  rig.engine->Speak("um");
  EXPECT_EQ(rig.loop.delayed_ms, 0);
  rig.engine->Speak("dois");
  EXPECT_EQ(rig.loop.delayed_ms, 20);
  synth.Release();
  rig.HearAll();
}

TEST(EspeakEngine, SilenceInMidSentenceStopsAtOnceAndDropsTheRest) {
  ScriptedSynth synth;
  synth.pieces = 50;
  synth.hold_before = 1;
  EspeakEngineRig rig(&synth);
  ASSERT_TRUE(rig.engine->Open(1, 0, 0));
  rig.engine->Speak("uma frase longa");
  rig.engine->Speak("outra");
  synth.WaitHeld();
  // The first piece goes out as soon as the program looks.
  while (rig.device.written.empty()) {
    rig.engine->IsSpeaking(false);
    if (rig.device.written.empty()) rig.messages.Wait();
  }
  const size_t writes = rig.device.written.size();
  rig.engine->Silence();
  EXPECT_FALSE(rig.engine->IsSpeaking(false));
  EXPECT_FALSE(rig.engine->IsSpeaking(true));
  EXPECT_TRUE(rig.device.queued.empty());
  EXPECT_TRUE(rig.device.played.empty());
  EXPECT_EQ(rig.device.calls.back(), "close");

  // The synthesis stops at its next piece; nothing of it is heard later,
  // and the text queued behind it is forgotten.
  synth.Release();
  rig.engine->Speak("depois");
  rig.HearAll();
  EXPECT_EQ(synth.stopped(), 1);
  const auto calls = synth.calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].text, "depois");
  EXPECT_EQ(rig.Heard(), Padded(Sound(2, 50 * ScriptedSynth::kPiece)));
  EXPECT_GT(rig.device.written.size(), writes);
}

TEST(EspeakEngine, AKeyStopsTheSoundGoingOut) {
  ScriptedSynth synth;
  synth.pieces = 20;
  EspeakEngineRig rig(&synth);
  ASSERT_TRUE(rig.engine->Open(1, 0, 0));
  rig.engine->Speak("uma frase");
  rig.WaitSynthesized();
  rig.device.FinishOldest();
  rig.PressKey(27);
  // The player stops at the key; the front end then silences the engine.
  rig.engine->IsSpeaking(false);
  const size_t writes = rig.device.written.size();
  rig.engine->Silence();
  EXPECT_FALSE(rig.engine->IsSpeaking(false));
  EXPECT_EQ(rig.device.written.size(), writes);
  EXPECT_TRUE(rig.device.queued.empty());
}

TEST(EspeakEngine, CloseWhileSpeakingEndsTheSynthesis) {
  ScriptedSynth synth;
  synth.pieces = 10;
  synth.hold_before = 1;
  EspeakEngineRig rig(&synth);
  ASSERT_TRUE(rig.engine->Open(1, 0, 0));
  rig.engine->Speak("longa");
  synth.WaitHeld();
  synth.Release();
  rig.engine->Close();
  EXPECT_FALSE(rig.engine->IsSpeaking(false));
  EXPECT_EQ(rig.engine->voice(), "");
}

// The most samples made and not yet heard: the engine's own store (one
// piece may go over) and the output's four blocks.
constexpr size_t kMostAhead =
    22050 * kEngineAheadMs / 1000 + ScriptedSynth::kPiece + 4 * (22050 * kEngineBlockMs / 1000);

TEST(EspeakEngine, SynthesisRunsOnlyABoundedWayAheadOfWhatIsHeard) {
  ScriptedSynth synth;
  synth.pieces = 2000;  // 18 s of sound
  std::atomic<size_t> heard{0};
  std::atomic<size_t> most_ahead{0};
  synth.before_piece = [&](int index) {
    const size_t ahead = static_cast<size_t>(index) * ScriptedSynth::kPiece - heard.load();
    if (ahead > most_ahead.load()) most_ahead = ahead;
  };
  EspeakEngineRig rig(&synth);
  ASSERT_TRUE(rig.engine->Open(1, 0, 0));
  rig.engine->Speak("uma frase muito longa");
  // Each block is heard only when the program has handed over all it could.
  while (rig.engine->IsSpeaking(false)) {
    if (rig.device.FinishOldest()) {
      heard += rig.device.written[rig.device.played.back()].bytes.size() / 2;
    } else {
      rig.messages.Wait();
    }
  }
  EXPECT_LE(most_ahead.load(), kMostAhead);
  EXPECT_GT(most_ahead.load(), 0u);
  // Nothing of it was lost on the way.
  EXPECT_EQ(rig.Heard(), Padded(Sound(1, 2000 * ScriptedSynth::kPiece)));
  for (const FakeSoundDevice::Block& b : rig.device.written) EXPECT_LE(b.bytes.size() / 2, 22050u * kEngineBlockMs / 1000);
}

TEST(EspeakEngine, ASynthesisWaitingForRoomIsReleasedBySilenceCloseAndTheEnd) {
  enum class Way { kSilence, kClose, kDestroy };
  for (const Way way : {Way::kSilence, Way::kClose, Way::kDestroy}) {
    ScriptedSynth synth;
    synth.pieces = 2000;
    EspeakEngineRig rig(&synth);
    ASSERT_TRUE(rig.engine->Open(1, 0, 0));
    rig.engine->Speak("uma frase muito longa");
    // Nothing is heard or handed over: once a second of sound is made, the
    // synthesis waits for room with the next piece.
    const int full = static_cast<int>((22050 * kEngineAheadMs / 1000 + ScriptedSynth::kPiece - 1) / ScriptedSynth::kPiece);
    synth.WaitPiece(full);
    switch (way) {
      case Way::kSilence: rig.engine->Silence(); break;
      case Way::kClose: rig.engine->Close(); break;
      case Way::kDestroy: rig.engine.reset(); break;
    }
    synth.WaitFinished(1);
    EXPECT_EQ(synth.stopped(), 1) << static_cast<int>(way);
    EXPECT_EQ(synth.taken(), full) << static_cast<int>(way);
    if (way != Way::kSilence) continue;
    // Speaking goes on as before.
    synth.pieces = 3;
    rig.engine->Speak("depois");
    rig.HearAll();
    EXPECT_EQ(rig.Heard(), Padded(Sound(2, 3 * ScriptedSynth::kPiece)));
  }
}

}  // namespace
}  // namespace pavodin

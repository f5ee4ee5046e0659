// The espeak-ng voices and the engine speaking with them for real: sound
// reaches the program's sound device, and stops when told.

#include "engines/espeak/espeak_voice_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "engines/espeak/espeak_engine.h"
#include "testing/wave_message_loop.h"
#include "platform/sdl_sound_device.h"
#include "testing/disk_audio_capture.h"
#include "testing/engine_fixture.h"

namespace pavodin {
namespace {

int Peak(const std::vector<int16_t>& s) {
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

std::vector<int16_t> Synthesized(EspeakVoiceSynth* synth, const std::string& text) {
  std::vector<int16_t> out;
  EXPECT_TRUE(synth->Synthesize("pt-br", 0, 0, text, [&out](const int16_t* s, size_t n) {
    out.insert(out.end(), s, s + n);
    return true;
  }));
  return out;
}

TEST(OrderEspeakVoices, BrazilianFirstThenItsVariantsThenTheRestByLanguage) {
  const std::vector<EspeakVoiceEntry> voices = {{"gmw/en", "en"},      {"roa/pt", "pt"},
                                                {"roa/pt-BR", "pt-br"}, {"mb/mb-br1", "pt-br"},
                                                {"gmw/af", "af"},      {"roa/es", "es"}};
  const std::vector<std::string> variants = {"!v/m3", "!v/Alex", "!v/f1"};
  const std::vector<std::string> expected = {"pt-br",  "pt-br+Alex", "pt-br+f1", "pt-br+m3",
                                             "gmw/af", "gmw/en",     "roa/es",   "roa/pt"};
  EXPECT_EQ(OrderEspeakVoices(voices, variants), expected);
}

TEST(OrderEspeakVoices, WithoutBrazilianPortugueseTheVariantsAreLeftOut) {
  const std::vector<std::string> expected = {"gmw/en", "roa/pt"};
  EXPECT_EQ(OrderEspeakVoices({{"roa/pt", "pt"}, {"gmw/en", "en"}}, {"!v/m3"}), expected);
}

TEST(EspeakVoiceSynth, ListsTheInstalledVoicesBrazilianFirst) {
  EspeakVoiceSynth synth;
  const std::vector<std::string> names = synth.VoiceNames();
  ASSERT_GT(names.size(), 10u);
  EXPECT_EQ(names[0], "pt-br");
  EXPECT_EQ(names[1].rfind("pt-br+", 0), 0u) << names[1];
  EXPECT_NE(std::find(names.begin(), names.end(), "roa/pt"), names.end());
  for (const std::string& n : names) EXPECT_NE(n.rfind("mb/", 0), 0u) << n;
  // Every one of them speaks.
  for (const std::string& voice : {names[1], names.back()}) {
    size_t samples = 0;
    EXPECT_TRUE(synth.Synthesize(voice, 0, 0, "um", [&samples](const int16_t*, size_t n) {
      samples += n;
      return true;
    })) << voice;
    EXPECT_GT(samples, 1000u) << voice;
  }
  EXPECT_FALSE(synth.Synthesize("no-such-voice", 0, 0, "um", [](const int16_t*, size_t) { return true; }));
}

TEST(EspeakVoiceSynth, ASinkThatSaysStopEndsTheTextAtOnce) {
  EspeakVoiceSynth synth;
  const std::string text(2000, 'a');
  int calls = 0;
  EXPECT_TRUE(synth.Synthesize("pt-br", 0, 0, "Uma frase longa, " + text, [&calls](const int16_t*, size_t) {
    ++calls;
    return false;
  }));
  EXPECT_EQ(calls, 1);
}

TEST(EspeakVoiceSynth, RateChangesTheLength) {
  EspeakVoiceSynth synth;
  auto length = [&synth](int rate) {
    size_t samples = 0;
    synth.Synthesize("pt-br", rate, 0, "Bom dia, Maria, como vai a senhora?", [&samples](const int16_t*, size_t n) {
      samples += n;
      return true;
    });
    return samples;
  };
  EXPECT_GT(length(100), length(300) * 2);
}

TEST(EspeakEngineLive, VoiceNumbersOfTheInstalledVoices) {
  EspeakVoiceSynth synth;
  const std::vector<std::string> names = synth.VoiceNames();
  ASSERT_FALSE(names.empty());
  EspeakEngineRig rig(&synth);
  struct Case {
    int number;
    bool opens;
    std::string voice;
  };
  const Case cases[] = {{0, true, "pt-br"},
                        {1, true, "pt-br"},
                        {2, true, names[1]},
                        {static_cast<int>(names.size()), true, names.back()},
                        {static_cast<int>(names.size()) + 1, true, names.back()},
                        {100000, true, names.back()},
                        {-1, false, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(rig.engine->Open(c.number, 0, 0), c.opens) << c.number;
    EXPECT_EQ(rig.engine->voice(), c.voice) << c.number;
  }
}

TEST(EspeakEngineLive, APortugueseSentenceIsHeardAtTheSoundDevice) {
  EspeakVoiceSynth synth;
  EspeakEngineRig rig(&synth);
  ASSERT_TRUE(rig.engine->Open(1, 175, 0));
  EXPECT_FALSE(rig.engine->IsSpeaking(false));
  rig.engine->Speak("Bom dia, Jo\xe3o. Qual sua op\xe7\xe3o?");
  EXPECT_TRUE(rig.engine->IsSpeaking(false));
  rig.HearAll();
  EXPECT_FALSE(rig.engine->IsSpeaking(false));
  const std::vector<int16_t> heard = rig.Heard();
  // A second or more of clearly audible speech, at espeak-ng's rate.
  EXPECT_GT(heard.size(), 22050u);
  EXPECT_LT(heard.size(), 22050u * 8);
  EXPECT_GT(Peak(heard), 4000);
  ASSERT_FALSE(rig.device.written.empty());
  EXPECT_EQ(rig.device.written[0].format, (SoundFormat{22050, 16, 1}));
}

TEST(EspeakEngineLive, ALoneDigitIsReadAsItsNumber) {
  EspeakVoiceSynth synth;
  const std::vector<int16_t> sete = Synthesized(&synth, "sete");
  EspeakEngineRig rig(&synth);
  ASSERT_TRUE(rig.engine->Open(1, 0, 0));
  rig.engine->Speak("7");
  rig.HearAll();
  const std::vector<int16_t> heard = rig.Heard();
  EXPECT_GT(Peak(heard), 4000);
  // Blocks are at least 256 bytes long, so a few samples of silence may follow.
  EXPECT_NEAR(static_cast<double>(heard.size()), static_cast<double>(sete.size()), sete.size() * 0.03);
}

TEST(EspeakEngineLive, SilenceMidSentenceLeavesNothingOfItBehind) {
  EspeakVoiceSynth synth;
  const std::vector<int16_t> sim = Synthesized(&synth, "Sim.");
  EspeakEngineRig rig(&synth);
  ASSERT_TRUE(rig.engine->Open(1, 0, 0));
  std::string longer;
  for (int i = 0; i < 40; ++i) longer += "Esta frase continua por muito tempo, sem parar. ";
  rig.engine->Speak(longer);
  while (rig.device.written.empty()) {
    rig.engine->IsSpeaking(false);
    if (rig.device.written.empty()) rig.messages.Wait();
  }
  rig.device.FinishOldest();
  rig.engine->Silence();
  EXPECT_FALSE(rig.engine->IsSpeaking(false));
  EXPECT_TRUE(rig.device.queued.empty());
  const size_t heard_before = rig.Heard().size();

  rig.engine->Speak("Sim.");
  rig.HearAll();
  // "Sim." alone, give or take espeak-ng's state carried over from the cut
  // text (up to some 40 ms, varying with where the cut fell) and the padding
  // of the last block; the rest of the long text would be many seconds more.
  const size_t after = rig.Heard().size() - heard_before;
  EXPECT_GT(after, sim.size() * 9 / 10);
  EXPECT_LT(after, sim.size() + 22050 / 4);
}

// On SDL's device with its disk driver: the sound is written in real time,
// and the output is watched buffer by buffer.
TEST(EspeakEngineLive, SilenceStopsTheRealOutputWithinOneBuffer) {
  DiskAudioCapture capture("espeak_engine_live");
  EspeakVoiceSynth synth;
  QueueMessageSource messages;
  WaveMessageLoop loop(&messages);
  MemoryFileSystem files;
  SdlSoundDevice device(&messages);
  std::atomic<bool> silenced{false};
  std::atomic<long> loud_before{0}, loud_after{0};
  device.SetOutputObserver([&](const uint8_t* bytes, size_t length) {
    long loud = 0;
    for (size_t i = 0; i + 1 < length; i += 2) {
      const int v = static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8));
      if (std::abs(v) > 64) ++loud;
    }
    (silenced ? loud_after : loud_before) += loud;
  });
  WavePlayer player(&device, &files, &loop);
  loop.sleep_on_delay = false;
  EspeakEngine engine(&synth, &player, &loop);
  ASSERT_TRUE(engine.Open(1, 0, 0));
  engine.Speak("Esta frase longa continua por muito tempo, e ningu\xe9m a interrompe antes do fim.");
  // A fifth of a second of speech heard, then silence.
  while (loud_before < 22050 / 5) {
    ASSERT_TRUE(engine.IsSpeaking(false)) << "the sentence ended before it could be cut";
    messages.Wait();
  }
  // Whatever the device makes from the request on counts as heard after it.
  silenced = true;
  engine.Silence();
  EXPECT_FALSE(engine.IsSpeaking(false));
  // The output was reset and closed before Silence returned: at most the
  // buffer being made then came out (20 ms would be 441 samples).
  EXPECT_FALSE(player.device_open());
  EXPECT_LE(loud_after.load(), 441);
  engine.Close();
}

}  // namespace
}  // namespace pavodin

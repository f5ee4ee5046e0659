#include "engines/espeak/espeak_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace pavodin {
namespace {

int Peak(const std::vector<int16_t>& s) {
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

TEST(EspeakRendererTest, RendersBrazilianTextPhonemesAndWindows1252) {
  std::string error;
  auto renderer = EspeakRenderer::Create({}, &error);
  ASSERT_NE(renderer, nullptr) << error;
  EXPECT_EQ(renderer->sample_rate(), 22050);

  std::vector<int16_t> utf8, cp1252, phonemes;
  ASSERT_TRUE(renderer->RenderUtf8("ol\xC3\xA1, tudo bem?", &utf8, &error)) << error;
  ASSERT_TRUE(renderer->RenderCp1252("ol\xE1, tudo bem?", &cp1252, &error)) << error;
  ASSERT_TRUE(renderer->RenderPhonemes("o'la", &phonemes, &error)) << error;
  // Over half a second of clearly audible sound.
  EXPECT_GT(utf8.size(), 11025u);
  EXPECT_GT(Peak(utf8), 4000);
  // The same words: about the same length (espeak-ng carries a little state
  // from one call to the next, so samples are not identical).
  EXPECT_NEAR(static_cast<double>(cp1252.size()), static_cast<double>(utf8.size()),
              utf8.size() * 0.01);
  EXPECT_GT(phonemes.size(), 2205u);
  EXPECT_GT(Peak(phonemes), 4000);

  std::vector<int16_t> none = {1, 2};
  ASSERT_TRUE(renderer->RenderUtf8("", &none, &error));
  EXPECT_EQ(Peak(none), 0);
}

// What a render spoke, and a text's phonemes without sound, in espeak-ng's
// notation: the joining "e" alone is the verb, inside a number it is "i".
TEST(EspeakRendererTest, TellsThePhonemesItSpoke) {
  std::string error;
  auto renderer = EspeakRenderer::Create({}, &error);
  ASSERT_NE(renderer, nullptr) << error;
  EXPECT_EQ(renderer->last_phonemes(), "");
  std::vector<int16_t> samples;
  ASSERT_TRUE(renderer->RenderCp1252("e", &samples, &error)) << error;
  EXPECT_EQ(renderer->last_phonemes(), "'E");
  ASSERT_TRUE(renderer->RenderPhonemes("i", &samples, &error)) << error;
  EXPECT_EQ(renderer->last_phonemes(), "'i");
  ASSERT_TRUE(renderer->RenderCp1252("tr\xEAs, dois", &samples, &error)) << error;
  EXPECT_EQ(renderer->last_phonemes(), "tR'es d'oIs");

  std::string phonemes;
  ASSERT_TRUE(renderer->TranscribeCp1252("vinte e dois. tr\xEAs", &phonemes, &error)) << error;
  EXPECT_EQ(phonemes, "v'iNtSj i d'oIs tR'es");
}

TEST(EspeakRendererTest, RateAndVoiceSettingsApplyPerRenderer) {
  std::string error;
  EspeakVoiceSettings slow, fast;
  slow.rate = 100;
  fast.rate = 300;
  auto a = EspeakRenderer::Create(slow, &error);
  auto b = EspeakRenderer::Create(fast, &error);
  ASSERT_NE(a, nullptr) << error;
  ASSERT_NE(b, nullptr) << error;
  std::vector<int16_t> slow_samples, fast_samples;
  const char* text = "uma frase um pouco mais comprida para medir";
  ASSERT_TRUE(a->RenderUtf8(text, &slow_samples, &error));
  ASSERT_TRUE(b->RenderUtf8(text, &fast_samples, &error));
  EXPECT_GT(slow_samples.size(), fast_samples.size() * 2);

  EspeakVoiceSettings unknown;
  unknown.voice = "no-such-voice-xx";
  EXPECT_EQ(EspeakRenderer::Create(unknown, &error), nullptr);
  EXPECT_NE(error.find("no-such-voice-xx"), std::string::npos);
}

}  // namespace
}  // namespace pavodin

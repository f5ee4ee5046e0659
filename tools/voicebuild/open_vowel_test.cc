// The open and closed e and o of the built voice: words with an open
// stressed vowel are said with units whose vowel has a higher first formant
// than the words with the closed one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engines/diphone/diphone_database.h"
#include "engines/diphone/letter_to_sound.h"
#include "platform/file_system.h"
#include "build_paths.h"

namespace pavodin {
namespace {

constexpr double kRate = 11025.0;

// Linear prediction coefficients a[1..order] of one frame (Levinson-Durbin).
std::vector<double> Lpc(const std::vector<double>& x, int order) {
  std::vector<double> r(order + 1, 0.0);
  for (int k = 0; k <= order; ++k) {
    for (size_t n = static_cast<size_t>(k); n < x.size(); ++n) r[k] += x[n] * x[n - k];
  }
  std::vector<double> a(order + 1, 0.0);
  a[0] = 1.0;
  double err = r[0] > 0 ? r[0] : 1e-9;
  for (int i = 1; i <= order; ++i) {
    double acc = r[i];
    for (int j = 1; j < i; ++j) acc += a[j] * r[i - j];
    const double k = -acc / err;
    std::vector<double> prev = a;
    for (int j = 1; j < i; ++j) a[j] = prev[j] + k * prev[i - j];
    a[i] = k;
    err *= (1 - k * k);
  }
  return a;
}

// The first peak of the LPC envelope between 200 and 1100 Hz.
double FirstFormant(const std::vector<double>& a) {
  std::vector<double> envelope;
  for (double f = 200; f <= 1100; f += 5) {
    double re = 0, im = 0;
    for (size_t k = 0; k < a.size(); ++k) {
      const double w = 2 * std::numbers::pi * f * static_cast<double>(k) / kRate;
      re += a[k] * std::cos(w);
      im -= a[k] * std::sin(w);
    }
    envelope.push_back(1.0 / (re * re + im * im));
  }
  for (size_t i = 1; i + 1 < envelope.size(); ++i) {
    if (envelope[i] > envelope[i - 1] && envelope[i] >= envelope[i + 1]) return 200 + 5.0 * i;
  }
  return 200 + 5.0 * static_cast<double>(std::max_element(envelope.begin(), envelope.end()) - envelope.begin());
}

// The median first formant over 20 ms frames of the second half of a unit,
// where a consonant-vowel unit holds its vowel.
double VowelFirstFormant(const std::vector<uint8_t>& unit) {
  const size_t frame = static_cast<size_t>(kRate * 0.02);
  std::vector<double> f1s;
  for (size_t start = unit.size() / 2; start + frame <= unit.size(); start += frame / 2) {
    std::vector<double> x(frame);
    double prev = 0;
    for (size_t n = 0; n < frame; ++n) {
      const double s = static_cast<double>(unit[start + n]) - 128.0;
      const double hamming = 0.54 - 0.46 * std::cos(2 * std::numbers::pi * n / (frame - 1));
      x[n] = (s - 0.9 * prev) * hamming;
      prev = s;
    }
    f1s.push_back(FirstFormant(Lpc(x, 12)));
  }
  if (f1s.empty()) return 0;
  std::sort(f1s.begin(), f1s.end());
  return f1s[f1s.size() / 2];
}

// The unit of the stressed syllable: the token holding the stressed vowel,
// up to that vowel, as the synthesizer names it.
std::string StressedUnit(const std::string& phonetic) {
  std::string token;
  for (char c : phonetic) {
    if (c == '[' || c == ' ' || c == ']') {
      token.clear();
      continue;
    }
    if (c == '/') continue;
    token.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c);
    if (c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U' || c == '\xC9' || c == '\xD3') {
      return "$" + token;
    }
  }
  return "";
}

class OpenVowelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string dir = std::string(PAVODIN_BUILD_DATA_DIR) + "/som/difones/";
    if (!files_.FileExists(dir + "DIFONES3.IND")) GTEST_SKIP() << "the voice was not built";
    ASSERT_TRUE(lts_.LtsLoadRules(dir + "regras.rgr"));
    ASSERT_TRUE(lts_.LtsLoadExceptions(dir + "portug.exc"));
    ASSERT_TRUE(db_.Open(&files_, dir + "DIFONES3.IND", dir + "DIFONES3.DIF"));
  }

  std::vector<uint8_t> StressedVowelUnit(const char* word, std::string* name) {
    *name = StressedUnit(lts_.LtsTranscribe(word));
    UnitLocation where;
    if (name->empty() || !db_.FindUnit(*name, &where)) return {};
    std::vector<uint8_t> samples(where.length);
    samples.resize(db_.ReadSamples(where.offset, where.length, samples.data()));
    return samples;
  }

  DiskFileSystem files_;
  LetterToSound lts_{&files_};
  DiphoneDatabase db_;
};

TEST_F(OpenVowelTest, OpenStressedVowelHasHigherFirstFormant) {
  const struct {
    const char* open;
    const char* closed;
  } cases[] = {
      {"av\xF3", "av\xF4"},     // avó, avô
      {"caf\xE9", "voc\xEA"},   // café, você
      {"n\xF3s", "p\xF4r"},     // nós, pôr
      {"janela", "cabelo"},
      {"escola", "bolo"},
  };
  for (const auto& c : cases) {
    std::string open_name, closed_name;
    const std::vector<uint8_t> open = StressedVowelUnit(c.open, &open_name);
    const std::vector<uint8_t> closed = StressedVowelUnit(c.closed, &closed_name);
    ASSERT_FALSE(open.empty()) << c.open << ": no unit " << open_name;
    ASSERT_FALSE(closed.empty()) << c.closed << ": no unit " << closed_name;
    EXPECT_NE(open, closed) << open_name << " and " << closed_name << " sound the same";
    const double f1_open = VowelFirstFormant(open), f1_closed = VowelFirstFormant(closed);
    // The open vowels are well above the closed ones (about 550-650 Hz against
    // 350-450 Hz); 60 Hz keeps the measure's spread out of the verdict.
    EXPECT_GT(f1_open, f1_closed + 60) << open_name << " " << f1_open << " Hz, " << closed_name << " "
                                       << f1_closed << " Hz";
  }
}

}  // namespace
}  // namespace pavodin

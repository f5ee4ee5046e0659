// The signs of Windows-1252 through the diphone voice and the rules built
// with the program: what the rules make of a text with the sign, and how
// long it sounds against the same text without it. Quotes and apostrophes
// add nothing, the ellipsis and the dashes add a pause and no vowel, and the
// other signs sound as the words they stand for.

#include <gtest/gtest.h>

#include <string>

#include "build_paths.h"
#include "engines/diphone/diphone_observer.h"
#include "engines/diphone/diphone_synth.h"
#include "engines/diphone/letter_to_sound.h"
#include "platform/file_system.h"
#include "testing/recording_sound.h"

namespace pavodin {
namespace {

class SignSoundTest : public ::testing::Test {
 protected:
  SignSoundTest() : synth_({&files_, &rules_, &output_, &output_, nullptr, PAVODIN_BUILD_DATA_DIR, nullptr}) {
    synth_.SetBaseName("DIFONES3");
  }

  std::string Phonetic(std::string_view text) { return synth_.LtsTranscribe(text); }

  size_t Samples(std::string_view text) {
    output_.images.clear();
    synth_.DifSpeak(Phonetic(text), false);
    return output_.AllSamples().size();
  }

  DiskFileSystem files_;
  LetterToSound rules_{&files_};
  RecordingSound output_;
  DiphoneSynth synth_;
};

TEST_F(SignSoundTest, SignsAddNoVowelsAndSoundAsTheirWords) {
  ASSERT_EQ(synth_.DifInit(), 0) << "the voice built with the program";
  struct Case {
    const char* with;     // a text with the sign
    const char* before;   // the same text without it, in two parts
    const char* after;
    const char* piece;    // what the sign adds between them
    int pause;            // samples of silence it adds
  } cases[] = {
      {"\x93Ol\xE1\x94", "Ol\xE1", "", "", 0},
      {"\x91Ol\xE1\x92", "Ol\xE1", "", "", 0},
      {"\xABOl\xE1\xBB", "Ol\xE1", "", "", 0},
      {"\x84Ol\xE1\x93", "Ol\xE1", "", "", 0},
      {"\x8BOl\xE1\x9B", "Ol\xE1", "", "", 0},
      {"d\x92\xE1gua", "d\xE1gua", "", "", 0},
      {"ca\xADsa", "casa", "", "", 0},
      {"sim\xA0n\xE3o", "sim n\xE3o", "", "", 0},
      {"Stra\xDF" "e", "Strasse", "", "", 0},
      {"fim\x85", "fim", "", "[ /_.]", DiphoneSynth::kPausePeriod},
      {"sim \x96 n\xE3o", "sim", " n\xE3o", "[ /_,]", DiphoneSynth::kPauseComma},
      {"sim\x97n\xE3o", "sim", "n\xE3o", "[ /_,]", DiphoneSynth::kPauseComma},
      {"\xB0", "graus", "", "", 0},
      {"\x80", "euros", "", "", 0},
      {"\xA3", "libras", "", "", 0},
      {"\xA5", "ienes", "", "", 0},
      {"\xA2", "centavos", "", "", 0},
      {"\x95", "marcador", "", "", 0},
      {"\xA7", "par\xE1grafo", "", "", 0},
      {"\xBA", "ordinal masculino", "", "", 0},
      {"\xAA", "ordinal feminino", "", "", 0},
      {"\xBD", "um meio", "", "", 0},
      {"\xD7", "vezes", "", "", 0},
      {"\xF7", "dividido por", "", "", 0},
      {"\xA9", "copyright", "", "", 0},
      {"\xAE", "marca registrada", "", "", 0},
      {"\x99", "marca comercial", "", "", 0},
      {"\x89", "por mil", "", "", 0},
  };
  DiphoneCoverage coverage;
  synth_.SetObserver(&coverage);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.with);
    const std::string without = std::string(c.before) + c.after;
    EXPECT_EQ(Phonetic(c.with), Phonetic(c.before) + c.piece + Phonetic(c.after));
    const size_t with_sign = Samples(c.with);
    const size_t plain = Samples(without);
    ASSERT_GT(plain, 0u);
    if (c.pause == 0) {
      EXPECT_EQ(with_sign, plain);
    } else {
      // The pause, and at most the short gap the voice leaves after a word.
      EXPECT_GE(with_sign, plain + c.pause);
      EXPECT_LE(with_sign, plain + c.pause + DiphoneSynth::kSampleRate / 10);
    }
  }
  // No character went without its recording.
  EXPECT_TRUE(coverage.missing_letters.empty());
}

// Bytes the rules cannot say as letters are spelled from their recordings,
// which the build makes for every byte: nothing is noise or silence.
TEST_F(SignSoundTest, SpelledBytesSoundFromTheirRecordings) {
  ASSERT_EQ(synth_.DifInit(), 0) << "the voice built with the program";
  DiphoneCoverage coverage;
  synth_.SetObserver(&coverage);
  for (const char* text : {"\x01", "\x1B", "\xDF", "\xB0", "RJ"}) {
    SCOPED_TRACE(text);
    coverage = {};
    EXPECT_GT(Samples(text), static_cast<size_t>(DiphoneSynth::kSampleRate / 10));
    EXPECT_TRUE(coverage.missing_letters.empty());
    EXPECT_EQ(coverage.noise_bursts, 0);
  }
}

}  // namespace
}  // namespace pavodin

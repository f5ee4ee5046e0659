/*
 * Checks that the synthesizer asks its unit store for exactly the units a phonetic text needs.
 */
#include "engines/diphone_synth.h"

#include <gtest/gtest.h>

#include "testing/diphone_fixture.h"
#include "testing/fake_speech_output.h"

namespace pavodin {
namespace {

TEST(DiphoneSynthSeamTest, CollectingStoreRecordsTheUnitsAsked) {
  MemoryFileSystem files;
  RecordingPhoneticRules rules;
  FakeSpeechOutput output;
  DiphoneSynth synth({&files, &rules, &output, nullptr, "/d", nullptr});
  CollectingUnitStore store;
  synth.SetUnitStore(&store);
  synth.DifSpeak("[kA/za]", false);
  // The two pieces of "[kA/za]" make one unit name, asked once.
  EXPECT_EQ(store.asked, (std::map<std::string, int>{{"$KAZA", 1}}));
}

}  // namespace
}  // namespace pavodin

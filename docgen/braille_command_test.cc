// The braille command (B) on the real writer and layout, with the fake
// translator (its cells read back as the text in capitals).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "docgen/braille_transcriber.h"
#include "docgen/docx_word.h"
#include "docgen/generate_command.h"
#include "testing/docgen_fakes.h"

namespace pavodin {
namespace {

using ::testing::ElementsAreArray;

// Runs brailleCommand with the real DocxWord and transcriber, a fake translator and a recording UI
// and embosser. All of these write into one shared log.
class BrailleCommandTest : public ::testing::Test {
 protected:
  BrailleCommandTest() {
    files_.files["carta.txt"] = "<C>T\xEDtulo\n\n<AL>Um <IN>dois<FN>";
    // The writer and the job share one transcriber, so the document's text reaches the fake
    // translator.
    word_.set_printer(&transcriber_);
    job_.transcriber = &transcriber_;
  }

  // Each call clears the log and queues `keys` as the user's answers. This lets one test run the
  // command twice and check each run separately.
  std::vector<std::string> Braille(std::vector<int> keys = {}) {
    log_.clear();
    ui_.keys.assign(keys.begin(), keys.end());
    brailleCommand(env_, job_);
    // The tags' clicks are the feed's, seen in its own tests.
    std::erase(log_, "click");
    return log_;
  }

  // The UI and the embosser both append here, so their events can be checked in one order.
  std::vector<std::string> log_;
  MemoryFileSystem files_;
  DocxWord word_{&files_, "carta.txt", "Ana"};
  FakeBrailleTranslator translator_;
  BrailleTranscriber transcriber_{&translator_, {12, 4}};
  RecordingEmbosser embosser_{&log_};
  BrailleJob job_;
  PvVars vars_{"carta.txt", &word_};
  RecordingUi ui_{&log_};
  MapSettings settings_;
  GenerateEnv env_{&vars_, &ui_, &settings_, &files_, "/data", "/home/ana/.config/pavodin"};
};

// "Título" has no braille ASCII of its own in the fake: its í is "?".
constexpr char kCartaBrf[] = "   T?TULO\r\n\r\n  UM ^DOIS^\r\n           1\r\n";

// A run with no existing .brf asks nothing. It leaves the text file as it was and creates only the
// .brf, whose lines end in CRLF.
TEST_F(BrailleCommandTest, WritesTheBrfBesideTheTextAndSaysOk) {
  EXPECT_THAT(Braille(), ElementsAreArray<std::string>({"show(PVGERBRA,1)", "announce(PVOK)"}));
  EXPECT_EQ(files_.files["carta.brf"], kCartaBrf);
  EXPECT_EQ(files_.files["carta.txt"], "<C>T\xEDtulo\n\n<AL>Um <IN>dois<FN>");
  EXPECT_EQ(files_.files.size(), 2u);
}

// Unicode cells are three UTF-8 bytes each, so the T cell starts at byte 9. This format has no
// carriage returns.
TEST_F(BrailleCommandTest, UnicodeBrailleWhenTheConfigurationAsksForIt) {
  job_.format = BrailleFormat::kUnicode;
  Braille();
  const std::string& text = files_.files["carta.brf"];
  EXPECT_EQ(text.substr(0, 9), "\xE2\xA0\x80\xE2\xA0\x80\xE2\xA0\x80");  // three blank cells, then T
  EXPECT_EQ(text.substr(9, 3), "\xE2\xA0\x9E");
  EXPECT_EQ(text.find('\r'), std::string::npos);
}

// The translator's call count shows that refusing with 'N' (key 78) stops before any braille is
// built. Answering 'S' (key 83) replaces the file.
TEST_F(BrailleCommandTest, AnExistingBrfIsReplacedOnlyAfterYes) {
  files_.files["carta.brf"] = "old";
  EXPECT_THAT(Braille({'N'}),
              ElementsAreArray<std::string>({"show(PVREESCR,0)", "key(78)", "endLine", "show(PVDESIST,1)"}));
  EXPECT_EQ(files_.files["carta.brf"], "old");
  EXPECT_EQ(translator_.calls, 0);  // nothing built
  EXPECT_THAT(Braille({'S'}), ElementsAreArray<std::string>({"show(PVREESCR,0)", "key(83)", "endLine",
                                                             "show(PVGERBRA,1)", "announce(PVOK)"}));
  EXPECT_EQ(files_.files["carta.brf"], kCartaBrf);
}

TEST_F(BrailleCommandTest, FailuresAreReportedAndNeverAsOk) {
  files_.files["carta.brf"] = "old";
  translator_.succeeds = false;
  // A translation failure reports an error and leaves the old .brf untouched.
  EXPECT_EQ(Braille({13}).back(), "show(PVERRGRA,1)");
  EXPECT_EQ(files_.files["carta.brf"], "old");

  translator_.succeeds = true;
  files_.files.erase("carta.brf");
  // A directory at the .brf's path makes saving fail.
  files_.directories.insert("carta.brf");
  EXPECT_THAT(Braille(), ElementsAreArray<std::string>({"show(PVERRGRA,1)"}));

  vars_.inputFileName = "nada.txt";
  // A missing input file gives its own error, and nothing else is shown.
  EXPECT_THAT(Braille(), ElementsAreArray<std::string>({"show(PVERRCAR,1)"}));
}

// The embosser receives the BRF text even when the file is saved as Unicode. It is sent only after
// the file is written.
TEST_F(BrailleCommandTest, TheEmbosserGetsTheBrfAfterTheFileIsSaved) {
  job_.embosser = &embosser_;
  job_.format = BrailleFormat::kUnicode;  // the file's format; the embosser always takes BRF
  EXPECT_THAT(Braille(), ElementsAreArray<std::string>({"show(PVGERBRA,1)", "show(PVIMPARQ,1)",
                                                        "emboss(\"carta.txt\")", "announce(PVOK)"}));
  ASSERT_EQ(embosser_.jobs.size(), 1u);
  EXPECT_EQ(embosser_.jobs[0], kCartaBrf);

  embosser_.succeeds = false;
  files_.files.erase("carta.brf");
  EXPECT_THAT(Braille(), ElementsAreArray<std::string>({"show(PVGERBRA,1)", "show(PVIMPARQ,1)",
                                                        "emboss(\"carta.txt\") failed", "show(PVERRIMP,1)"}));
  // An embosser failure shows an error in place of the OK announcement, but the saved file stays.
  EXPECT_EQ(files_.files.count("carta.brf"), 1u);  // the file is kept
}

}  // namespace
}  // namespace pavodin

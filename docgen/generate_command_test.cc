#include "docgen/generate_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "testing/docgen_fakes.h"
#include "docgen/docx_check.h"
#include "docgen/docx_word.h"

namespace pavodin {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

class GenerateCommandTest : public ::testing::Test {
 protected:
  GenerateCommandTest() {
    // The commands reach the word processor only through vars, so this pointer must be set before
    // any command runs.
    vars_.wordApplication = &word_;
    env_.vars = &vars_;
    env_.ui = &ui_;
    env_.settings = &settings_;
    env_.files = &files_;
    // user_dir stays empty, so no per-user copy is looked for and the initial formatting is read
    // from /data/fenditra.ini, the file the empty-input test writes.
    env_.data_dir = "/data";
  }

  // An empty key list leaves the UI with nothing to read, which it logs as key(-1) and the command
  // takes as giving up.
  std::vector<std::string> Generate(const std::string& input, std::vector<int> keys = {}) {
    log_.clear();
    vars_.inputFileName = input;
    ui_.keys.assign(keys.begin(), keys.end());
    generateCommand(env_);
    return log_;
  }

  // Declared first so that it is constructed before word_ and ui_, which record into it from their
  // first call.
  std::vector<std::string> log_;
  RecordingWord word_{&log_};
  RecordingUi ui_{&log_};
  MapSettings settings_;
  MemoryFileSystem files_;
  PvVars vars_;
  GenerateEnv env_;
};

// A successful build of carta.txt: the text is typed as UTF-8 and saved under the document name
// without its extension, and OK is announced only after Word has closed the document and quit.
const std::vector<std::string> kBuildAndSaveCarta = {
    "show(PVEXPDOC,1)", "startWord",     "typeText(\"Ol\xC3\xA1\")", "saveDocument(\"carta\")",
    "closeDocument",    "quitWord",      "announce(PVOK)"};

TEST_F(GenerateCommandTest, BuildsSavesAndSpeaksOk) {
  // The same word as in kBuildAndSaveCarta, stored in Windows-1252, so loading must decode it
  // before typing.
  files_.files["carta.txt"] = "Ol\xE1";  // Windows-1252
  EXPECT_THAT(Generate("carta.txt"), ElementsAreArray(kBuildAndSaveCarta));
  EXPECT_EQ(files_.files["carta.txt"], "Ol\xE1");  // the input is never written
}

TEST_F(GenerateCommandTest, AnUnreadableInputIsReportedBeforeWordStarts) {
  // An empty name and a missing file both fail loadInputFile, and the error comes before the
  // exporting message, so nothing else is logged.
  EXPECT_THAT(Generate(""), ElementsAreArray<std::string>({"show(PVERRCAR,1)"}));
  EXPECT_THAT(Generate("nada.txt"), ElementsAreArray<std::string>({"show(PVERRCAR,1)"}));
}

TEST_F(GenerateCommandTest, AsksBeforeOverwritingAnyExistingCandidate) {
  files_.files["carta.txt"] = "Ol\xC3\xA1";
  const std::vector<std::string> asked = {"show(PVREESCR,0)", "key(83)", "endLine"};
  std::vector<std::string> expected = asked;
  expected.insert(expected.end(), kBuildAndSaveCarta.begin(), kBuildAndSaveCarta.end());
  // Each candidate is created alone and removed afterwards, so each one on its own must raise the
  // question; the answer 'S' is logged as key(83) and the build then runs as if nothing existed.
  for (const char* existing : {"carta.docx", "carta.doc", "carta"}) {
    files_.files[existing] = "old";
    EXPECT_THAT(Generate("carta.txt", {'S'}), ElementsAreArray(expected)) << existing;
    files_.files.erase(existing);
  }
}

// Answers tried here: 'N', Escape (27) and exhausted input give up with nothing built; 'X' and 0
// ask again; Enter (13) goes on to build.
TEST_F(GenerateCommandTest, TheOverwriteAnswerDecides) {
  files_.files["carta.txt"] = "Ol\xC3\xA1";
  files_.files["carta.docx"] = "old";
  const std::vector<std::string> gave_up_after_n = {"show(PVREESCR,0)", "key(78)", "endLine",
                                                    "show(PVDESIST,1)"};
  EXPECT_THAT(Generate("carta.txt", {'N'}), ElementsAreArray(gave_up_after_n));
  EXPECT_THAT(Generate("carta.txt", {27}),
              ElementsAreArray<std::string>(
                  {"show(PVREESCR,0)", "key(27)", "endLine", "show(PVDESIST,1)"}));
  // Input that ends counts as giving up, rather than asking forever.
  EXPECT_THAT(Generate("carta.txt", {}),
              ElementsAreArray<std::string>(
                  {"show(PVREESCR,0)", "key(-1)", "endLine", "show(PVDESIST,1)"}));
  // Other keys repeat the question; Enter goes on.
  std::vector<std::string> expected = {"show(PVREESCR,0)", "key(88)", "endLine",
                                       "show(PVREESCR,0)", "key(0)",  "endLine",
                                       "show(PVREESCR,0)", "key(13)", "endLine"};
  expected.insert(expected.end(), kBuildAndSaveCarta.begin(), kBuildAndSaveCarta.end());
  EXPECT_THAT(Generate("carta.txt", {'X', 0, 13}), ElementsAreArray(expected));
  // RecordingWord writes nothing, so only the end-to-end test can show the old document being
  // replaced.
  EXPECT_EQ(files_.files["carta.docx"], "old");  // the recording fake saves nothing
}

// "md" is dropped like any extension, and since notas.docx does not exist the queued 'S' is never
// read.
TEST_F(GenerateCommandTest, ATwoLetterExtensionIsReplacedLikeAnyOther) {
  files_.files["notas.md"] = "x";
  EXPECT_THAT(Generate("notas.md", {'S'}),
              ElementsAreArray<std::string>({"show(PVEXPDOC,1)", "startWord", "typeText(\"x\")",
                                             "saveDocument(\"notas\")", "closeDocument",
                                             "quitWord", "announce(PVOK)"}));
}

// A failed start stops at once with the word error, with no close or quit. A failed save still
// closes the document and quits Word before the save error, and OK is never announced.
TEST_F(GenerateCommandTest, FailuresAreReportedAndNeverAsOk) {
  files_.files["carta.txt"] = "";
  word_.start_succeeds = false;
  EXPECT_THAT(Generate("carta.txt"),
              ElementsAreArray<std::string>({"show(PVEXPDOC,1)", "startWord failed",
                                             "show(PVERRWOR,1)"}));
  word_.start_succeeds = true;
  word_.save_succeeds = false;
  EXPECT_THAT(Generate("carta.txt"),
              ElementsAreArray<std::string>({"show(PVEXPDOC,1)", "startWord",
                                             "saveDocument(\"carta\")", "closeDocument",
                                             "quitWord", "show(PVERRGRA,1)"}));
}

// Nothing is typed for an empty text, so every call between startWord and saveDocument comes from
// the initial-formatting file alone.
TEST_F(GenerateCommandTest, AnEmptyInputGivesADocumentWithTheInitialFormattingOnly) {
  files_.files["carta.txt"] = "";
  files_.files["/data/fenditra.ini"] = "<SF=12>";
  EXPECT_THAT(Generate("carta.txt"),
              ElementsAreArray<std::string>({"show(PVEXPDOC,1)", "startWord", "setFontSize(12)",
                                             "click", "saveDocument(\"carta\")", "closeDocument",
                                             "quitWord", "announce(PVOK)"}));
}

// With no PDF setting, printing saves nothing, so the existing carta.docx raises no question.
TEST_F(GenerateCommandTest, PrintBuildsAndPrintsWithoutAsking) {
  files_.files["carta.txt"] = "x";
  files_.files["carta.docx"] = "old";
  vars_.inputFileName = "carta.txt";
  printCommand(env_);
  EXPECT_THAT(log_, ElementsAreArray<std::string>(
                        {"show(PVEXPDOC,1)", "startWord", "typeText(\"x\")", "show(PVIMPARQ,1)",
                         "printDocument", "closeDocument", "quitWord", "announce(PVOK)"}));
  log_.clear();
  // A refused print is reported as a print error only after the document is closed and Word has
  // quit.
  word_.print_succeeds = false;
  printCommand(env_);
  EXPECT_THAT(log_, ElementsAreArray<std::string>(
                        {"show(PVEXPDOC,1)", "startWord", "typeText(\"x\")", "show(PVIMPARQ,1)",
                         "printDocument", "closeDocument", "quitWord", "show(PVERRIMP,1)"}));
}

// Printing into a PDF beside the text writes a file, so an existing one is
// replaced only when the user says so, as G does for its document.
TEST_F(GenerateCommandTest, PrintToAPdfAsksBeforeReplacingOne) {
  settings_.values["PAVODIN/SALVARPDF"] = "Sim";
  files_.files["carta.txt"] = "x";
  files_.files["carta.pdf"] = "old";
  vars_.inputFileName = "carta.txt";
  // 'X' repeats the question and 'N' then gives up before anything is built.
  ui_.keys = {'X', 'N'};
  printCommand(env_);
  EXPECT_THAT(log_, ElementsAreArray<std::string>({"show(PVREESCR,0)", "key(88)", "endLine",
                                                   "show(PVREESCR,0)", "key(78)", "endLine",
                                                   "show(PVDESIST,1)"}));
  log_.clear();
  ui_.keys = {'S'};
  printCommand(env_);
  EXPECT_THAT(log_, ElementsAreArray<std::string>(
                        {"show(PVREESCR,0)", "key(83)", "endLine", "show(PVEXPDOC,1)", "startWord",
                         "typeText(\"x\")", "show(PVIMPARQ,1)", "printDocument", "closeDocument",
                         "quitWord", "announce(PVOK)"}));
  // Printing on paper asks nothing, whatever files lie beside the text.
  log_.clear();
  // Only the first entry is checked: the build starts at once, with no question about carta.pdf.
  settings_.values["PAVODIN/SALVARPDF"] = "N";
  printCommand(env_);
  EXPECT_EQ(log_.front(), "show(PVEXPDOC,1)");
}

// The real writer hands the document it built to its printer.
TEST(PrintEndToEndTest, TheBuiltDocumentGoesToThePrinter) {
  MemoryFileSystem files;
  files.files["carta.txt"] = "<C>T\xEDtulo\n\nTexto";
  DocxWord word(&files, "carta.txt", "Ana");
  RecordingPrinter printer;
  word.set_printer(&printer);
  PvVars vars{"carta.txt", &word};
  RecordingUi ui;
  MapSettings settings;
  GenerateEnv env{&vars, &ui, &settings, &files, "/data", "/home/ana/.config/pavodin"};
  printCommand(env);
  EXPECT_EQ(ui.log().back(), "announce(PVOK)");
  EXPECT_THAT(printer.log(), ElementsAreArray<std::string>({"print(\"carta.txt\")"}));
  ASSERT_EQ(printer.texts.size(), 1u);
  // The leading tag does not reach the printed text, and each line, the blank one too, ends in \r.
  EXPECT_EQ(printer.texts[0], "T\xC3\xADtulo\r\rTexto\r");
  // Only carta.txt is in the file system, so printing wrote no file.
  EXPECT_EQ(files.files.size(), 1u);  // nothing written beside the text

  printer.succeeds = false;
  printCommand(env);
  EXPECT_EQ(ui.log().back(), "show(PVERRIMP,1)");
}

// With no printer set, printing must fail rather than announce OK.
TEST(PrintEndToEndTest, WithoutAPrinterNothingIsReportedAsPrinted) {
  MemoryFileSystem files;
  files.files["carta.txt"] = "x";
  DocxWord word(&files, "carta.txt", "Ana");
  PvVars vars{"carta.txt", &word};
  RecordingUi ui;
  MapSettings settings;
  GenerateEnv env{&vars, &ui, &settings, &files, "/data", "/home/ana/.config/pavodin"};
  printCommand(env);
  EXPECT_EQ(ui.log().back(), "show(PVERRIMP,1)");
  std::string err;
  // The command has already closed the document, so a second print fails and must explain why in
  // err.
  EXPECT_FALSE(word.printDocument(&err));  // closed: nothing to print
  EXPECT_FALSE(err.empty());
}

// Folders are dropped. The second and third cases are one name in Windows-1252 and in UTF-8, and
// both give the same UTF-8 bytes.
TEST(DocumentTitleTest, IsTheFileNameAsUtf8) {
  EXPECT_EQ(DocumentTitle("/home/ana/carta.txt"), "carta.txt");
  EXPECT_EQ(DocumentTitle("a\xE7\xE3o.txt"), "a\xC3\xA7\xC3\xA3o.txt");
  EXPECT_EQ(DocumentTitle("a\xC3\xA7\xC3\xA3o.txt"), "a\xC3\xA7\xC3\xA3o.txt");
  EXPECT_EQ(DocumentTitle(""), "");
}

TEST(DocumentNameTest, ReplacesTheExtensionWhateverItsLengthAndNeverNamesTheText) {
  struct {
    const char* input;
    const char* extension;
    const char* name;
  } cases[] = {
      {"carta.txt", ".docx", "carta"},
      {"dir/carta.txt", ".docx", "dir/carta"},
      {"notas.md", ".docx", "notas"},
      {"ab.md", ".pdf", "ab"},
      {"notas", ".docx", "notas"},          // no extension: the document is notas.docx
      {"dir.v2/notas", ".docx", "dir.v2/notas"},  // a full stop in a folder is no extension
      {".txt", ".docx", ".txt"},            // nor one that begins the name
      {"dir/.notas", ".pdf", "dir/.notas"},
      {"a.txt", ".docx", "a"},
      {"a.b.doc", ".docx", "a.b"},
      {"carta.docx", ".docx", "carta.docx"},  // carta.docx.docx, never the text itself
      {"carta.docx", ".pdf", "carta"},
      {"carta.pdf", ".pdf", "carta.pdf"},
      {"carta.html", ".docx", "carta"},
      {"", ".docx", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DocumentName(c.input, c.extension), c.name) << c.input;
  EXPECT_EQ(DocumentFile("ab.md", ".pdf"), "ab.pdf");
  // A name kept whole because it already ends in the document's extension gets the extension
  // again, so the document never overwrites the text.
  EXPECT_EQ(DocumentFile("carta.pdf", ".pdf"), "carta.pdf.pdf");
}

// The question is about the document: a text without a three-letter
// extension is not a document in the way.
TEST_F(GenerateCommandTest, ATextWithoutAThreeLetterExtensionIsNotAskedAbout) {
  const struct {
    const char* input;
    const char* saved;
  } cases[] = {{"notas", "saveDocument(\"notas\")"},
               {"ab.md", "saveDocument(\"ab\")"},
               {"carta.docx", "saveDocument(\"carta.docx\")"},
               {"dir.v2/notas", "saveDocument(\"dir.v2/notas\")"}};
  for (const auto& c : cases) {
    files_.files[c.input] = "x";
    const std::vector<std::string> log = Generate(c.input);
    EXPECT_EQ(log.front(), "show(PVEXPDOC,1)") << c.input;
    EXPECT_THAT(log, ::testing::Contains(c.saved)) << c.input;
    // The input itself is never replaced, not even carta.docx, whose document is carta.docx.docx.
    EXPECT_EQ(files_.files[c.input], "x");
  }
  // The document of ab.md existing is still asked about.
  files_.files["ab.docx"] = "old";
  // ab.docx is the document of ab.md, so its existing copy does raise the question.
  EXPECT_EQ(Generate("ab.md", {'N'}).front(), "show(PVREESCR,0)");
}

// Folders, devices, FIFOs and sockets are never replaced by a document, and
// the user hears why before anything is built.
TEST_F(GenerateCommandTest, ANameTakenByAnythingButAFileIsASaveErrorBeforeBuilding) {
  files_.files["carta.txt"] = "x";
  files_.special.insert("carta.docx");
  // The error comes before the question, so the queued 'S' is never read and nothing is built.
  EXPECT_THAT(Generate("carta.txt", {'S'}), ElementsAreArray<std::string>({"show(PVERRGRA,1)"}));
  files_.special.clear();
  files_.directories.insert("carta.docx");
  EXPECT_THAT(Generate("carta.txt", {'S'}), ElementsAreArray<std::string>({"show(PVERRGRA,1)"}));

  // With the PDF setting on, a special file at carta.pdf is a print error, and carta.txt stays the
  // only file.
  settings_.values["PAVODIN/SALVARPDF"] = "S";
  files_.special.insert("carta.pdf");
  log_.clear();
  ui_.keys = {'S'};
  printCommand(env_);
  EXPECT_THAT(log_, ElementsAreArray<std::string>({"show(PVERRIMP,1)"}));
  EXPECT_EQ(files_.files.size(), 1u);
}

// The overwrite question on the real writer: "N" leaves the old document as
// it was, "S" replaces it with the new one.
TEST(GenerateEndToEndTest, AnExistingDocumentIsReplacedOnlyWhenConfirmed) {
  MemoryFileSystem files;
  files.files["carta.txt"] = "<IN>Ol\xE1";
  files.files["carta.docx"] = "old";
  DocxWord word(&files, "carta.txt", "Ana");
  PvVars vars{"carta.txt", &word};
  RecordingUi ui;
  MapSettings settings;
  GenerateEnv env{&vars, &ui, &settings, &files, "/data", "/home/ana/.config/pavodin"};
  ui.keys = {'N'};
  generateCommand(env);
  EXPECT_EQ(files.files["carta.docx"], "old");
  EXPECT_EQ(ui.log().back(), "show(PVDESIST,1)");
  ui.keys = {'S'};
  generateCommand(env);
  EXPECT_EQ(ui.log().back(), "announce(PVOK)");
  std::string xml, err;
  ASSERT_TRUE(ReadZipEntry(files.files["carta.docx"], "word/document.xml", &xml, &err)) << err;
  EXPECT_THAT(xml, HasSubstr("<w:b/><w:bCs/></w:rPr><w:t>Ol\xC3\xA1</w:t>"));
  EXPECT_EQ(files.files["carta.txt"], "<IN>Ol\xE1");
}

// The whole command on the real writer: the characters of the file, in either
// encoding, are the characters of the document.
TEST(GenerateEndToEndTest, KeepsTheCharactersOfTheFile) {
  struct {
    const char* bytes;
    const char* text;
  } cases[] = {
      {"a\xE7\xE3o \x93x\x94 \x80", "a\xC3\xA7\xC3\xA3o \xE2\x80\x9Cx\xE2\x80\x9D \xE2\x82\xAC"},
      {"a\xC3\xA7\xC3\xA3o \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80",
       "a\xC3\xA7\xC3\xA3o \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80"},
      {"\xEF\xBB\xBFsem BOM", "sem BOM"},
  };
  for (const auto& c : cases) {
    // A fresh file system for each case: a carta.docx left by an earlier case would raise the
    // question, and with no keys the command would give up.
    MemoryFileSystem files;
    files.files["carta.txt"] = c.bytes;
    DocxWord word(&files, "carta.txt", "Ana");
    PvVars vars{"carta.txt", &word};
    RecordingUi ui;
    MapSettings settings;
    GenerateEnv env{&vars, &ui, &settings, &files, "/data", "/home/ana/.config/pavodin"};
    generateCommand(env);
    EXPECT_EQ(ui.log().back(), "announce(PVOK)");
    std::string xml, err;
    ASSERT_TRUE(ReadZipEntry(files.files["carta.docx"], "word/document.xml", &xml, &err)) << err;
    EXPECT_THAT(xml, HasSubstr(std::string(">") + c.text + "</w:t>")) << c.bytes;
  }
}

}  // namespace
}  // namespace pavodin

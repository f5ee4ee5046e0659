/*
 * Tests the N command against a fake disk, configuration and a launcher that only records calls:
 * which editor and arguments are chosen, that the user's copy is made once from the shipped file
 * and then left alone, that a file which cannot be made stops the command before any launch, and
 * what is shown and spoken afterwards.
 */
#include "app/initial_formatting_editor.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "testing/program_harness.h"

namespace pavodin {
namespace {

// Where the user's copy of the initial-formatting file lands with this harness's user directory;
// several tests expect it as the launch parameter.
constexpr char kUserCopy[] = "/home/ana/.config/pavodin/fenditra.ini";
// The shipped file's contents, put in /data by the fixture; a fresh copy must match it byte for
// byte.
constexpr char kShippedText[] = "<fonte Arial><tamanho 12>\r\n";

TEST(UserEditorCommand, TerminalsTakeVisualThenEditorAndWindowsTheDesktop) {
  struct Case {
    bool has_window;
    const char* visual;
    const char* editor;
    std::vector<std::string> want;
  } cases[] = {
      {false, "emacs -nw", "nano", {"emacs", "-nw"}},
      {false, nullptr, "nano -w", {"nano", "-w"}},
      {false, "", "'/opt/my ed/ed'", {"/opt/my ed/ed"}},
      {false, "  ", nullptr, {"vi"}},
      {false, nullptr, nullptr, {"vi"}},
      {true, "emacs", "nano", {}},
  };
  // Null variables print as - so a failing case names its inputs; the "  " case shows that blanks
  // alone count as unset.
  for (const Case& c : cases)
    EXPECT_EQ(UserEditorCommand(c.has_window, c.visual, c.editor), c.want)
        << (c.visual ? c.visual : "-") << " / " << (c.editor ? c.editor : "-");
}

// The disk of a user whose folders under `locked` cannot be written.
class LockedFolders : public FileSystem {
 public:
  // Wraps a disk and refuses every write and folder creation whose path starts with `locked`,
  // passing reads through.
  LockedFolders(FileSystem* base, std::string locked) : base_(base), locked_(std::move(locked)) {}
  bool ReadFile(const std::string& path, std::string* contents, std::string* err) override {
    return base_->ReadFile(path, contents, err);
  }
  bool FileExists(const std::string& path) override { return base_->FileExists(path); }
  FileKind KindOf(const std::string& path) override { return base_->KindOf(path); }
  bool SameFile(const std::string& a, const std::string& b) override { return base_->SameFile(a, b); }
  bool DirectoryExists(const std::string& path) override { return base_->DirectoryExists(path); }
  std::vector<std::string> ListDirectory(const std::string& path) override { return base_->ListDirectory(path); }
  std::unique_ptr<FileWriter> OpenWriter(const std::string& path, std::string* err) override {
    return Refused(path, err) ? nullptr : base_->OpenWriter(path, err);
  }
  bool MakeDirectories(const std::string& path, std::string* err) override {
    return Refused(path, err) ? false : base_->MakeDirectories(path, err);
  }

 private:
  bool Refused(const std::string& path, std::string* err) {
    // rfind at 0 is a prefix test: with locked "/srv", "/srv/fmt/a.ini" is refused, "/formatos/x"
    // is not.
    if (path.rfind(locked_, 0) != 0) return false;
    if (err) *err = "cannot create " + path + ": Permission denied";
    return true;
  }
  FileSystem* base_;
  std::string locked_;
};

class EditorTest : public ::testing::Test {
 protected:
  EditorTest() {
    h.speech->InitSpeech(0, "/prompts");
    h.files.files["/data/fenditra.ini"] = kShippedText;
    // Pauses are recorded instead of slept, so a test can tell whether the command waited.
    h.clock.on_sleep = [this](int ms) { slept.push_back(ms); };
  }

  void Configure(const std::string& keldam) {
    h.files.files["/cfg/KELDAM.INI"] =
        "[PAVODIN]\nDIRPAVODIN=/prompts\n[TRADUTOR]\nDIRLETRAS=/letras\n" + keldam;
  }

  // A new editor for each call, on the fixture's disk unless another is given; user_editor
  // defaults to vi as for a terminal user.
  void Edit(std::vector<std::string> user_editor = {"vi"}, FileSystem* files = nullptr) {
    InitialFormattingEditor editor({&launch, &h.config, files ? files : &h.files, h.catalogue.get(),
                                    std::move(user_editor), h.out.get()});
    editor.editInitialFormattingCommand();
  }

  ProgramHarness h;
  RecordingProgramLauncher launcher;
  ProgramLaunch launch{{h.console.get(), h.speech.get(), &h.config, &launcher}};
  std::vector<int> slept;
};

TEST_F(EditorTest, TheEditorGetsTheFileThenOkShowsOnTheStatusRow) {
  // The quoted Windows path comes out mapped into /data and quoted again, with -n kept ahead of
  // the user's copy.
  Configure("[KELDAM]\nEDITOR=\"c:\\tarmil\\editor.exe\" -n\nTEMPOESPERAPROGVOLTAR=0\n");
  launcher.waits_for_end = true;
  h.console->MoveCursor(1, 5);
  Edit();
  ASSERT_EQ(launcher.calls.size(), 1u);
  EXPECT_EQ(launcher.calls[0],
            (RecordingProgramLauncher::Call{"\"/data/editor.exe\"", "", std::string("-n ") + kUserCopy, 1}));
  EXPECT_TRUE(slept.empty()) << "a pause of 0 is no pause";
  // PVOK is right-aligned on row 25: 77 blanks and "Ok" fill the row's 79 columns.
  EXPECT_EQ(h.Row(25), std::string(77, ' ') + "Ok");
  EXPECT_EQ(h.console->ScreenAttrAt(78, 25) >> 4, 4);
  // The cursor put at column 1, row 5 before the command is back there after the status message.
  EXPECT_EQ(h.console->CursorRow(), 5);
  EXPECT_EQ(h.console->CursorColumn(), 1);
  EXPECT_NE(h.said.back().find("Ok"), std::string::npos) << h.said.back();
}

TEST_F(EditorTest, AFailedLaunchReturnsWithoutAWord) {
  Configure("[KELDAM]\nEDITOR=/nao/existe\n");
  // A launch result of kLaunchFileNotFound is one the command takes as a failed start, so no wait
  // and no PVOK follow.
  launcher.result = kLaunchFileNotFound;
  const size_t said_before = h.said.size();
  Edit();
  EXPECT_EQ(launcher.calls.size(), 1u);
  EXPECT_TRUE(slept.empty()) << "waited for a program that never started";
  EXPECT_EQ(h.Row(25), "");
  EXPECT_EQ(h.said.size(), said_before);
}

TEST_F(EditorTest, TheFirstEditMakesTheUsersCopyAndLeavesTheInstalledFileAlone) {
  Configure("[KELDAM]\nEDITOR=/usr/bin/ed\n");
  launcher.waits_for_end = true;
  Edit();
  // Both files hold the shipped text: the copy was made from /data and the source was not touched.
  EXPECT_EQ(h.files.files.at(kUserCopy), kShippedText);
  EXPECT_EQ(h.files.files.at("/data/fenditra.ini"), kShippedText);
  EXPECT_EQ(launcher.calls.at(0).parameters, kUserCopy);

  // The copy is the user's from now on: a second edit keeps what it holds.
  h.files.files[kUserCopy] = "<tamanho 14>";
  Edit();
  EXPECT_EQ(h.files.files.at(kUserCopy), "<tamanho 14>");
  EXPECT_EQ(launcher.calls.at(1).parameters, kUserCopy);
}

// A copy that cannot be made is said, and no editor is started on a name
// that holds no file (a FIFO there would hang it, a folder would be opened).
TEST_F(EditorTest, AUsersCopyThatCannotBeMadeIsASaveErrorAndNoEditorStarts) {
  Configure("[KELDAM]\nEDITOR=/usr/bin/ed\n");
  // The name is taken by something other than a regular file, so the copy can never be written
  // there.
  h.files.special.insert(kUserCopy);
  Edit();
  EXPECT_TRUE(launcher.calls.empty());
  EXPECT_EQ(h.files.files.count(kUserCopy), 0u);
  EXPECT_NE(h.Screen().find("Erro ao gravar o arquivo"), std::string::npos) << h.Screen();
  EXPECT_TRUE(std::any_of(h.said.begin(), h.said.end(),
                          [](const std::string& s) { return s.find("Erro ao gravar") != std::string::npos; }));
}

TEST_F(EditorTest, AConfiguredFileIsEditedWhereItIsEvenWhenMissing) {
  Configure("[PAVODIN]\nARQFENDITRA=d:\\formatos\\meu formato.ini\n[KELDAM]\nEDITOR=/usr/bin/ed\n");
  Edit();
  // d:\formatos\meu formato.ini maps to /formatos and is shell-quoted for its blank; no user copy
  // is made beside it.
  EXPECT_EQ(launcher.calls.at(0).parameters, "'/formatos/meu formato.ini'");
  EXPECT_FALSE(h.files.files.count(kUserCopy));
}

TEST_F(EditorTest, WithoutAnEditorConfiguredTheSuitesOwnOrTheUsersIsStarted) {
  struct Case {
    const char* name;
    bool suite_editor_installed;
    std::vector<std::string> user_editor;
    RecordingProgramLauncher::Call want;
  } cases[] = {
      {"the suite's editor", true, {"nano"}, {"/data/redamo.exe", "", kUserCopy, 1}},
      {"the terminal user's", false, {"emacs", "-nw", "+1"}, {"\"emacs\"", "", std::string("-nw +1 ") + kUserCopy, 1}},
      {"the desktop's opener", false, {}, {std::string("\"") + kUserCopy + "\"", "", "", 1}},
  };
  for (const Case& c : cases) {
    Configure("[KELDAM]\nEDITOR=\n");
    // The suite's editor counts as installed only when its mapped path, /data/redamo.exe, exists
    // on the disk.
    if (c.suite_editor_installed) h.files.files["/data/redamo.exe"] = "ELF";
    else h.files.files.erase("/data/redamo.exe");
    launcher.calls.clear();
    // A failed result ends each run right after the recorded call, so no case waits for the user's
    // return.
    launcher.result = kLaunchFileNotFound;
    Edit(c.user_editor);
    ASSERT_EQ(launcher.calls.size(), 1u) << c.name;
    EXPECT_EQ(launcher.calls[0], c.want) << c.name;
  }
}

TEST_F(EditorTest, AFileThatCannotBeMadeIsSaidAndNoEditorStarts) {
  struct Case {
    const char* name;
    const char* keldam;
    std::vector<std::string> user_editor;
    const char* locked;
  } cases[] = {
      {"the user's copy, configured editor", "[KELDAM]\nEDITOR=/usr/bin/ed\n", {"vi"}, "/home/ana"},
      {"the user's copy, desktop opener", "[KELDAM]\nEDITOR=\n", {}, "/home/ana"},
      {"a configured file, desktop opener", "[PAVODIN]\nARQFENDITRA=/srv/fmt/a.ini\n[KELDAM]\nEDITOR=\n", {}, "/srv"},
  };
  for (const Case& c : cases) {
    // Each case has its own harness, so no user copy or configuration made by one case reaches the
    // next.
    ProgramHarness h;
    h.speech->InitSpeech(0, "/prompts");
    h.files.files["/cfg/KELDAM.INI"] = std::string("[TRADUTOR]\nDIRLETRAS=/letras\n") + c.keldam;
    RecordingProgramLauncher launcher;
    ProgramLaunch launch{{h.console.get(), h.speech.get(), &h.config, &launcher}};
    // The refused prefix covers the file to be made: the user's copy under /home, or /srv for the
    // configured file.
    LockedFolders disk(&h.files, c.locked);
    h.said.clear();
    InitialFormattingEditor editor({&launch, &h.config, &disk, h.catalogue.get(), c.user_editor, h.out.get()});
    editor.editInitialFormattingCommand();
    EXPECT_TRUE(launcher.calls.empty()) << c.name << ": the editor was started on a file that is not there";
    const std::string error = messageText("PVERRGRA");
    EXPECT_EQ(h.Row(25), std::string(79 - error.size(), ' ') + error) << c.name;
    // The disk's refusal reason reaches the top row, not only the status message.
    EXPECT_NE(h.Row(1).find("Permission denied"), std::string::npos) << c.name << ": " << h.Row(1);
    std::string said;
    for (const std::string& s : h.said) said += s + " ";
    EXPECT_NE(said.find("synth:[Erro ao gravar o arquivo]"), std::string::npos) << c.name << ": " << said;
    EXPECT_EQ(said.find("Ok"), std::string::npos) << c.name << ": " << said;
  }
}

TEST_F(EditorTest, TheDesktopsOpenerGetsAMissingConfiguredFileMadeEmpty) {
  Configure("[PAVODIN]\nARQFENDITRA=d:\\formatos\\novo.ini\n[KELDAM]\nEDITOR=\n");
  launcher.waits_for_end = true;
  bool existed_at_launch = false;
  // on_open checks the disk at the moment of launch, since the opener refuses a missing file.
  launcher.on_open = [&] { existed_at_launch = h.files.FileExists("/formatos/novo.ini"); };
  Edit({});
  ASSERT_EQ(launcher.calls.size(), 1u);
  EXPECT_EQ(launcher.calls[0].program, "\"/formatos/novo.ini\"");
  EXPECT_TRUE(existed_at_launch) << "the opener refuses a missing file";
  // The missing configured file was made empty, and the command still ended with Ok.
  EXPECT_EQ(h.files.files.at("/formatos/novo.ini"), "");
  EXPECT_EQ(h.Row(25), std::string(77, ' ') + "Ok");

  // A file that is there is handed over as it is.
  h.files.files["/formatos/novo.ini"] = "<tamanho 14>";
  Edit({});
  EXPECT_EQ(h.files.files.at("/formatos/novo.ini"), "<tamanho 14>");
}

}  // namespace
}  // namespace pavodin

#ifndef PAVODIN_APP_INITIAL_FORMATTING_EDITOR_H_
#define PAVODIN_APP_INITIAL_FORMATTING_EDITOR_H_

#include <string>
#include <vector>

#include "app/messages.h"
#include "app/program_launch.h"
#include "console/text_device.h"
#include "platform/file_system.h"
#include "platform/suite_config.h"

// The N command: the initial-formatting file opened in the suite's editor
// ([KELDAM] EDITOR, by default c:\Tarmil\redamo.exe in the data directory),
// then "Ok" on the status row once the user is back. The file is the one
// docgen/initial_formatting.h chooses for editing: on a fresh installation a
// per-user copy of the shipped file, made on the first N.

namespace pavodin {

// The default of [KELDAM] EDITOR, before mapping to the Linux layout.
inline constexpr char kDefaultEditor[] = "c:\\Tarmil\\redamo.exe";

// The editor a Linux user expects when neither the configuration nor the
// suite names one: in a terminal or piped console $VISUAL, else $EDITOR
// (split into words as a shell does), else vi; with a window nothing, which
// means the file is opened with the desktop's opener (its editor for text
// files). Null or empty variables count as unset.
std::vector<std::string> UserEditorCommand(bool has_window, const char* visual, const char* editor);

struct EditorParts {
  ProgramLaunch* launch = nullptr;
  SuiteConfig* config = nullptr;
  FileSystem* files = nullptr;
  Messages* messages = nullptr;
  // UserEditorCommand: used when EDITOR is empty and the suite's editor is missing.
  std::vector<std::string> user_editor;
  // Where what went wrong is written; may be null.
  TextDevice* out = nullptr;
};

// Nothing is owned; the program's thread only.
class InitialFormattingEditor {
 public:
  explicit InitialFormattingEditor(EditorParts parts) : p_(std::move(parts)) {}

  // Starts the editor on the file; when the user's copy cannot be made,
  // shows and speaks PVERRGRA instead; when the editor cannot start,
  // returns at once without a word. Otherwise waits for the user's return and for silence, then shows
  // and speaks PVOK on the status row. The configuration is read anew at
  // every call.
  //
  // The file must be there for the desktop's opener (used when no editor is
  // configured, installed or given by the environment), which refuses a
  // missing one: a missing file is made empty first. When the user's copy
  // or that empty file cannot be made (a folder that cannot be written),
  // the editor is not started: the reason is written and PVERRGRA shown and
  // spoken on the status row.
  void editInitialFormattingCommand();

 private:
  struct EditorChoice {
    std::string command;  // configured, or the suite's; empty: the user's or the desktop's
    bool desktop_opener = false;
  };
  EditorChoice ChooseEditor();
  void MakeEmptyFile(const std::string& file, std::string* err);
  int LaunchEditor(const EditorChoice& editor, const std::string& file);

  EditorParts p_;
};

}  // namespace pavodin

#endif  // PAVODIN_APP_INITIAL_FORMATTING_EDITOR_H_

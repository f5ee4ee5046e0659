/*
 * Runs the N command: picks the initial-formatting file, launches an editor on it, and only after
 * a launch that started waits for the user's return and for silence, then shows PVOK.
 */
#include "app/initial_formatting_editor.h"

#include <cstdio>

#include "docgen/initial_formatting.h"
#include "platform/shell_words.h"

namespace pavodin {

std::vector<std::string> UserEditorCommand(bool has_window, const char* visual, const char* editor) {
  if (has_window) return {};
  std::vector<std::string> words;
  for (const char* choice : {visual, editor}) {
    // A null variable, or one splitting into no words like "  ", falls through, finally to vi.
    if (choice && SplitShellWords(choice, &words) && !words.empty()) return words;
  }
  return {"vi"};
}

void InitialFormattingEditor::editInitialFormattingCommand() {
  const SuitePaths& paths = p_.config->paths();
  std::string err;
  const std::string file = InitialFormattingToEdit(
      {p_.config->ReadSuiteSetting("PAVODIN", "ARQFENDITRA"), paths.data_dir, paths.user_dir}, p_.files,
      &err);
  if (file.empty()) {
    std::fprintf(stderr, "pavodin: %s\n", err.c_str());
    p_.messages->showMessage("PVERRGRA", 1);
    return;
  }
  // A result of 32 or below is treated as no start: nothing is waited for or said.
  if (LaunchEditor(file) <= 32) return;
  p_.launch->waitForReturn();
  p_.launch->waitForSilence();
  p_.messages->showStatusMessage("PVOK");
}

int InitialFormattingEditor::LaunchEditor(const std::string& file) {
  std::string editor = p_.config->ReadSuiteSetting("KELDAM", "EDITOR");
  if (!editor.empty() || p_.files->FileExists(p_.config->MapPath(kDefaultEditor))) {
    if (editor.empty()) editor = kDefaultEditor;
    return p_.launch->launchProgramNormal(editor, "", ShellQuote(file));
  }
  // Without any editor the quoted file itself is the program launched.
  if (p_.user_editor.empty()) return p_.launch->launchProgramNormal("\"" + file + "\"", "", "");
  std::string parameters;
  // Later words become shell-quoted parameters with a trailing blank each: emacs -nw +1 gives "-nw
  // +1 " then the file.
  for (size_t i = 1; i < p_.user_editor.size(); ++i) parameters += ShellQuote(p_.user_editor[i]) + " ";
  parameters += ShellQuote(file);
  return p_.launch->launchProgramNormal("\"" + p_.user_editor.front() + "\"", "", parameters);
}

}  // namespace pavodin

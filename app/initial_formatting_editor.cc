#include "app/initial_formatting_editor.h"

#include "docgen/initial_formatting.h"
#include "platform/shell_words.h"
#include "platform/text_encoding.h"

namespace pavodin {

std::vector<std::string> UserEditorCommand(bool has_window, const char* visual, const char* editor) {
  if (has_window) return {};
  std::vector<std::string> words;
  for (const char* choice : {visual, editor}) {
    if (choice && SplitShellWords(choice, &words) && !words.empty()) return words;
  }
  return {"vi"};
}

void InitialFormattingEditor::editInitialFormattingCommand() {
  const SuitePaths& paths = p_.config->paths();
  std::string err;
  const std::string file = InitialFormattingToEdit(
      {p_.config->ReadSuiteSetting("PAVODIN", "ARQFENDITRA"), paths.data_dir, paths.user_dir}, p_.files, &err);
  const EditorChoice editor = ChooseEditor();
  // The desktop's opener refuses a file that does not exist; an editor
  // started on it makes it when saving.
  if (err.empty() && editor.desktop_opener && !p_.files->FileExists(file)) MakeEmptyFile(file, &err);
  if (!err.empty()) {
    // The editor would be given a path nobody can save to.
    if (p_.out) p_.out->WriteLine(Utf8ToCp1252(err));
    p_.messages->showStatusMessage("PVERRGRA");
    return;
  }
  if (LaunchEditor(editor, file) <= 32) return;
  p_.launch->waitForReturn();
  p_.launch->waitForSilence();
  p_.messages->showStatusMessage("PVOK");
}

InitialFormattingEditor::EditorChoice InitialFormattingEditor::ChooseEditor() {
  std::string editor = p_.config->ReadSuiteSetting("KELDAM", "EDITOR");
  if (!editor.empty()) return {editor, false};
  if (p_.files->FileExists(p_.config->MapPath(kDefaultEditor))) return {kDefaultEditor, false};
  return {"", p_.user_editor.empty()};
}

void InitialFormattingEditor::MakeEmptyFile(const std::string& file, std::string* err) {
  const size_t slash = file.rfind('/');
  if (slash != std::string::npos && slash > 0 && !p_.files->MakeDirectories(file.substr(0, slash), err)) return;
  p_.files->WriteFileAtomic(file, "", err);
}

int InitialFormattingEditor::LaunchEditor(const EditorChoice& editor, const std::string& file) {
  if (!editor.command.empty()) return p_.launch->launchProgramNormal(editor.command, "", ShellQuote(file));
  if (editor.desktop_opener) return p_.launch->launchProgramNormal("\"" + file + "\"", "", "");
  std::string parameters;
  for (size_t i = 1; i < p_.user_editor.size(); ++i) parameters += ShellQuote(p_.user_editor[i]) + " ";
  parameters += ShellQuote(file);
  return p_.launch->launchProgramNormal("\"" + p_.user_editor.front() + "\"", "", parameters);
}

}  // namespace pavodin

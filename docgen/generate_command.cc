#include "docgen/generate_command.h"

#include <cstdio>
#include <utility>

#include "docgen/print_settings.h"

namespace pavodin {
namespace {

DocumentFeedEnv FeedEnv(const GenerateEnv& env) {
  DocumentFeedEnv feed;
  feed.word = env.vars->wordApplication;
  feed.feedback = env.ui;
  feed.settings = env.settings;
  feed.files = env.files;
  feed.data_dir = env.data_dir;
  feed.user_dir = env.user_dir;
  return feed;
}

// Builds the document; false (PVERRWOR shown) when the word processor is
// missing or cannot start.
bool Build(const GenerateEnv& env, const TextLines& lines) {
  if (env.vars->wordApplication == nullptr ||
      !buildDocument(FeedEnv(env), lines, 0, static_cast<int64_t>(lines.size()) - 1)) {
    env.ui->ShowMessage(kMsgWordError, 1);
    return false;
  }
  return true;
}

// Asks whether to overwrite; true for Enter or "S".
bool ConfirmOverwrite(GenerateUi* ui) {
  for (;;) {
    ui->ShowMessage(kMsgOverwrite, 0);
    const int key = ui->ReadUpperKey();
    ui->EndLine();
    if (key == 13 || key == 'S') return true;
    if (key == 'N' || key == 27 || key == GenerateUi::kNoMoreKeys) return false;
  }
}

// False, with `failed` shown, when the document cannot be saved under
// `target` whatever the answer to the overwrite question: the name is taken
// by a folder, a device, a FIFO or a socket, or it leads to the text itself.
bool TargetIsWritable(const GenerateEnv& env, const std::string& target, std::string_view failed) {
  const FileKind kind = env.files->KindOf(target);
  if (kind == FileKind::kDirectory || kind == FileKind::kOther ||
      (kind == FileKind::kRegular && env.files->SameFile(target, env.vars->inputFileName))) {
    env.ui->ShowMessage(failed, 1);
    return false;
  }
  return true;
}

}  // namespace

bool loadInputFile(FileSystem* files, const std::string& name, TextLines* lines) {
  if (name.empty()) return false;
  std::string bytes;
  if (!files->ReadFile(name, &bytes, nullptr)) return false;
  *lines = TextLines(DecodeFileText(std::move(bytes)));
  return true;
}

std::string DocumentName(std::string_view input_name, std::string_view extension) {
  const size_t slash = input_name.find_last_of('/');
  const size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  const size_t dot = input_name.find_last_of('.');
  // A full stop that begins the file's own name (".notas") is no extension.
  if (dot == std::string_view::npos || dot <= start) return std::string(input_name);
  std::string name(input_name.substr(0, dot));
  // A text named like its own document keeps its name whole, and the
  // document gets one more extension: the text is never written over.
  if (name.size() + extension.size() == input_name.size() &&
      input_name.compare(name.size(), extension.size(), extension) == 0)
    return std::string(input_name);
  return name;
}

std::string DocumentFile(std::string_view input_name, std::string_view extension) {
  return DocumentName(input_name, extension) + std::string(extension);
}

std::string DocumentTitle(std::string_view input_name) {
  const size_t slash = input_name.find_last_of('/');
  if (slash != std::string_view::npos) input_name.remove_prefix(slash + 1);
  return DecodeFileText(std::string(input_name));
}

void generateCommand(const GenerateEnv& env) {
  TextLines lines;
  if (!loadInputFile(env.files, env.vars->inputFileName, &lines)) {
    env.ui->ShowMessage(kMsgLoadError, 1);
    return;
  }
  const std::string& input = env.vars->inputFileName;
  const std::string name = DocumentName(input, ".docx");
  if (!TargetIsWritable(env, name + ".docx", kMsgSaveError)) return;
  const bool bare_name_taken =
      name != input && env.files->FileExists(name) && !env.files->SameFile(name, input);
  if (bare_name_taken || env.files->FileExists(name + ".docx") || env.files->FileExists(name + ".doc")) {
    if (!ConfirmOverwrite(env.ui)) {
      env.ui->ShowMessage(kMsgGaveUp, 1);
      return;
    }
  }
  env.ui->ShowMessage(kMsgExporting, 1);
  if (!Build(env, lines)) return;
  WordOperations* word = env.vars->wordApplication;
  lines = TextLines();  // the document holds it all now; saving needs the memory
  std::string err;
  const bool saved = word->saveDocument(name, &err);
  word->closeDocument();
  word->quitWord();
  if (saved) {
    env.ui->AnnounceMessage(kMsgOk);
  } else {
    env.ui->ShowMessage(kMsgSaveError, 1);
  }
}

void printCommand(const GenerateEnv& env) {
  TextLines lines;
  if (!loadInputFile(env.files, env.vars->inputFileName, &lines)) {
    env.ui->ShowMessage(kMsgLoadError, 1);
    return;
  }
  // Printing to a PDF beside the text writes a file, so it asks as G does.
  if (ReadPrintSettings(env.settings).save_pdf) {
    const std::string pdf = DocumentFile(env.vars->inputFileName, ".pdf");
    if (!TargetIsWritable(env, pdf, kMsgPrintError)) return;
    if (env.files->FileExists(pdf) && !ConfirmOverwrite(env.ui)) {
      env.ui->ShowMessage(kMsgGaveUp, 1);
      return;
    }
  }
  env.ui->ShowMessage(kMsgExporting, 1);
  if (!Build(env, lines)) return;
  WordOperations* word = env.vars->wordApplication;
  lines = TextLines();
  env.ui->ShowMessage(kMsgPrinting, 1);
  std::string err;
  const bool printed = word->printDocument(&err);
  word->closeDocument();
  word->quitWord();
  if (printed) {
    env.ui->AnnounceMessage(kMsgOk);
  } else {
    env.ui->ShowMessage(kMsgPrintError, 1);
  }
}

void brailleCommand(const GenerateEnv& env, const BrailleJob& job) {
  TextLines lines;
  if (!loadInputFile(env.files, env.vars->inputFileName, &lines)) {
    env.ui->ShowMessage(kMsgLoadError, 1);
    return;
  }
  const std::string target = DocumentFile(env.vars->inputFileName, ".brf");
  if (!TargetIsWritable(env, target, kMsgSaveError)) return;
  if (env.files->FileExists(target) && !ConfirmOverwrite(env.ui)) {
    env.ui->ShowMessage(kMsgGaveUp, 1);
    return;
  }
  env.ui->ShowMessage(kMsgBraille, 1);
  if (!Build(env, lines)) return;
  WordOperations* word = env.vars->wordApplication;
  lines = TextLines();
  std::string err;
  const bool transcribed = word->printDocument(&err);
  word->closeDocument();
  word->quitWord();
  if (!transcribed || !env.files->WriteFileAtomic(target, BrailleFileText(job.transcriber->pages(), job.format),
                                                  &err)) {
    // A table that cannot be read is the likely cause: the reason says so.
    std::fprintf(stderr, "pavodin: %s\n", err.c_str());
    env.ui->ShowMessage(kMsgSaveError, 1);
    return;
  }
  if (job.embosser) {
    env.ui->ShowMessage(kMsgPrinting, 1);
    if (!job.embosser->Emboss(BrailleFileText(job.transcriber->pages(), BrailleFormat::kBrf),
                              DocumentTitle(env.vars->inputFileName), &err)) {
      std::fprintf(stderr, "pavodin: %s\n", err.c_str());
      env.ui->ShowMessage(kMsgPrintError, 1);
      return;
    }
  }
  env.ui->AnnounceMessage(kMsgOk);
}

}  // namespace pavodin

// pavodin_docgen: builds the .docx of a tagged text the way the Generate
// command does, without the console or speech, for trying documents out.
//
//   pavodin_docgen [-f INITIAL_FORMATTING] [-o NAME] [--pdf [--paper A4|CARTA]]
//                  [--brf [--table TABLE] [--cells N] [--lines N] [--unicode]] [-m] INPUT
//
// The document is saved as NAME.docx (default: the input's document name);
// with --pdf it is laid out as the Print command prints it and saved as
// NAME.pdf instead (the paper: --paper, else the locale's); with --brf its
// braille is saved as NAME.brf, as the B command makes it (the liblouis
// table, cells a line and lines a page: by default pt-pt-g1.utb, 40 and 25;
// --unicode for Unicode braille instead of BRF). "-o -" writes it
// to standard output. A NAME taken by a folder, a device, a FIFO or a socket
// is refused and left as it is.
// Without -f the suite's initial-formatting file is used when it exists; a
// file given with -f must be readable.
// -m prints the process's peak resident memory at the end ("peak_kb N"),
// measured for this program alone (the kernel's VmHWM of its own memory).
// Exit codes: 0 saved, 1 a failure (said on standard error), 2 wrong usage.

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "testing/docgen_fakes.h"
#include "docgen/braille_settings.h"
#include "docgen/braille_transcriber.h"
#include "docgen/document_feed.h"
#include "docgen/docx_word.h"
#include "docgen/generate_command.h"
#include "docgen/document_printers.h"
#include "docgen/louis_translator.h"
#include "platform/file_system.h"
#include "platform/paths.h"
#include "platform/setting_values.h"
#include "platform/tool_output.h"

namespace {

long PeakResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

int Usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s [-f INITIAL_FORMATTING] [-o NAME] [--pdf [--paper A4|CARTA]]\n"
               "       [--brf [--table TABLE] [--cells N] [--lines N] [--unicode]] [-m] INPUT\n",
               program);
  return 2;
}

// The paper names the tool takes, as the configuration's PAPEL does.
bool KnownPaper(std::string paper) {
  for (char& c : paper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return paper == "A4" || paper == "CARTA" || paper == "LETTER";
}

}  // namespace

int Main(int argc, char** argv) {
  using namespace pavodin;
  std::string input, out_name, formatting;
  std::string paper;
  bool report_peak = false;
  bool pdf = false;
  bool brf = false;
  bool braille_options = false;
  BrailleSettings braille;
  braille.table = kDefaultBrailleTable;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool takes_value =
        arg == "--paper" || arg == "-o" || arg == "-f" || arg == "--table" || arg == "--cells" || arg == "--lines";
    if (takes_value && i + 1 >= argc) {
      std::fprintf(stderr, "%s: %s needs a value\n", argv[0], arg.c_str());
      return Usage(argv[0]);
    }
    if (arg == "-m") {
      report_peak = true;
    } else if (arg == "--pdf") {
      pdf = true;
    } else if (arg == "--brf") {
      brf = true;
    } else if (arg == "--table") {
      braille.table = argv[++i];
      braille_options = true;
    } else if (arg == "--unicode") {
      braille.format = BrailleFormat::kUnicode;
      braille_options = true;
    } else if (arg == "--cells" || arg == "--lines") {
      const bool cells = arg == "--cells";
      const int value = WholeNumberOr(argv[++i], 0);
      if (value < (cells ? kMinBrailleCells : kMinBrailleLines) || value > 1000) {
        std::fprintf(stderr, "%s: %s takes a number from %d to 1000\n", argv[0], arg.c_str(),
                     cells ? kMinBrailleCells : kMinBrailleLines);
        return Usage(argv[0]);
      }
      (cells ? braille.layout.cells_per_line : braille.layout.lines_per_page) = value;
      braille_options = true;
    } else if (arg == "--paper") {
      paper = argv[++i];
      if (!KnownPaper(paper)) {
        std::fprintf(stderr, "%s: unknown paper %s (A4 or CARTA)\n", argv[0], paper.c_str());
        return Usage(argv[0]);
      }
    } else if (arg == "-o") {
      out_name = argv[++i];
    } else if (arg == "-f") {
      formatting = argv[++i];
    } else if (arg.size() > 1 && arg[0] == '-') {
      std::fprintf(stderr, "%s: unknown option %s\n", argv[0], arg.c_str());
      return Usage(argv[0]);
    } else if (!input.empty()) {
      std::fprintf(stderr, "%s: one text at a time (%s and %s)\n", argv[0], input.c_str(), arg.c_str());
      return Usage(argv[0]);
    } else {
      input = arg;
    }
  }
  if (input.empty()) return Usage(argv[0]);
  if (!paper.empty() && !pdf) {
    std::fprintf(stderr, "%s: --paper lays out a PDF: give --pdf too\n", argv[0]);
    return Usage(argv[0]);
  }
  if (braille_options && !brf) {
    std::fprintf(stderr, "%s: --table, --cells, --lines and --unicode make braille: give --brf too\n", argv[0]);
    return Usage(argv[0]);
  }
  if (pdf && brf) {
    std::fprintf(stderr, "%s: --pdf or --brf, not both\n", argv[0]);
    return Usage(argv[0]);
  }
  DiskFileSystem files;
  std::string err;
  // Asked for by name, a formatting file that cannot be read is a failure,
  // not the silent default a missing configured one is.
  std::string formatting_text;
  if (!formatting.empty() && !files.ReadFile(formatting, &formatting_text, &err)) {
    std::fprintf(stderr, "%s: cannot read the initial formatting: %s\n", argv[0], err.c_str());
    return 1;
  }
  TextLines lines;
  if (!loadInputFile(&files, input, &lines)) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], input.c_str());
    return 1;
  }
  DocxWord word(&files, DocumentTitle(input), "Pavodin");
  SilentFeedback feedback;
  MapSettings settings;
  if (!formatting.empty()) settings.values["PAVODIN/ARQFENDITRA"] = formatting;
  DocumentFeedEnv env;
  env.word = &word;
  env.feedback = &feedback;
  env.settings = &settings;
  env.files = &files;
  env.data_dir = DiscoverSuitePaths(argv[0]).data_dir;
  if (!buildDocument(env, lines, 0, static_cast<int64_t>(lines.size()) - 1)) {
    std::fprintf(stderr, "%s: the document could not be built\n", argv[0]);
    return 1;
  }
  lines = TextLines();
  const std::string extension = pdf ? ".pdf" : brf ? ".brf" : ".docx";
  if (out_name.empty()) out_name = DocumentName(input, extension);
  const bool to_stdout = out_name == "-";
  const std::string target = to_stdout ? out_name : out_name + extension;
  err.clear();
  PdfOptions options;
  options.page = PaperFor(paper);
  PdfFilePrinter printer(&files, target, options);
  word.set_printer(&printer);
  LouisTranslator translator(braille.table);
  BrailleTranscriber transcriber(&translator, braille.layout);
  bool saved;
  if (pdf) {
    saved = word.printDocument(&err);
  } else if (brf) {
    word.set_printer(&transcriber);
    saved = word.printDocument(&err);
    std::unique_ptr<FileWriter> out = saved ? OpenOutput(&files, target, &err) : nullptr;
    saved = out && out->Write(BrailleFileText(transcriber.pages(), braille.format), &err) && out->Commit(&err);
  } else if (to_stdout) {
    std::unique_ptr<FileWriter> out = OpenOutput(&files, target, &err);
    saved = out && word.saveDocumentTo(out.get(), &err);
  } else {
    saved = word.saveDocument(out_name, &err);
  }
  if (!saved) {
    std::fprintf(stderr, "%s: cannot save %s: %s\n", argv[0], target.c_str(), err.c_str());
    return 1;
  }
  word.closeDocument();
  word.quitWord();
  if (!to_stdout) std::printf("%s\n", target.c_str());
  if (report_peak) std::fprintf(to_stdout ? stderr : stdout, "peak_kb %ld\n", PeakResidentKb());
  return 0;
}

int main(int argc, char** argv) { return pavodin::ToolExitCode(argv[0], Main(argc, argv)); }

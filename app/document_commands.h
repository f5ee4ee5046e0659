#ifndef PAVODIN_APP_DOCUMENT_COMMANDS_H_
#define PAVODIN_APP_DOCUMENT_COMMANDS_H_

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "app/commands.h"
#include "app/initial_formatting_editor.h"
#include "app/messages.h"
#include "console/console.h"
#include "console/text_device.h"
#include "docgen/braille_settings.h"
#include "docgen/braille_transcriber.h"
#include "docgen/docgen_services.h"
#include "docgen/docx_word.h"
#include "docgen/generate_command.h"
#include "docgen/louis_translator.h"
#include "docgen/print_settings.h"
#include "platform/outside_wait.h"
#include "docgen/printers.h"
#include "speech/speaking.h"
#include "platform/suite_config.h"

// The document commands of the command loop, on the program's console,
// catalogue, speech and configuration.

namespace pavodin {

// What Generate and Print show, speak and read, through the console.
class ConsoleGenerateUi : public GenerateUi {
 public:
  ConsoleGenerateUi(Console* console, TextDevice* out, Speech* speech, Messages* messages)
      : console_(console), out_(out), speech_(speech), messages_(messages) {}

  void SpeakText(std::string_view text) override { speech_->SpeakText(text); }
  // A key waiting means the user wants the rest at full speed: no click then.
  void PlayTagClick() override {
    if (!console_->KeyAvailable()) speech_->PlayRepeatClick();
  }
  void ShowMessage(std::string_view key, int line_ends) override { messages_->showMessage(key, line_ends); }
  void AnnounceMessage(std::string_view key) override { messages_->announceMessage(key); }
  int ReadUpperKey() override { return messages_->readUpperKey(); }
  void EndLine() override { out_->WriteLine(); }

 private:
  Console* console_;
  TextDevice* out_;
  Speech* speech_;
  Messages* messages_;
};

class ConfigSuiteSettings : public SuiteSettings {
 public:
  explicit ConfigSuiteSettings(SuiteConfig* config) : config_(config) {}
  std::string ReadSuiteSetting(std::string_view section, std::string_view key) override {
    return config_->ReadSuiteSetting(section, key);
  }

 private:
  SuiteConfig* config_;
};

// G, I and B run the document commands on a .docx writer made for the input
// file, I printing through CUPS or into a PDF beside the text as the
// configuration says, B into braille with liblouis (and onto an embosser
// when one is configured); N opens the initial-formatting file in the editor.
class DocumentCommands : public Commands {
 public:
  // `creator` goes into the document's properties. `editor` and `wait` (how
  // the hand-over to a print server is waited for) are not owned.
  DocumentCommands(GenerateEnv env, std::string creator, InitialFormattingEditor* editor, OutsideWait* wait)
      : env_(std::move(env)), creator_(std::move(creator)), editor_(editor), wait_(wait) {}
  void generateCommand() override { Run(&pavodin::generateCommand, /*prints=*/false); }
  void printCommand() override { Run(&pavodin::printCommand, /*prints=*/true); }
  void brailleCommand() override {
    const BrailleSettings settings = ReadBrailleSettings(env_.settings, env_.data_dir);
    LouisTranslator translator(settings.table);
    BrailleTranscriber transcriber(&translator, settings.layout);
    BrailleJob job{&transcriber, settings.format, nullptr};
    std::unique_ptr<Embosser> embosser;
    if (!settings.embosser.empty()) {
      std::string err;
      embosser = MakeQueueEmbosser(settings.embosser, wait_, &err);
      // Without the print module the file is still made; embossing then fails.
      if (!embosser) {
        std::fprintf(stderr, "pavodin: %s\n", err.c_str());
        embosser = std::make_unique<UnavailableEmbosser>(err);
      }
      job.embosser = embosser.get();
    }
    DocxWord word(env_.files, DocumentTitle(env_.vars->inputFileName), creator_);
    word.set_printer(&transcriber);
    Use(&word, [&] { pavodin::brailleCommand(env_, job); });
  }
  void editInitialFormattingCommand() override { editor_->editInitialFormattingCommand(); }

 private:
  // The writer lives for one command: the document's title comes from the
  // file name, which is known only after start-up. Only I gets a printer:
  // making one loads the printing module (Pango, Cairo, CUPS), which would
  // hold up G for nothing.
  void Run(void (*command)(const GenerateEnv&), bool prints) {
    DocxWord word(env_.files, DocumentTitle(env_.vars->inputFileName), creator_);
    const std::unique_ptr<Printer> printer = prints ? MakePrinter() : nullptr;
    word.set_printer(printer.get());
    Use(&word, [&] { command(env_); });
  }

  // Runs `command` with `word` as the program's word processor.
  template <typename Command>
  void Use(DocxWord* word, Command command) {
    struct Unset {
      PvVars* vars;
      ~Unset() { vars->wordApplication = nullptr; }
    } unset{env_.vars};
    env_.vars->wordApplication = word;
    command();
  }

  // An embosser that could not be had: every job fails with why.
  class UnavailableEmbosser : public Embosser {
   public:
    explicit UnavailableEmbosser(std::string why) : why_(std::move(why)) {}
    bool Emboss(const std::string&, const std::string&, std::string* err) override {
      *err = why_;
      return false;
    }

   private:
    std::string why_;
  };

  // Null when printing cannot be had; printing then fails with the printer
  // error, and the reason goes to standard error.
  std::unique_ptr<Printer> MakePrinter() {
    const PrintSettings print = ReadPrintSettings(env_.settings);
    PdfOptions options;
    options.page = PaperFor(print.paper);
    std::string err;
    std::unique_ptr<Printer> printer =
        print.save_pdf
            ? MakeFilePrinter(env_.files, DocumentFile(env_.vars->inputFileName, ".pdf"), options, &err)
            : MakeQueuePrinter(print.queue, options, wait_, &err);
    if (!printer) std::fprintf(stderr, "pavodin: %s\n", err.c_str());
    return printer;
  }

  GenerateEnv env_;
  std::string creator_;
  InitialFormattingEditor* editor_;
  OutsideWait* wait_;
};

}  // namespace pavodin

#endif  // PAVODIN_APP_DOCUMENT_COMMANDS_H_

#ifndef PAVODIN_DOCGEN_GENERATE_COMMAND_H_
#define PAVODIN_DOCGEN_GENERATE_COMMAND_H_

#include <string>
#include <string_view>

#include "docgen/braille_text.h"
#include "docgen/braille_transcriber.h"
#include "docgen/docgen_services.h"
#include "docgen/document_feed.h"
#include "docgen/pv_vars.h"
#include "docgen/text_lines.h"
#include "platform/file_system.h"

// The Generate (G), Print (I) and Braille (B) commands: load the input file,
// build the document, save or print it, and tell the user how it went.

namespace pavodin {

// Catalogue keys the commands use.
inline constexpr std::string_view kMsgExporting = "PVEXPDOC";
inline constexpr std::string_view kMsgOk = "PVOK";
inline constexpr std::string_view kMsgLoadError = "PVERRCAR";
inline constexpr std::string_view kMsgPrinting = "PVIMPARQ";
inline constexpr std::string_view kMsgOverwrite = "PVREESCR";
inline constexpr std::string_view kMsgGaveUp = "PVDESIST";
inline constexpr std::string_view kMsgWordError = "PVERRWOR";
inline constexpr std::string_view kMsgSaveError = "PVERRGRA";   // "Erro ao gravar o arquivo..."
inline constexpr std::string_view kMsgPrintError = "PVERRIMP";  // "Erro ao imprimir o arquivo..."
inline constexpr std::string_view kMsgBraille = "PVGERBRA";     // "Gerando arquivo braille..."

// What the commands work with. Nothing is owned.
struct GenerateEnv {
  PvVars* vars = nullptr;  // input file name and the word processor
  GenerateUi* ui = nullptr;
  SuiteSettings* settings = nullptr;
  FileSystem* files = nullptr;
  std::string data_dir;  // stands for c:\tarmil
  std::string user_dir;  // the user's own folder (initial_formatting.h)
};

// Reads the file into lines (see TextLines and DecodeFileText). False on any
// failure: empty name, no such file, unreadable.
bool loadInputFile(FileSystem* files, const std::string& name, TextLines* lines);

// The document name of an input file, to which the document's `extension`
// (".docx", ".pdf") is added: the name without its extension ("ab.md" gives
// "ab"), or the whole name when it has none ("notas", ".notas"). A text
// whose extension is the document's own ("carta.docx") keeps its whole
// name, so that the document never takes the text's place.
std::string DocumentName(std::string_view input_name, std::string_view extension = ".docx");
// DocumentName followed by the extension: the file the document is saved in.
std::string DocumentFile(std::string_view input_name, std::string_view extension);

// The title the document properties give an input file: its name without
// folders, as UTF-8 (a name that is not UTF-8 is read as Windows-1252).
std::string DocumentTitle(std::string_view input_name);

// Saves "<document name>.docx". When a document of that name (or the bare
// document name, or ".doc") exists the user is asked first; a name taken by
// anything but a regular file (or a link to one), or leading to the text
// itself, is a save error before anything is built.
void generateCommand(const GenerateEnv& env);
// Prints through the word processor. When the configuration has I save a PDF
// beside the text (see print_settings.h) and "<document name>.pdf" exists,
// the overwrite question is asked first, as generateCommand asks it, and a
// name taken by anything but a regular file is a print error.
void printCommand(const GenerateEnv& env);

// What the braille command works with besides GenerateEnv. Nothing is owned.
struct BrailleJob {
  // The word processor's printer (set there by the caller): printing the
  // document puts its braille pages here.
  BrailleTranscriber* transcriber = nullptr;
  BrailleFormat format = BrailleFormat::kBrf;
  // Null: the file only.
  Embosser* embosser = nullptr;
};

// Saves the braille of the document as "<document name>.brf" in `format`,
// asking first when that file exists (as generateCommand does), then sends
// it as BRF to the embosser when there is one. A document that cannot be
// translated or saved is a save error; a refused embossing a print error
// (the file is kept).
void brailleCommand(const GenerateEnv& env, const BrailleJob& job);

}  // namespace pavodin

#endif  // PAVODIN_DOCGEN_GENERATE_COMMAND_H_

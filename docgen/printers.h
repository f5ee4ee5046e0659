#ifndef PAVODIN_DOCGEN_PRINTERS_H_
#define PAVODIN_DOCGEN_PRINTERS_H_

#include <memory>
#include <string>

#include "docgen/braille_transcriber.h"
#include "docgen/printer.h"
#include "platform/file_system.h"
#include "docgen/locale_paper.h"
#include "platform/outside_wait.h"
#include "docgen/pdf_render.h"

// The printers of docgen/document_printers.h as the program gets them.
// Tools and tests link them in (printers_linked.cc); the program takes them
// from its print module the first time it prints (printers_loaded.cc, see
// platform/program_modules.h), so that its window opens without Pango, Cairo
// and CUPS.

namespace pavodin {

// A CUPS queue; an empty `queue` is the default destination. The hand-over
// is waited for through `wait` (not owned, outlives the printer). Null, with
// `err` set, when printing is not available at all.
std::unique_ptr<Printer> MakeQueuePrinter(const std::string& queue, const PdfOptions& options,
                                          OutsideWait* wait, std::string* err);

// A PDF file at `path`, written through `files`. Null as above.
std::unique_ptr<Printer> MakeFilePrinter(FileSystem* files, const std::string& path,
                                         const PdfOptions& options, std::string* err);

// An embosser on the CUPS queue `queue`, waited for through `wait`. Null as above.
std::unique_ptr<Embosser> MakeQueueEmbosser(const std::string& queue, OutsideWait* wait, std::string* err);

// The print module's entry points, exported in C so that they are found by
// name; the printer they make is the caller's.
using QueuePrinterEntry = Printer* (*)(const std::string* queue, const PdfOptions* options, OutsideWait* wait);
using FilePrinterEntry = Printer* (*)(FileSystem* files, const std::string* path, const PdfOptions* options);
using QueueEmbosserEntry = Embosser* (*)(const std::string* queue, OutsideWait* wait);
constexpr char kPrintModule[] = "pavodin-print.so";
constexpr char kQueuePrinterEntry[] = "pavodin_make_queue_printer";
constexpr char kFilePrinterEntry[] = "pavodin_make_file_printer";
constexpr char kQueueEmbosserEntry[] = "pavodin_make_queue_embosser";

}  // namespace pavodin

#endif  // PAVODIN_DOCGEN_PRINTERS_H_

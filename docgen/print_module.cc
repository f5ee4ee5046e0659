// The print module: the printers, with Pango, Cairo and CUPS, for the
// program to load when it first prints (docgen/printers.h).

#include "docgen/document_printers.h"
#include "docgen/printers.h"
#include "platform/program_modules.h"

extern "C" __attribute__((visibility("default"))) pavodin::Printer* pavodin_make_queue_printer(
    const std::string* queue, const pavodin::PdfOptions* options, pavodin::OutsideWait* wait) {
  return new pavodin::CupsPrinter(*queue, *options, wait);
}

extern "C" __attribute__((visibility("default"))) pavodin::Printer* pavodin_make_file_printer(
    pavodin::FileSystem* files, const std::string* path, const pavodin::PdfOptions* options) {
  return new pavodin::PdfFilePrinter(files, *path, *options);
}

extern "C" __attribute__((visibility("default"))) pavodin::Embosser* pavodin_make_queue_embosser(
    const std::string* queue, pavodin::OutsideWait* wait) {
  return new pavodin::CupsEmbosser(*queue, wait);
}

PAVODIN_MODULE_ENTRY_BUILD

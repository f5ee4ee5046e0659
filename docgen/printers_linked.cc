/*
 * The factories for tools and tests, which link the printers in: each one constructs its class
 * directly, never returns null and leaves `err` untouched.
 */
#include "docgen/document_printers.h"
#include "docgen/printers.h"

namespace pavodin {

std::unique_ptr<Printer> MakeQueuePrinter(const std::string& queue, const PdfOptions& options,
                                          OutsideWait* wait, std::string*) {
  return std::make_unique<CupsPrinter>(queue, options, wait);
}

std::unique_ptr<Printer> MakeFilePrinter(FileSystem* files, const std::string& path,
                                         const PdfOptions& options, std::string*) {
  return std::make_unique<PdfFilePrinter>(files, path, options);
}

std::unique_ptr<Embosser> MakeQueueEmbosser(const std::string& queue, OutsideWait* wait, std::string*) {
  return std::make_unique<CupsEmbosser>(queue, wait);
}

}  // namespace pavodin

/*
 * The factories for the program, which take the printers from the print module. Each looks up its
 * C entry point by name through ProgramModuleEntry, which is handed `err`.
 */
#include "docgen/printers.h"
#include "platform/program_modules.h"

namespace pavodin {

std::unique_ptr<Printer> MakeQueuePrinter(const std::string& queue, const PdfOptions& options,
                                          OutsideWait* wait, std::string* err) {
  // On a null entry no printer is made and null is returned. Otherwise the entry gets pointers to
  // the caller's arguments.
  auto make = reinterpret_cast<QueuePrinterEntry>(ProgramModuleEntry(kPrintModule, kQueuePrinterEntry, err));
  // The entry returns a caller-owned raw pointer, which the unique_ptr adopts.
  return std::unique_ptr<Printer>(make ? make(&queue, &options, wait) : nullptr);
}

std::unique_ptr<Printer> MakeFilePrinter(FileSystem* files, const std::string& path,
                                         const PdfOptions& options, std::string* err) {
  auto make = reinterpret_cast<FilePrinterEntry>(ProgramModuleEntry(kPrintModule, kFilePrinterEntry, err));
  return std::unique_ptr<Printer>(make ? make(files, &path, &options) : nullptr);
}

std::unique_ptr<Embosser> MakeQueueEmbosser(const std::string& queue, OutsideWait* wait, std::string* err) {
  auto make = reinterpret_cast<QueueEmbosserEntry>(ProgramModuleEntry(kPrintModule, kQueueEmbosserEntry, err));
  return std::unique_ptr<Embosser>(make ? make(&queue, wait) : nullptr);
}

}  // namespace pavodin

#ifndef PAVODIN_PLATFORM_DOCUMENT_PRINTERS_H_
#define PAVODIN_PLATFORM_DOCUMENT_PRINTERS_H_

#include <string>
#include <string_view>

#include "docgen/printer.h"
#include "platform/file_system.h"
#include "platform/locale_paper.h"
#include "platform/pdf_render.h"

// The real printers: a CUPS queue, and a PDF file for users without one.
// Both render the document with platform/pdf_render.h in memory, so nothing
// is written beside the input and no temporary file is left anywhere.

namespace pavodin {

// Submits the PDF to CUPS (the server of CUPS_SERVER / client.conf, as every
// CUPS client finds it). PrintDocument returns once the server has accepted
// the whole document; a missing server, an unknown or absent destination and
// a refused job are failures, and a job left half-sent is cancelled.
class CupsPrinter : public Printer {
 public:
  // `queue`: the destination's name; empty for the default destination.
  CupsPrinter(std::string queue, PdfOptions options);
  bool PrintDocument(const DocumentModel& doc, const std::string& title,
                     std::string* err) override;

 private:
  std::string queue_;
  PdfOptions options_;
};

// Writes the PDF atomically to one path (never a half-written file there);
// "-" is standard output (see OpenOutput).
class PdfFilePrinter : public Printer {
 public:
  // `files` must outlive this.
  PdfFilePrinter(FileSystem* files, std::string path, PdfOptions options);
  bool PrintDocument(const DocumentModel& doc, const std::string& title,
                     std::string* err) override;

 private:
  FileSystem* files_;
  std::string path_;
  PdfOptions options_;
};

}  // namespace pavodin

#endif  // PAVODIN_PLATFORM_DOCUMENT_PRINTERS_H_

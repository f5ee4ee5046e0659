#ifndef PAVODIN_DOCGEN_DOCUMENT_PRINTERS_H_
#define PAVODIN_DOCGEN_DOCUMENT_PRINTERS_H_

#include <string>
#include <string_view>

#include "docgen/braille_transcriber.h"
#include "docgen/printer.h"
#include "platform/file_system.h"
#include "docgen/locale_paper.h"
#include "platform/outside_wait.h"
#include "docgen/pdf_render.h"

// The real printers: a CUPS queue, a PDF file for users without one, and
// an embosser on a CUPS queue.
// Both render the document with docgen/pdf_render.h in memory, so nothing
// is written beside the input and no temporary file is left anywhere.

namespace pavodin {

// How long the whole hand-over of a document to the print server may take.
inline constexpr int kPrintHandOverLimitMs = 30000;

// Submits the PDF to CUPS (platform/cups_submit.h). PrintDocument returns
// once the server has accepted the whole document; a missing server, an
// unknown or absent destination, a refused job, a server that does not
// answer in time and ESC typed meanwhile are failures, and a job left
// half-sent is cancelled. The hand-over is waited for through `wait`, which
// may end the program meanwhile (see platform/outside_wait.h).
class CupsPrinter : public Printer {
 public:
  // `queue`: the destination's name; empty for the default destination.
  // `wait` is not owned and must outlive this.
  CupsPrinter(std::string queue, PdfOptions options, OutsideWait* wait);
  bool PrintDocument(const DocumentModel& doc, const std::string& title,
                     std::string* err) override;

 private:
  std::string queue_;
  PdfOptions options_;
  OutsideWait* wait_;
};

// Sends BRF to a CUPS queue as a raw job (an embosser takes it as it is),
// with the limits, cancellation and failures of CupsPrinter.
class CupsEmbosser : public Embosser {
 public:
  // `queue`: the destination's name. `wait` is not owned and must outlive this.
  CupsEmbosser(std::string queue, OutsideWait* wait);
  bool Emboss(const std::string& brf, const std::string& title, std::string* err) override;

 private:
  std::string queue_;
  OutsideWait* wait_;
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

#endif  // PAVODIN_DOCGEN_DOCUMENT_PRINTERS_H_

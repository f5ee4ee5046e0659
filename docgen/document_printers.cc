/*
 * Three printers: two hand bytes to a CUPS queue within a time limit that ESC can cut short, and
 * one writes a PDF to a file. The PDF ones render the whole document in memory first, putting the
 * call's title into a per-call copy of the options.
 */
#include "docgen/document_printers.h"

#include <utility>

#include "platform/cups_submit.h"

namespace pavodin {
namespace {

// Runs `submit` within the hand-over limit, ESC giving it up; the reason of
// a failure goes to `err`.
template <typename Submit>
bool HandOver(OutsideWait* wait, std::string* err, Submit submit) {
  // A true result from submit counts as success whatever the outcome; otherwise the outcome
  // chooses the message.
  bool sent = false;
  std::string why;
  const WaitOutcome outcome = wait->Run({kPrintHandOverLimitMs, /*escape_gives_up=*/true},
                                        [&](std::stop_token stop) { sent = submit(stop, &why); });
  if (sent) return true;
  switch (outcome) {
    case WaitOutcome::kTimedOut:
      *err = "the print server did not take the document in time (" + why + ")";
      break;
    case WaitOutcome::kCancelled:
      *err = "printing given up at the user's request";
      break;
    // Submit ended on its own and failed, so its own reason is passed on unchanged.
    case WaitOutcome::kDone:
      *err = why;
      break;
  }
  return false;
}

}  // namespace

CupsPrinter::CupsPrinter(std::string queue, PdfOptions options, OutsideWait* wait)
    : queue_(std::move(queue)), options_(std::move(options)), wait_(wait) {}

bool CupsPrinter::PrintDocument(const DocumentModel& doc, const std::string& title,
                                std::string* err) {
  std::string ignored;
  // A null err is pointed at a local, so RenderPdf and HandOver can always write a reason.
  if (!err) err = &ignored;
  PdfOptions options = options_;
  options.title = title;
  std::string pdf;
  if (!RenderPdf(doc, options, &pdf, err)) return false;

  return HandOver(wait_, err, [&](std::stop_token stop, std::string* why) {
    return SubmitPdfToCups(queue_, title, pdf, stop, why);
  });
}

CupsEmbosser::CupsEmbosser(std::string queue, OutsideWait* wait) : queue_(std::move(queue)), wait_(wait) {}

bool CupsEmbosser::Emboss(const std::string& brf, const std::string& title, std::string* err) {
  std::string ignored;
  if (!err) err = &ignored;
  return HandOver(wait_, err, [&](std::stop_token stop, std::string* why) {
    return SubmitRawToCups(queue_, title, brf, stop, why);
  });
}

PdfFilePrinter::PdfFilePrinter(FileSystem* files, std::string path, PdfOptions options)
    : files_(files), path_(std::move(path)), options_(std::move(options)) {}

bool PdfFilePrinter::PrintDocument(const DocumentModel& doc, const std::string& title,
                                   std::string* err) {
  PdfOptions options = options_;
  options.title = title;
  std::string pdf;
  if (!RenderPdf(doc, options, &pdf, err)) return false;
  // Opening, writing and committing run in turn; the first failing step gives false, with its
  // reason in err.
  const std::unique_ptr<FileWriter> out = OpenOutput(files_, path_, err);
  return out && out->Write(pdf, err) && out->Commit(err);
}

}  // namespace pavodin

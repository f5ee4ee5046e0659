/*
 * Two printers, and both render the document to PDF in memory with their stored options and the
 * caller's title. CupsPrinter looks up its queue, or the default destination, and then creates a
 * job on the default connection. It starts one document, writes the bytes and finishes the
 * document, and it cancels the job when any of these steps fails. PdfFilePrinter hands the bytes
 * to the writer from OpenOutput and commits them only after the write succeeds.
 */
#include "platform/document_printers.h"

#include <cups/cups.h>

#include <utility>

#include "docgen/print_settings.h"

namespace pavodin {
namespace {

std::string CupsError(const char* what) { return std::string(what) + ": " + cupsLastErrorString(); }

}  // namespace

CupsPrinter::CupsPrinter(std::string queue, PdfOptions options)
    : queue_(std::move(queue)), options_(std::move(options)) {}

bool CupsPrinter::PrintDocument(const DocumentModel& doc, const std::string& title,
                                std::string* err) {
  std::string ignored;
  // A null err is allowed; messages then go to a local string.
  if (!err) err = &ignored;
  // A copy, so one call's title never stays in options_ for the next call.
  PdfOptions options = options_;
  options.title = title;
  std::string pdf;
  if (!RenderPdf(doc, options, &pdf, err)) return false;

  cups_dest_t* dest =
      cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue_.empty() ? nullptr : queue_.c_str(), nullptr);
  if (dest == nullptr) {
    *err = CupsError(queue_.empty() ? "no default printer" : ("no printer " + queue_).c_str());
    return false;
  }
  // Copied before cupsFreeDests frees dest and its name with it.
  const std::string name = dest->name;
  cupsFreeDests(1, dest);
  const char* job_title = title.empty() ? "Pavodin" : title.c_str();
  const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.c_str(), job_title, 0, nullptr);
  if (job <= 0) {
    *err = CupsError("job refused");
    return false;
  }
  bool sent = cupsStartDocument(CUPS_HTTP_DEFAULT, name.c_str(), job, job_title, CUPS_FORMAT_PDF,
                                /*last_document=*/1) == HTTP_STATUS_CONTINUE;
  if (sent)
    sent = cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.data(), pdf.size()) == HTTP_STATUS_CONTINUE;
  const ipp_status_t finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, name.c_str());
  // Any status up to IPP_STATUS_OK_CONFLICTING counts as accepted.
  if (!sent || finished > IPP_STATUS_OK_CONFLICTING) {
    *err = CupsError("document not accepted");
    cupsCancelJob2(CUPS_HTTP_DEFAULT, name.c_str(), job, 0);
    return false;
  }
  return true;
}

PdfFilePrinter::PdfFilePrinter(FileSystem* files, std::string path, PdfOptions options)
    : files_(files), path_(std::move(path)), options_(std::move(options)) {}

bool PdfFilePrinter::PrintDocument(const DocumentModel& doc, const std::string& title,
                                   std::string* err) {
  PdfOptions options = options_;
  options.title = title;
  std::string pdf;
  if (!RenderPdf(doc, options, &pdf, err)) return false;
  const std::unique_ptr<FileWriter> out = OpenOutput(files_, path_, err);
  // The chain stops at the first failure, so Commit runs only after the whole PDF is written.
  return out && out->Write(pdf, err) && out->Commit(err);
}

}  // namespace pavodin

#ifndef PAVODIN_DOCGEN_PRINTER_H_
#define PAVODIN_DOCGEN_PRINTER_H_

#include <string>

#include "docgen/document_model.h"

namespace pavodin {

// Where a finished document goes when the user prints it: a print queue, or a
// PDF file for a user without a printer. The real ones are in
// docgen/document_printers.h.
class Printer {
 public:
  virtual ~Printer() = default;
  // Lays `doc` out as pages and hands them over whole; returns once they have
  // all been accepted. `title` (UTF-8) names the job or the file's title.
  // False, with `err` set, when the document was not (or not wholly)
  // accepted, or when the hand-over was given up (a server that does not
  // answer in time, the user's ESC); nothing is left half-written then.
  virtual bool PrintDocument(const DocumentModel& doc, const std::string& title,
                             std::string* err) = 0;
};

}  // namespace pavodin

#endif  // PAVODIN_DOCGEN_PRINTER_H_

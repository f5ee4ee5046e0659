#ifndef PAVODIN_DOCGEN_PDF_RENDER_H_
#define PAVODIN_DOCGEN_PDF_RENDER_H_

#include <cstddef>
#include <string>

#include "docgen/document_model.h"
#include "docgen/page_layout.h"

// The document as a PDF: laid out by docgen/page_layout.h on Pango's fonts
// and drawn with Cairo.

namespace pavodin {

struct PdfOptions {
  PageGeometry page = PageGeometry::A4();
  LayoutDefaults defaults;
  std::string title;  // UTF-8, into the PDF's document information
};

// Renders `doc` into `pdf` (replacing its contents). `pages`, when given,
// receives the page count. False, with `err` set, when Cairo fails.
bool RenderPdf(const DocumentModel& doc, const PdfOptions& options, std::string* pdf,
               std::string* err, size_t* pages = nullptr);

}  // namespace pavodin

#endif  // PAVODIN_DOCGEN_PDF_RENDER_H_

#ifndef PAVODIN_DOCGEN_PANGO_MEASURER_H_
#define PAVODIN_DOCGEN_PANGO_MEASURER_H_

#include <pango/pangocairo.h>

#include <map>
#include <string>

#include "docgen/page_layout.h"

// Text measured and drawn with Pango on fontconfig's fonts, in points. A
// face the document names but the system lacks ("Calibri", "Arial") is
// replaced the way fontconfig chooses (Carlito, Liberation Sans where they
// are installed). Hinting is off, so that what is measured is what a PDF
// page draws at any size.

namespace pavodin {

// The font description of a style; free it with pango_font_description_free.
PangoFontDescription* StyleFontDescription(const TextStyle& style);

// Unhinted outlines and metrics, for measuring and for drawing alike.
void UsePrintFontOptions(PangoContext* context);

// Not thread-safe: one thread at a time.
class PangoMeasurer : public TextMeasurer {
 public:
  PangoMeasurer();
  ~PangoMeasurer() override;
  PangoMeasurer(const PangoMeasurer&) = delete;
  PangoMeasurer& operator=(const PangoMeasurer&) = delete;

  double Width(std::string_view utf8, const TextStyle& style) override;
  FontExtent Extent(const TextStyle& style) override;

 private:
  void Select(const TextStyle& style);

  PangoContext* context_;
  PangoLayout* layout_;
  TextStyle selected_;
  bool has_selected_ = false;
};

}  // namespace pavodin

#endif  // PAVODIN_DOCGEN_PANGO_MEASURER_H_

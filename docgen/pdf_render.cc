/*
 * Turns a document model into PDF bytes held in a string. RenderPdf opens a Cairo PDF surface
 * whose write callback appends each chunk to the caller's string. It then runs the layout with a
 * PangoMeasurer and hands each laid-out page to a PageDrawer, which draws its pieces and ends the
 * page. PageDrawer keeps one Pango layout, changes its font only when the style index changes, and
 * caches underline metrics per style. Cairo's error state is read only after all drawing, and a
 * failure then empties the output and returns false.
 */
#include "docgen/pdf_render.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <utility>
#include <vector>

#include "docgen/pango_measurer.h"

namespace pavodin {
namespace {

// Cairo's write callback: `closure` is the std::string given at surface creation, and it always
// reports success.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Draws laid-out pages onto a Cairo context, one style's font at a time.
class PageDrawer {
 public:
  // `styles_` is indexed by PlacedText::style, and the two underline vectors are sized to match so
  // UnderlineOf can index them directly.
  PageDrawer(cairo_t* cr, std::vector<TextStyle> styles)
      : cr_(cr), layout_(pango_cairo_create_layout(cr)), styles_(std::move(styles)),
        underlines_(styles_.size()), underline_known_(styles_.size(), false) {
    // Drawing uses the same unhinted options as measuring, so glyph widths match the layout.
    // pango_layout_context_changed makes the layout drop what it cached under the old context.
    UsePrintFontOptions(pango_layout_get_context(layout_));
    pango_layout_context_changed(layout_);
  }
  ~PageDrawer() { g_object_unref(layout_); }
  PageDrawer(const PageDrawer&) = delete;
  PageDrawer& operator=(const PageDrawer&) = delete;

  void Draw(const LaidOutPage& page) {
    for (const PlacedText& piece : page.pieces) {
      const TextStyle& style = styles_[piece.style];
      // rgb is packed 0xRRGGBB; for example 0x336699 gives 0.2, 0.4 and 0.6.
      cairo_set_source_rgb(cr_, ((style.rgb >> 16) & 0xFF) / 255.0, ((style.rgb >> 8) & 0xFF) / 255.0,
                           (style.rgb & 0xFF) / 255.0);
      Select(piece.style);
      if (!piece.text.empty()) {
        pango_layout_set_text(layout_, piece.text.data(), static_cast<int>(piece.text.size()));
        // Pango places a layout by its top-left corner, so the first line's baseline is subtracted
        // to put the text's baseline on piece.baseline. A piece at baseline 700 with a layout
        // baseline of 9.5 is moved to y 690.5.
        const double baseline = static_cast<double>(pango_layout_get_baseline(layout_)) / PANGO_SCALE;
        cairo_move_to(cr_, piece.x, piece.baseline - baseline);
        pango_cairo_show_layout(cr_, layout_);
      }
      // The underline is filled across piece.width even when the text is empty.
      if (style.underline) {
        const Underline& u = UnderlineOf(piece.style);
        // `position` counts upward from the baseline, so it is subtracted, and the rectangle grows
        // downward by `thickness`. With position -1.5 and thickness 0.75 at baseline 700, it
        // covers y 701.5 to 702.25.
        cairo_rectangle(cr_, piece.x, piece.baseline - u.position, piece.width, u.thickness);
        cairo_fill(cr_);
      }
    }
    // Each Draw call emits exactly one PDF page, even when the page has no pieces.
    cairo_show_page(cr_);
  }

 private:
  struct Underline {
    double position = 0;  // above the baseline (negative: below)
    double thickness = 0;
  };

  // `selected_` starts at -1, which no uint32_t index can equal, so the first call always sets a
  // font.
  void Select(uint32_t style) {
    if (selected_ == static_cast<int64_t>(style)) return;
    PangoFontDescription* desc = StyleFontDescription(styles_[style]);
    pango_layout_set_font_description(layout_, desc);
    // The layout keeps its own copy of the description, so it is freed here.
    pango_font_description_free(desc);
    selected_ = style;
  }

  // Metrics come from the layout's context, which carries the print font options, and are computed
  // once per style.
  const Underline& UnderlineOf(uint32_t style) {
    if (!underline_known_[style]) {
      PangoFontDescription* desc = StyleFontDescription(styles_[style]);
      PangoFontMetrics* m = pango_context_get_metrics(pango_layout_get_context(layout_), desc, nullptr);
      underlines_[style].position =
          static_cast<double>(pango_font_metrics_get_underline_position(m)) / PANGO_SCALE;
      underlines_[style].thickness =
          static_cast<double>(pango_font_metrics_get_underline_thickness(m)) / PANGO_SCALE;
      // When the font reports no thickness, it falls back to size/16; a 12-point style gets 0.75.
      if (underlines_[style].thickness <= 0) underlines_[style].thickness = styles_[style].size / 16;
      pango_font_metrics_unref(m);
      pango_font_description_free(desc);
      underline_known_[style] = true;
    }
    return underlines_[style];
  }

  cairo_t* cr_;
  PangoLayout* layout_;
  std::vector<TextStyle> styles_;
  std::vector<Underline> underlines_;
  std::vector<bool> underline_known_;
  int64_t selected_ = -1;
};

}  // namespace

// `*pdf` is cleared first so it holds only this render; `*pages` is written only on success.
bool RenderPdf(const DocumentModel& doc, const PdfOptions& options, std::string* pdf,
               std::string* err, size_t* pages) {
  pdf->clear();
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(AppendBytes, pdf, options.page.width, options.page.height);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, options.title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Pavodin");
  cairo_t* cr = cairo_create(surface);
  size_t count = 0;
  {
    PangoMeasurer measurer;
    PageDrawer drawer(cr, ResolveStyles(doc, options.defaults));
    count = LayOutDocument(doc, options.page, options.defaults, &measurer,
                           [&](const LaidOutPage& page) { drawer.Draw(page); });
  }
  // Drawing errors stay latched in the context, so its status is read before it is destroyed.
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  // Finishing flushes the remaining PDF bytes into `*pdf`; the surface status is checked
  // afterwards to catch errors raised while finishing.
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    if (err) *err = std::string("cannot draw the pages: ") + cairo_status_to_string(status);
    // Partial bytes are dropped so a failure never leaves a truncated PDF.
    pdf->clear();
    return false;
  }
  if (pages) *pages = count;
  return true;
}

}  // namespace pavodin

/*
 * Measures text with Pango on Cairo's default font map, set up for print. Hinting and
 * glyph-position rounding are off and resolution is 72, so widths come out in unrounded points, as
 * on a PDF surface. One PangoLayout is reused for every Width call, and Select changes its font
 * only when the style differs from the last. Extent builds a fresh font description each time and
 * reads the font's metrics.
 */
#include "docgen/pango_measurer.h"

namespace pavodin {

// The caller owns the returned description and must free it. Underline and colour take no part in
// measuring.
PangoFontDescription* StyleFontDescription(const TextStyle& style) {
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, style.font.c_str());
  pango_font_description_set_weight(desc, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(desc, style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  // Absolute: in the surface's units, which are points on a PDF page.
  pango_font_description_set_absolute_size(desc, style.size * PANGO_SCALE);
  return desc;
}

void UsePrintFontOptions(PangoContext* context) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  // At 72 dots per inch, one device unit is one point.
  pango_cairo_context_set_resolution(context, 72);
#if PANGO_VERSION_CHECK(1, 44, 0)
  pango_context_set_round_glyph_positions(context, FALSE);
#endif
}

PangoMeasurer::PangoMeasurer()
    : context_(pango_font_map_create_context(pango_cairo_font_map_get_default())) {
  UsePrintFontOptions(context_);
  layout_ = pango_layout_new(context_);
}

PangoMeasurer::~PangoMeasurer() {
  g_object_unref(layout_);
  g_object_unref(context_);
}

// Skips rebuilding the font description when the same style is measured repeatedly.
void PangoMeasurer::Select(const TextStyle& style) {
  if (has_selected_ && selected_ == style) return;
  PangoFontDescription* desc = StyleFontDescription(style);
  pango_layout_set_font_description(layout_, desc);
  pango_font_description_free(desc);
  selected_ = style;
  has_selected_ = true;
}

double PangoMeasurer::Width(std::string_view utf8, const TextStyle& style) {
  Select(style);
  // Passes an explicit byte length, so the view need not be NUL-terminated.
  pango_layout_set_text(layout_, utf8.data(), static_cast<int>(utf8.size()));
  PangoRectangle logical;
  pango_layout_get_extents(layout_, nullptr, &logical);
  // The logical width is the advance, in Pango units, converted to points.
  return static_cast<double>(logical.width) / PANGO_SCALE;
}

FontExtent PangoMeasurer::Extent(const TextStyle& style) {
  PangoFontDescription* desc = StyleFontDescription(style);
  PangoFontMetrics* metrics = pango_context_get_metrics(context_, desc, nullptr);
  FontExtent e;
  e.ascent = static_cast<double>(pango_font_metrics_get_ascent(metrics)) / PANGO_SCALE;
  e.descent = static_cast<double>(pango_font_metrics_get_descent(metrics)) / PANGO_SCALE;
  pango_font_metrics_unref(metrics);
  pango_font_description_free(desc);
  return e;
}

}  // namespace pavodin

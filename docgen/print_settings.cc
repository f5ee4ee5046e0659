/*
 * Reads the [PAVODIN] print keys and picks the page size. Queue and paper are trimmed, and the
 * paper is kept in the letter case it was written in; only ChoosePaper compares it
 * case-insensitively.
 */
#include "docgen/print_settings.h"

#include "platform/text_util.h"
#include "platform/setting_values.h"

namespace pavodin {
namespace {

std::string Trimmed(std::string_view s) { return std::string(TrimBlanks(s)); }

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(UpperKey(static_cast<uint8_t>(c)));
  return s;
}

}  // namespace

PrintSettings ReadPrintSettings(SuiteSettings* settings) {
  PrintSettings p;
  p.queue = Trimmed(settings->ReadSuiteSetting("PAVODIN", "IMPRESSORA"));
  p.save_pdf = SwitchOn(Trimmed(settings->ReadSuiteSetting("PAVODIN", "SALVARPDF")));
  p.paper = Trimmed(settings->ReadSuiteSetting("PAVODIN", "PAPEL"));
  return p;
}

// The configured name wins. Only an unrecognised or empty name falls back to the locale's exact
// 216 × 279 Letter size, and anything else gives A4.
PageGeometry ChoosePaper(std::string_view configured, int locale_width_mm, int locale_height_mm) {
  const std::string name = Upper(Trimmed(configured));
  if (name == "A4") return PageGeometry::A4();
  if (name == "CARTA" || name == "LETTER") return PageGeometry::Letter();
  // "A3" with a 216 × 279 locale therefore gives Letter.
  if (locale_width_mm == 216 && locale_height_mm == 279) return PageGeometry::Letter();
  return PageGeometry::A4();
}

}  // namespace pavodin

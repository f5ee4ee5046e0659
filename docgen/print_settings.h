#ifndef PAVODIN_DOCGEN_PRINT_SETTINGS_H_
#define PAVODIN_DOCGEN_PRINT_SETTINGS_H_

#include <string>
#include <string_view>

#include "docgen/docgen_services.h"
#include "docgen/page_layout.h"

// How the Print command prints, from the suite configuration ([PAVODIN]):
//   IMPRESSORA  the print queue; empty: the system's default destination
//   SALVARPDF   a switch (S, Sim, 1...; N or empty: off): save "<name>.pdf"
//               beside the text instead of printing
//   PAPEL       A4 or CARTA (Letter); empty: the paper of the locale

namespace pavodin {

struct PrintSettings {
  std::string queue;
  bool save_pdf = false;
  std::string paper;  // as configured
};

PrintSettings ReadPrintSettings(SuiteSettings* settings);

// The page for a configured paper name ("A4"; "CARTA" or "LETTER",
// in any letter case for US Letter). Anything else, or empty, follows the
// locale's paper size in millimetres (LC_PAPER: Letter is 216 × 279); with
// no locale size (0) the page is A4.
PageGeometry ChoosePaper(std::string_view configured, int locale_width_mm, int locale_height_mm);

}  // namespace pavodin

#endif  // PAVODIN_DOCGEN_PRINT_SETTINGS_H_

#ifndef PAVODIN_DOCGEN_BRAILLE_SETTINGS_H_
#define PAVODIN_DOCGEN_BRAILLE_SETTINGS_H_

#include <string>
#include <string_view>

#include "docgen/braille_layout.h"
#include "docgen/braille_text.h"
#include "docgen/docgen_services.h"

// How the braille command (B) makes its file, from the suite configuration
// ([PAVODIN]):
//   TABELABRAILLE      the liblouis table (or a list of them, separated by
//                      commas, as liblouis takes it); empty: pt-pt-g1.utb.
//                      A path may be written the suite's way (see
//                      MapSuitePath in platform/paths.h)
//   CELULASLINHA       cells a line, 8 to 1000; anything else: 40
//   LINHASPAGINA       lines a page, 2 to 1000; anything else: 25
//   FORMATOBRAILLE     UNICODE (any letter case): Unicode braille; anything
//                      else: BRF
//   IMPRESSORABRAILLE  a CUPS queue (an embosser) the BRF is also sent to;
//                      empty: none

namespace pavodin {

struct BrailleSettings {
  std::string table;
  BrailleLayoutOptions layout;
  BrailleFormat format = BrailleFormat::kBrf;
  std::string embosser;
};

// `data_dir` stands for c:\tarmil in a table's path.
BrailleSettings ReadBrailleSettings(SuiteSettings* settings, std::string_view data_dir);

}  // namespace pavodin

#endif  // PAVODIN_DOCGEN_BRAILLE_SETTINGS_H_

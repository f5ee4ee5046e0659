#ifndef PAVODIN_DOCGEN_LOCALE_PAPER_H_
#define PAVODIN_DOCGEN_LOCALE_PAPER_H_

#include <string_view>

#include "docgen/page_layout.h"

namespace pavodin {

// The page for a configured paper name (see ChoosePaper), the locale's
// paper (LC_PAPER of the environment) standing in for an empty one.
PageGeometry PaperFor(std::string_view configured);

}  // namespace pavodin

#endif  // PAVODIN_DOCGEN_LOCALE_PAPER_H_

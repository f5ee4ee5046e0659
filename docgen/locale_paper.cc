/*
 * Reads the environment's LC_PAPER width and height through glibc and hands them to ChoosePaper,
 * passing zeros when that locale cannot be created.
 */
#include "docgen/locale_paper.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdint>

#include "docgen/print_settings.h"

namespace pavodin {

PageGeometry PaperFor(std::string_view configured) {
  int width = 0, height = 0;
  if (locale_t loc = newlocale(LC_PAPER_MASK, "", nullptr)) {
    // glibc returns these integers inside the pointer itself, hence the cast through intptr_t.
    width = static_cast<int>(reinterpret_cast<intptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, loc)));
    height = static_cast<int>(reinterpret_cast<intptr_t>(nl_langinfo_l(_NL_PAPER_HEIGHT, loc)));
    freelocale(loc);
  }
  return ChoosePaper(configured, width, height);
}

}  // namespace pavodin

#include <cstdio>

#include "docgen/docx_package.h"
#include "platform/program_modules.h"

namespace pavodin {

bool BuildDocxPackage(const DocumentModel& doc, const DocxProperties& properties,
                      std::string* bytes, std::string* err) {
  std::string why;
  auto build = reinterpret_cast<DocxPackageEntry>(ProgramModuleEntry(kDocxModule, kDocxPackageEntry, &why));
  if (build == nullptr) {
    // The save fails with the usual message; the reason is for whoever
    // looks after the installation.
    std::fprintf(stderr, "pavodin: %s\n", why.c_str());
    if (err) *err = why;
    return false;
  }
  return build(&doc, &properties, bytes, err);
}

}  // namespace pavodin

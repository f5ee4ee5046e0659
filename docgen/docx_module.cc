// The .docx module: the zip writer, with libzip, for the program to load
// when it first saves a document (docgen/docx_package.h).

#include "docgen/docx_package.h"
#include "platform/program_modules.h"

extern "C" __attribute__((visibility("default"))) bool pavodin_build_docx_package(
    const pavodin::DocumentModel* doc, const pavodin::DocxProperties* properties, std::string* bytes,
    std::string* err) {
  return pavodin::BuildDocxPackage(*doc, *properties, bytes, err);
}

PAVODIN_MODULE_ENTRY_BUILD

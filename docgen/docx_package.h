#ifndef PAVODIN_DOCGEN_DOCX_PACKAGE_H_
#define PAVODIN_DOCGEN_DOCX_PACKAGE_H_

#include <string>

#include "docgen/document_model.h"
#include "docgen/docx_parts.h"

namespace pavodin {

// The bytes of a .docx file (a zip package) holding `doc`. The document part
// is produced piece by piece while it is compressed. False (and `err` set)
// when the package could not be built.
// Tools and tests link the zip writer in (docx_package.cc); the program
// loads it with its .docx module when it first saves a document
// (docx_package_loaded.cc, see platform/program_modules.h), so that it starts
// without libzip and the libraries libzip brings.
bool BuildDocxPackage(const DocumentModel& doc, const DocxProperties& properties,
                      std::string* bytes, std::string* err);

// The .docx module's entry point, exported in C so that it is found by name.
using DocxPackageEntry = bool (*)(const DocumentModel* doc, const DocxProperties* properties,
                                  std::string* bytes, std::string* err);
constexpr char kDocxModule[] = "pavodin-docx.so";
constexpr char kDocxPackageEntry[] = "pavodin_build_docx_package";

}  // namespace pavodin

#endif  // PAVODIN_DOCGEN_DOCX_PACKAGE_H_

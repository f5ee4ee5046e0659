#include "docgen/docx_package.h"

#include <utility>

#include "docgen/zip_writer.h"

namespace pavodin {

bool BuildDocxPackage(const DocumentModel& doc, const DocxProperties& properties,
                      std::string* bytes, std::string* err) {
  ZipWriter zip(ZipTimeOf(properties.modified_utc));
  // The document part is deflated as it is written. The fixed parts, a few
  // hundred bytes each, are stored: deflating them would save about a
  // kilobyte per package.
  DocumentXmlWriter document(doc);
  const bool ok = zip.AddStored("[Content_Types].xml", ContentTypesXml()) &&
                  zip.AddStored("_rels/.rels", PackageRelsXml()) &&
                  zip.AddDeflated("word/document.xml",
                                  [&document](std::string* piece) { return document.NextPiece(piece); }) &&
                  zip.AddStored("docProps/core.xml", CorePropertiesXml(properties)) &&
                  zip.AddStored("docProps/app.xml", AppPropertiesXml()) &&
                  zip.AddStored("word/_rels/document.xml.rels", DocumentRelsXml()) &&
                  zip.AddStored("word/styles.xml", StylesXml()) &&
                  zip.AddStored("word/settings.xml", SettingsXml());
  std::string package;
  if (!ok || !zip.Finish(&package)) {
    if (err) *err = "cannot write the document package: " + zip.error();
    return false;
  }
  *bytes = std::move(package);
  return true;
}

}  // namespace pavodin

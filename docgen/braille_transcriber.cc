/*
 * Lays a printed document out as braille pages kept in memory.
 */
#include "docgen/braille_transcriber.h"

namespace pavodin {

bool BrailleTranscriber::PrintDocument(const DocumentModel& doc, const std::string&, std::string* err) {
  pages_.clear();
  if (LayOutBraille(doc, translator_, options_, &pages_, err)) return true;
  // Cleared again so that a failed layout leaves no partial pages.
  pages_.clear();
  return false;
}

}  // namespace pavodin

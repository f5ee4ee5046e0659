#ifndef PAVODIN_DOCGEN_BRAILLE_TRANSCRIBER_H_
#define PAVODIN_DOCGEN_BRAILLE_TRANSCRIBER_H_

#include <string>
#include <vector>

#include "docgen/braille_layout.h"
#include "docgen/braille_translator.h"
#include "docgen/printer.h"

// Where the braille command (B) has the word processor print: into braille
// pages kept in memory, which the command then saves beside the text and,
// when the configuration names one, sends to an embosser.

namespace pavodin {

class BrailleTranscriber : public Printer {
 public:
  // `translator` is not owned and must outlive this.
  BrailleTranscriber(BrailleTranslator* translator, BrailleLayoutOptions options)
      : translator_(translator), options_(options) {}

  // Replaces the pages with those of `doc`; false, with `err` set, when the
  // translator fails (the pages are then empty).
  bool PrintDocument(const DocumentModel& doc, const std::string& title, std::string* err) override;

  const std::vector<BraillePage>& pages() const { return pages_; }

 private:
  BrailleTranslator* translator_;
  BrailleLayoutOptions options_;
  std::vector<BraillePage> pages_;
};

// A braille embosser: takes BRF as it is.
class Embosser {
 public:
  virtual ~Embosser() = default;
  // Hands `brf` over whole as one job named `title` (UTF-8); returns once it
  // has been accepted. False, with `err` set, when it was not (or not wholly)
  // accepted or the hand-over was given up.
  virtual bool Emboss(const std::string& brf, const std::string& title, std::string* err) = 0;
};

}  // namespace pavodin

#endif  // PAVODIN_DOCGEN_BRAILLE_TRANSCRIBER_H_

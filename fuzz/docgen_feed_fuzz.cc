// Arbitrary bytes through loading, the document feed and the tag language
// into the in-memory document, whose document part must come out
// well-formed, as long as measured, and the same whether written whole or
// piece by piece. Nothing is compressed here: the package is docx_package_fuzz's.
//
// Input: initial-formatting text, a line "%%", then the tagged text; without
// "%%" everything is the tagged text. The raw bytes are also typed straight
// through the tag language, without decoding, to reach the document with
// malformed UTF-8.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "testing/docgen_fakes.h"
#include "docgen/document_feed.h"
#include "docgen/docx_check.h"
#include "docgen/docx_parts.h"
#include "docgen/docx_word.h"
#include "docgen/generate_command.h"
#include "docgen/tag_language.h"
#include "platform/file_system.h"

namespace {

std::string FixedTime() { return "2026-01-01T00:00:00Z"; }

void CheckDocumentPart(const pavodin::DocumentModel* doc, size_t piece_size) {
  using pavodin::DocumentXmlWriter;
  if (doc == nullptr) __builtin_trap();
  const std::string whole = DocumentXmlWriter::WholeXml(*doc);
  std::string err;
  if (!pavodin::CheckWellFormedXml(whole, &err)) __builtin_trap();
  DocumentXmlWriter writer(*doc);
  std::string pieces;
  while (writer.NextPiece(&pieces, piece_size)) {
  }
  if (pieces != whole) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pavodin;
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  std::string_view formatting, text = all;
  const size_t split = all.find("\n%%\n");
  if (split != std::string_view::npos) {
    formatting = all.substr(0, split);
    text = all.substr(split + 4);
  }
  // Small pieces, so that piece boundaries fall everywhere in the part.
  const size_t piece_size = size == 0 ? 1 : 1 + data[size - 1] % 97;

  MemoryFileSystem files;
  files.files["/data/fenditra.ini"] = std::string(formatting);
  files.files["in.txt"] = std::string(text);
  DocxWord word(&files, "fuzz", "fuzz", FixedTime);
  SilentFeedback feedback;
  MapSettings settings;
  DocumentFeedEnv env{&word, &feedback, &settings, &files, "/data", "/home/ana/.config/pavodin"};

  TextLines lines;
  if (!loadInputFile(&files, "in.txt", &lines)) __builtin_trap();
  if (!buildDocument(env, lines, 0, static_cast<int64_t>(lines.size()) - 1)) __builtin_trap();
  CheckDocumentPart(word.document(), piece_size);

  DocxWord raw(&files, "raw", "fuzz", FixedTime);
  raw.startWord();
  TagInterpreter tags(&raw, &feedback);
  tags.typeTaggedText(all);
  CheckDocumentPart(raw.document(), piece_size);
  return 0;
}

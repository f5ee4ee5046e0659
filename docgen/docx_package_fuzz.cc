// The .docx package writer on documents made from arbitrary bytes: the
// package must open, hold its eight parts, and the parts that depend on the
// input (the document and its properties) must be well-formed XML. The other
// parts are fixed texts, checked by the unit tests.
//
// Input: a first line that names the input file (its title goes into the
// properties, whatever bytes it holds), then a tagged text typed through the
// tag language as it stands.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "docgen/docgen_fakes.h"
#include "docgen/docx_check.h"
#include "docgen/docx_package.h"
#include "docgen/docx_word.h"
#include "docgen/generate_command.h"
#include "docgen/tag_language.h"
#include "platform/file_system.h"

namespace {

void CheckPart(const std::string& package, const std::string& name) {
  std::string xml, err;
  if (!pavodin::ReadZipEntry(package, name, &xml, &err)) __builtin_trap();
  if (!pavodin::CheckWellFormedXml(xml, &err)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pavodin;
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const size_t line_end = all.find('\n');
  const std::string_view name = all.substr(0, line_end);
  const std::string_view text = line_end == std::string_view::npos ? "" : all.substr(line_end + 1);

  MemoryFileSystem files;
  DocxWord word(&files, DocumentTitle(name), std::string(name), [] { return "2026-01-01T00:00:00Z"; });
  SilentFeedback feedback;
  word.startWord();
  TagInterpreter tags(&word, &feedback);
  tags.typeTaggedText(text);

  std::string err;
  if (!word.saveDocument("out", &err)) __builtin_trap();
  const std::string& package = files.files["out.docx"];
  std::vector<std::string> names;
  if (!ZipEntryNames(package, &names, &err) || names.size() != 8) __builtin_trap();
  CheckPart(package, "word/document.xml");
  CheckPart(package, "docProps/core.xml");
  return 0;
}

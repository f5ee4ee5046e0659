// The .docx package writer on documents made from arbitrary bytes: the
// package must open and hold its eight parts, each well-formed XML.
//
// Input: a first line that names the input file (its title goes into the
// properties, whatever bytes it holds), then a tagged text typed through the
// tag language as it stands.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "testing/docgen_fakes.h"
#include "docgen/docx_check.h"
#include "docgen/docx_word.h"
#include "docgen/generate_command.h"
#include "docgen/tag_language.h"
#include "platform/file_system.h"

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
  std::vector<std::pair<std::string, std::string>> parts;
  if (!ReadZipEntries(files.files["out.docx"], &parts, &err) || parts.size() != 8) __builtin_trap();
  for (const auto& part : parts) {
    if (!CheckWellFormedXml(part.second, &err)) __builtin_trap();
  }
  return 0;
}

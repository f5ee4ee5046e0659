/*
 * Reads the braille command's settings from the PAVODIN section, trimming each value and putting a
 * default in place of any that is missing or out of range. Sizes must be whole numbers between a
 * minimum taken from the layout and 1000. Each path in the table list is mapped to the suite's
 * folders, and the format is compared in any letter case.
 */
#include "docgen/braille_settings.h"

#include "docgen/louis_translator.h"
#include "platform/paths.h"
#include "platform/setting_values.h"
#include "platform/text_util.h"

namespace pavodin {
namespace {

// Upper bound for both cells and lines; the lower bounds are the layout's smallest page.
constexpr int kMaxBrailleSize = 1000;

std::string Setting(SuiteSettings* settings, std::string_view key) {
  return std::string(TrimBlanks(settings->ReadSuiteSetting("PAVODIN", key)));
}

// A value below `smallest` or above 1000 gives `otherwise`. For example, 7 gives 40 for
// CELULASLINHA (minimum 8) but stays 7 for LINHASPAGINA (minimum 2).
int SizeSetting(SuiteSettings* settings, std::string_view key, int smallest, int otherwise) {
  const int value = WholeNumberOr(Setting(settings, key), otherwise);
  return value >= smallest && value <= kMaxBrailleSize ? value : otherwise;
}

// Each table of a list named by a path is mapped as the suite's paths are;
// a bare name is left for liblouis to look up in its own folders.
std::string MapTables(std::string_view tables, std::string_view data_dir) {
  std::string mapped;
  // An empty list yields one empty entry and so an empty result. In
  // "unicode.dis,d:\tabelas\minha.ctb" only the second entry has a separator, so only it is
  // mapped.
  for (;;) {
    const size_t comma = tables.find(',');
    const std::string_view table = tables.substr(0, comma);
    const bool is_path = table.find_first_of("/\\") != std::string_view::npos;
    mapped += is_path ? MapSuitePath(table, data_dir) : std::string(table);
    if (comma == std::string_view::npos) return mapped;
    mapped += ',';
    tables.remove_prefix(comma + 1);
  }
}

}  // namespace

BrailleSettings ReadBrailleSettings(SuiteSettings* settings, std::string_view data_dir) {
  BrailleSettings b;
  b.table = MapTables(Setting(settings, "TABELABRAILLE"), data_dir);
  // Also covers a list that is empty after trimming.
  if (b.table.empty()) b.table = kDefaultBrailleTable;
  b.layout.cells_per_line = SizeSetting(settings, "CELULASLINHA", kMinBrailleCells, 40);
  b.layout.lines_per_page = SizeSetting(settings, "LINHASPAGINA", kMinBrailleLines, 25);
  std::string format = Setting(settings, "FORMATOBRAILLE");
  // Upper-cased byte by byte, so "unicode" matches too; any other text leaves BRF.
  for (char& c : format) c = static_cast<char>(UpperKey(static_cast<uint8_t>(c)));
  if (format == "UNICODE") b.format = BrailleFormat::kUnicode;
  b.embosser = Setting(settings, "IMPRESSORABRAILLE");
  return b;
}

}  // namespace pavodin

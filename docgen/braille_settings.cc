#include "docgen/braille_settings.h"

#include "docgen/louis_translator.h"
#include "platform/setting_values.h"
#include "platform/text_util.h"

namespace pavodin {
namespace {

constexpr int kMaxBrailleSize = 1000;

std::string Setting(SuiteSettings* settings, std::string_view key) {
  return std::string(TrimBlanks(settings->ReadSuiteSetting("PAVODIN", key)));
}

int SizeSetting(SuiteSettings* settings, std::string_view key, int smallest, int otherwise) {
  const int value = WholeNumberOr(Setting(settings, key), otherwise);
  return value >= smallest && value <= kMaxBrailleSize ? value : otherwise;
}

}  // namespace

BrailleSettings ReadBrailleSettings(SuiteSettings* settings) {
  BrailleSettings b;
  b.table = Setting(settings, "TABELABRAILLE");
  if (b.table.empty()) b.table = kDefaultBrailleTable;
  b.layout.cells_per_line = SizeSetting(settings, "CELULASLINHA", kMinBrailleCells, 40);
  b.layout.lines_per_page = SizeSetting(settings, "LINHASPAGINA", kMinBrailleLines, 25);
  std::string format = Setting(settings, "FORMATOBRAILLE");
  for (char& c : format) c = static_cast<char>(UpperKey(static_cast<uint8_t>(c)));
  if (format == "UNICODE") b.format = BrailleFormat::kUnicode;
  b.embosser = Setting(settings, "IMPRESSORABRAILLE");
  return b;
}

}  // namespace pavodin

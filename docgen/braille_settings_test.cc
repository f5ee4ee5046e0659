/*
 * Checks the defaults for missing keys, the reading and range checks of each key, and how table
 * paths are mapped.
 */
#include "docgen/braille_settings.h"

#include <gtest/gtest.h>

#include "testing/docgen_fakes.h"

namespace pavodin {
namespace {

// An empty map stands for a configuration with none of the keys set.
TEST(BrailleSettingsTest, MissingKeysGiveThePortugueseFortyByTwentyFiveBrf) {
  MapSettings settings;
  const BrailleSettings b = ReadBrailleSettings(&settings, "/data");
  EXPECT_EQ(b.table, "pt-pt-g1.utb");
  EXPECT_EQ(b.layout.cells_per_line, 40);
  EXPECT_EQ(b.layout.lines_per_page, 25);
  EXPECT_EQ(b.format, BrailleFormat::kBrf);
  EXPECT_EQ(b.embosser, "");
}

TEST(BrailleSettingsTest, EachKeyIsReadAndAValueOutOfRangeIsTheDefault) {
  MapSettings settings;
  // The blanks around the table name must be trimmed away.
  settings.values = {{"PAVODIN/TABELABRAILLE", " pt-pt-comp8.ctb "}, {"PAVODIN/CELULASLINHA", "32"},
                     {"PAVODIN/LINHASPAGINA", "28"}, {"PAVODIN/FORMATOBRAILLE", "unicode"},
                     {"PAVODIN/IMPRESSORABRAILLE", "Index"}};
  BrailleSettings b = ReadBrailleSettings(&settings, "/data");
  EXPECT_EQ(b.table, "pt-pt-comp8.ctb");
  EXPECT_EQ(b.layout.cells_per_line, 32);
  EXPECT_EQ(b.layout.lines_per_page, 28);
  EXPECT_EQ(b.format, BrailleFormat::kUnicode);
  EXPECT_EQ(b.embosser, "Index");

  struct Size {
    const char* value;
    int cells;
    int lines;
  };
  // Both keys get the same value each round, so one value tests both ranges. 7 and 2 pass only for
  // lines; 8 and 1000 pass for both; 1 and 1001 fail both; text and a negative number fall back to
  // the defaults.
  for (const Size& s : {Size{"7", 40, 7}, Size{"8", 8, 8}, Size{"2", 40, 2}, Size{"1", 40, 25},
                        Size{"1000", 1000, 1000}, Size{"1001", 40, 25}, Size{"30 celulas", 40, 25},
                        Size{"-40", 40, 25}}) {
    settings.values["PAVODIN/CELULASLINHA"] = s.value;
    settings.values["PAVODIN/LINHASPAGINA"] = s.value;
    b = ReadBrailleSettings(&settings, "/data");
    EXPECT_EQ(b.layout.cells_per_line, s.cells) << s.value;
    EXPECT_EQ(b.layout.lines_per_page, s.lines) << s.value;
  }
  // Anything but UNICODE, even when set explicitly, gives BRF.
  settings.values["PAVODIN/FORMATOBRAILLE"] = "BRF";
  EXPECT_EQ(ReadBrailleSettings(&settings, "/data").format, BrailleFormat::kBrf);
}

TEST(BrailleSettingsTest, ATablesPathIsWrittenTheSuitesWay) {
  MapSettings settings;
  // Only entries holding a slash or backslash are mapped: a c:\tarmil path moves under the data
  // folder, while bare names pass through unchanged.
  const struct {
    const char* configured;
    const char* table;
  } cases[] = {
      {"c:\\tarmil\\braille\\pt-br.utb", "/data/braille/pt-br.utb"},
      {"unicode.dis,d:\\tabelas\\minha.ctb", "unicode.dis,/tabelas/minha.ctb"},
      {"/usr/share/liblouis/tables/pt-pt-g2.ctb", "/usr/share/liblouis/tables/pt-pt-g2.ctb"},
      {"pt-pt-g2.ctb", "pt-pt-g2.ctb"},
  };
  for (const auto& c : cases) {
    settings.values["PAVODIN/TABELABRAILLE"] = c.configured;
    EXPECT_EQ(ReadBrailleSettings(&settings, "/data").table, c.table) << c.configured;
  }
}

}  // namespace
}  // namespace pavodin

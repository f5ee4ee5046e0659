/*
 * Tests ReadPrintSettings on empty and filled MapSettings, whose keys are "SECTION/KEY", and
 * ChoosePaper across names and locale sizes. Pages are told apart by width: 595.3 for A4, 612 for
 * Letter.
 */
#include "docgen/print_settings.h"

#include <gtest/gtest.h>

#include "testing/docgen_fakes.h"

namespace pavodin {
namespace {

TEST(PrintSettingsTest, ReadsTheQueueTheSwitchAndThePaper) {
  MapSettings settings;
  PrintSettings p = ReadPrintSettings(&settings);
  EXPECT_EQ(p.queue, "");
  EXPECT_FALSE(p.save_pdf);
  EXPECT_EQ(p.paper, "");
  // The queue comes back trimmed; the paper keeps its lower case.
  settings.values["PAVODIN/IMPRESSORA"] = " Escritorio ";
  settings.values["PAVODIN/SALVARPDF"] = "Sim";
  settings.values["PAVODIN/PAPEL"] = "carta";
  p = ReadPrintSettings(&settings);
  EXPECT_EQ(p.queue, "Escritorio");
  EXPECT_TRUE(p.save_pdf);
  EXPECT_EQ(p.paper, "carta");
  // "nao", empty and blank-only values all leave the switch off.
  for (const char* off : {"N", "nao", "", "  "}) {
    settings.values["PAVODIN/SALVARPDF"] = off;
    EXPECT_FALSE(ReadPrintSettings(&settings).save_pdf) << off;
  }
}

// The "A3" case shows that an unknown name defers to the locale.
TEST(PrintSettingsTest, PaperComesFromTheConfigurationThenTheLocale) {
  struct {
    const char* configured;
    int width_mm, height_mm;
    double page_width;
  } cases[] = {
      {"", 0, 0, 595.3},       {"", 210, 297, 595.3},     {"", 216, 279, 612},
      {"A4", 216, 279, 595.3}, {"a4", 0, 0, 595.3},       {"CARTA", 210, 297, 612},
      {"Letter", 0, 0, 612},   {" carta ", 0, 0, 612},    {"A3", 216, 279, 612},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(ChoosePaper(c.configured, c.width_mm, c.height_mm).width, c.page_width)
        << c.configured << " " << c.width_mm;
}

}  // namespace
}  // namespace pavodin

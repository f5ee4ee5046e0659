/*
 * Checks which initial-formatting file is read or edited for each configuration, and that editing
 * creates the per-user copy once from the configured file under /usr/share/pavodin.
 */
#include "docgen/initial_formatting.h"

#include <gtest/gtest.h>

namespace pavodin {
namespace {

constexpr char kShipped[] = "/usr/share/pavodin/fenditra.ini";
constexpr char kCopy[] = "/home/ana/.config/pavodin/fenditra.ini";

TEST(InitialFormatting, DocumentsStartFromTheUsersCopyOfTheShippedFileOnceThereIsOne) {
  struct Case {
    const char* name;
    const char* configured;
    const char* user_dir;
    bool copy_exists;
    const char* want;
  } cases[] = {
      {"fresh installation", "", "/home/ana/.config/pavodin", false, kShipped},
      {"after the first edit", "", "/home/ana/.config/pavodin", true, kCopy},
      {"the default written out", "C:\\TARMIL\\fenditra.ini", "/home/ana/.config/pavodin", true, kCopy},
      {"a file of the user's choice", "/home/ana/fmt.ini", "/home/ana/.config/pavodin", true, "/home/ana/fmt.ini"},
      {"no user folder", "", "", true, kShipped},
  };
  // The copy is created only when the case asks for it; the configured file is never written, so
  // only the path returned is checked.
  for (const Case& c : cases) {
    MemoryFileSystem files;
    if (c.copy_exists) files.files[kCopy] = "<tamanho 14>";
    EXPECT_EQ(InitialFormattingToRead({c.configured, "/usr/share/pavodin", c.user_dir}, &files), c.want)
        << c.name;
  }
}

TEST(InitialFormatting, EditingMakesTheCopyFromTheShippedFileOnce) {
  MemoryFileSystem files;
  files.files[kShipped] = "<fonte Arial>";
  const InitialFormattingPlaces places{"", "/usr/share/pavodin", "/home/ana/.config/pavodin"};
  EXPECT_EQ(InitialFormattingToEdit(places, &files, nullptr), kCopy);
  EXPECT_EQ(files.files.at(kCopy), "<fonte Arial>");
  EXPECT_TRUE(files.DirectoryExists("/home/ana/.config"));

  // Once the copy exists it is returned unchanged and the configured file is left alone.
  files.files[kCopy] = "<tamanho 14>";
  EXPECT_EQ(InitialFormattingToEdit(places, &files, nullptr), kCopy);
  EXPECT_EQ(files.files.at(kCopy), "<tamanho 14>");
  EXPECT_EQ(files.files.at(kShipped), "<fonte Arial>");
}

TEST(InitialFormatting, WithoutAShippedFileTheCopyStartsEmpty) {
  MemoryFileSystem files;
  // No file under /usr/share/pavodin, so the copy is created with empty contents.
  EXPECT_EQ(InitialFormattingToEdit({"", "/usr/share/pavodin", "/home/ana/.config/pavodin"}, &files, nullptr),
            kCopy);
  EXPECT_EQ(files.files.at(kCopy), "");
}

TEST(InitialFormatting, AFileTheConfigurationNamesIsEditedWhereItIsAndNotMade) {
  MemoryFileSystem files;
  // A configured name other than the default maps to /fmt/a.ini, and nothing is created, even
  // though no file exists there.
  EXPECT_EQ(InitialFormattingToEdit({"d:\\fmt\\a.ini", "/usr/share/pavodin", "/home/ana/.config/pavodin"},
                                    &files, nullptr),
            "/fmt/a.ini");
  EXPECT_TRUE(files.files.empty());
}

}  // namespace
}  // namespace pavodin

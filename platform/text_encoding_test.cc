#include "platform/text_encoding.h"

#include <gtest/gtest.h>

namespace pavodin {
namespace {

TEST(TextEncodingTest, RoundTripsEveryWindows1252Byte) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string utf8 = Cp1252ToUtf8(all);
  EXPECT_TRUE(IsValidUtf8(utf8));
  EXPECT_EQ(Utf8ToCp1252(utf8), all);
}

TEST(TextEncodingTest, ConvertsPortugueseAndTypographicCharacters) {
  EXPECT_EQ(Utf8ToCp1252("op\xC3\xA7\xC3\xA3o \xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D"),
            "op\xE7\xE3o \x80 \x93x\x94");
  EXPECT_EQ(Cp1252ToUtf8("\xE9"), "\xC3\xA9");
  EXPECT_EQ(Utf8ToCp1252("\xE4\xB8\xAD"), "?");  // no Windows-1252 byte
}

TEST(TextEncodingTest, ReadsFilesAsUtf8OnlyWhenValid) {
  EXPECT_EQ(FileTextToCp1252("\xEF\xBB\xBF" "a\xC3\xA7"), "a\xE7");
  EXPECT_EQ(FileTextToCp1252("a\xE7\xE3o"), "a\xE7\xE3o");  // Windows-1252 as it stands
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));                     // overlong "/"
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));                 // surrogate
  EXPECT_FALSE(IsValidUtf8("\xE2\x82"));                     // cut short
}

// UTF-8 "A ação do coração." and Windows-1252 "é".
#define ACAO_UTF8 "A a\xC3\xA7\xC3\xA3o do cora\xC3\xA7\xC3\xA3o."
#define E_1252 "\xE9"
#define E_UTF8 "\xC3\xA9"

TEST(TextEncodingTest, ReadsEachPartOfAMixedFileInItsOwnEncoding) {
  struct {
    const char* what;
    std::string bytes;
    std::string utf8;
  } cases[] = {
      {"pure UTF-8", ACAO_UTF8 "\n", ACAO_UTF8 "\n"},
      {"pure Windows-1252", "A a\xE7\xE3o do cora\xE7\xE3o.\n", ACAO_UTF8 "\n"},
      {"stray byte on a line of its own", ACAO_UTF8 "\nUma linha com " E_1252 " solto.\n",
       ACAO_UTF8 "\nUma linha com " E_UTF8 " solto.\n"},
      {"stray byte at the start", E_1252 " " ACAO_UTF8, E_UTF8 " " ACAO_UTF8},
      {"stray byte in the middle of a UTF-8 line", "A a\xC3\xA7\xC3\xA3o " E_1252 " do cora\xC3\xA7\xC3\xA3o.",
       "A a\xC3\xA7\xC3\xA3o " E_UTF8 " do cora\xC3\xA7\xC3\xA3o."},
      {"stray byte at the end", ACAO_UTF8 " " E_1252, ACAO_UTF8 " " E_UTF8},
      {"stray typographic quotes", ACAO_UTF8 " \x93sim\x94", ACAO_UTF8 " \xE2\x80\x9Csim\xE2\x80\x9D"},
      // Two files joined: each part keeps its own encoding, whatever the line ends.
      {"joined files", "caf\xC3\xA9\r\nch\xC3\xA1\r\np\xE3o\rm\xE3" "e\n",
       "caf\xC3\xA9\r\nch\xC3\xA1\r\np\xC3\xA3o\rm\xC3\xA3" "e\n"},
      {"byte-order mark", "\xEF\xBB\xBF" ACAO_UTF8, ACAO_UTF8},
      {"byte-order mark before Windows-1252", "\xEF\xBB\xBF" "caf" E_1252, "caf" E_UTF8},
      // A sequence cut short by the end of the file: its bytes are Windows-1252.
      {"truncated two-byte sequence", ACAO_UTF8 "\xC3", ACAO_UTF8 "\xC3\x83"},
      {"truncated three-byte sequence", ACAO_UTF8 "\xE2\x82", ACAO_UTF8 "\xC3\xA2\xE2\x80\x9A"},
      // A line with as many votes each way follows the rest of the file.
      {"tie in a UTF-8 file", ACAO_UTF8 "\ns\xC3\xB3 " E_1252, ACAO_UTF8 "\ns\xC3\xB3 " E_UTF8},
      {"tie in a Windows-1252 file", "p\xE3o\ns\xC3\xB3 " E_1252, "p\xC3\xA3o\ns\xC3\x83\xC2\xB3 " E_UTF8},
      {"tie in a file of one line", "s\xC3\xB3 " E_1252, "s\xC3\x83\xC2\xB3 " E_UTF8},
      // Windows-1252 capitals before symbols spell UTF-8 of characters
      // Windows-1252 lacks: "JOSÉ»" stays as typed.
      {"Windows-1252 that spells rare UTF-8", "JOS\xC9\xBB \xE9 ele", "JOS\xC3\x89\xC2\xBB \xC3\xA9 ele"},
      // The ambiguous case: a line that is well-formed UTF-8 of Windows-1252
      // characters is UTF-8, even in a Windows-1252 file.
      {"Windows-1252 that spells common UTF-8", "p\xE3o\nc\xC3\xA9u\n", "p\xC3\xA3o\nc\xC3\xA9u\n"},
      {"control bytes and ASCII", "a\tb\x01\n", "a\tb\x01\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileTextToUtf8(c.bytes), c.utf8) << c.what;
    EXPECT_EQ(FileTextToCp1252(c.bytes), Utf8ToCp1252(c.utf8)) << c.what;
  }
}

TEST(TextEncodingTest, KeepsCharactersWindows1252LacksInUtf8Lines) {
  EXPECT_EQ(FileTextToUtf8("\xE4\xB8\xAD " E_UTF8 " " E_1252), "\xE4\xB8\xAD " E_UTF8 " " E_UTF8);
  EXPECT_EQ(FileTextToCp1252("\xE4\xB8\xAD " E_UTF8 " " E_1252), "? " E_1252 " " E_1252);
}

}  // namespace
}  // namespace pavodin

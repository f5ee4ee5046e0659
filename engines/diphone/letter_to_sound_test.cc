#include "engines/diphone/letter_to_sound.h"

#include <gtest/gtest.h>

#include <string>

namespace pavodin {
namespace {

// A small rule set in the file's own syntax: enough Portuguese to read the
// fixture words.
constexpr const char* kRules =
    "(A~O)=a~w|ditongo nasal\n"
    "(A')=A\n"
    "(A)=a\n"
    "(C)+=s\n"
    "(C)=k\n"
    "(D)=d\n"
    "(E')=E\n"
    "(E)%=i\n"
    "(E)=e\n"
    "(F)=f\n"
    "(G)+=j\n"
    "(G)=g\n"
    "(I)=i\n"
    "(K)=k\n"
    "(L)=l\n"
    "(M)=m\n"
    "(NH)=ny\n"
    "(N)=n\n"
    "(O)%=u\n"
    "(O)=o\n"
    "(P)=p\n"
    "(R)=r\n"
    "#(S)#=z\n"
    "(S)=s\n"
    "(T)=t\n"
    "(U)=u\n"
    "(Z)=z\n";

constexpr const char* kExceptions =
    "casa=kAza|respelled so the fixture shows it\n"
    "\n"
    "sr=senhor\n";

class LetterToSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs_.files["/d/regras.rgr"] = kRules;
    fs_.files["/d/portug.exc"] = kExceptions;
    ASSERT_TRUE(lts_.LtsLoadRules("/d/regras.rgr"));
    ASSERT_TRUE(lts_.LtsLoadExceptions("/d/portug.exc"));
  }

  MemoryFileSystem fs_;
  LetterToSound lts_{&fs_};
};

TEST_F(LetterToSoundTest, TranscribesText) {
  struct {
    const char* text;
    const char* phonetic;
  } cases[] = {
      {"papel", "[p/a/p/E/l]"},
      {"sol", "[s/O/l]"},
      {"mar", "[m/a/r]"},
      {"casa", "[k/A/z/a]"},          // from the exceptions
      {"casas", "[k/A/z/a/s]"},       // "casa" and its s
      {"Casa", "[k/A/z/a]"},          // words are lowered first
      {"caf\xE9", "[k/a/f/E]"},       // written stress: no computed mark
      {"m\xE3o", "[m/a~w]"},
      {"gente", "[j/E/n/t/i]"},
      {"peso", "[p/E/z/u]"},
      {"RJ", "[ /_r][ /_j]"},         // no vowel: spelled
      {"Wagner", "[u/a/g/n/E/r]"},   // w before a letter reads u
      {"w", "[ /_w]"},
      {"d'\xE1gua", "[d/A/g/u/a]"},
      {"a\xE7o", "[a/s/s/u]"},         // \xE7 is "ss"; stress on the first letter is never marked
      {"ca\xDF", "[k/a/s/s]"},           // \xDF is "ss" too
      {"a\tb\x01", "[a][ /_\t][ /_b][ /_\x01]"},  // a control byte is spelled as itself
      {"\x93" "Ol\xE1\x94", "[o/l/A]"},  // quotes are no letters
      {"sr.", "[s/e/ny/o/r][ /_.]"},  // stress goes by the vowels read
      {"1", "[ /_1]"},
      {"  ", ""},
      {"", ""},
      {"casa, sol", "[k/A/z/a][ /_,][s/O/l]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(lts_.LtsTranscribe(c.text), c.phonetic);
  }
  EXPECT_TRUE(lts_.load_notes().empty());
}

TEST_F(LetterToSoundTest, WithoutFilesEveryCharacterIsSaid) {
  MemoryFileSystem empty;
  LetterToSound bare(&empty);
  EXPECT_EQ(bare.LtsTranscribe("casa rj"), "[ /_C/ /_A/ /_S/ /_A][ /_r][ /_j]");
  EXPECT_FALSE(bare.LtsLoadRules("/d/regras.rgr"));
  EXPECT_FALSE(bare.LtsLoadExceptions("/d/portug.exc"));
  ASSERT_EQ(bare.load_notes().size(), 2u);
  EXPECT_EQ(bare.load_notes()[0].rfind("/d/regras.rgr: ", 0), 0u) << bare.load_notes()[0];
}

TEST_F(LetterToSoundTest, LoadingRulesEmptiesTheExceptions) {
  ASSERT_TRUE(lts_.LtsLoadRules("/d/regras.rgr"));
  EXPECT_EQ(lts_.exceptions().size(), 0u);
  EXPECT_EQ(lts_.LtsTranscribe("sr"), "[ /_s][ /_r]");
  fs_.files.erase("/d/regras.rgr");
  ASSERT_TRUE(lts_.LtsLoadExceptions("/d/portug.exc"));
  EXPECT_FALSE(lts_.LtsLoadRules("/d/regras.rgr"));
  EXPECT_TRUE(lts_.rules().empty());
  EXPECT_EQ(lts_.exceptions().size(), 0u);
}

TEST_F(LetterToSoundTest, FreedRulesLeaveEveryCharacterSaid) {
  lts_.LtsFreeRules();
  EXPECT_TRUE(lts_.rules().empty());
  EXPECT_EQ(lts_.LtsTranscribe("sol"), "[ /_S/ /_O/ /_L]");
}

TEST_F(LetterToSoundTest, ReadsUtf8FilesAsWindows1252) {
  fs_.files["/d/portug.exc"] = "p\xC3\xA9=pE\n";  // "pé" saved as UTF-8
  ASSERT_TRUE(lts_.LtsLoadExceptions("/d/portug.exc"));
  ASSERT_EQ(lts_.exceptions().size(), 1u);
  EXPECT_EQ(lts_.exceptions().entries()[0].key, "p\xE9");
}

TEST_F(LetterToSoundTest, NotesNameTheFileAndLine) {
  fs_.files["/d/bad.rgr"] = "(A)=a\n(a)=x\n";
  ASSERT_TRUE(lts_.LtsLoadRules("/d/bad.rgr"));
  ASSERT_EQ(lts_.load_notes().size(), 1u);
  EXPECT_EQ(lts_.load_notes()[0].rfind("/d/bad.rgr: line 2: ", 0), 0u) << lts_.load_notes()[0];
  EXPECT_EQ(lts_.LtsTranscribe("a"), "[a]");
}

TEST_F(LetterToSoundTest, AnOverlongWordIsReadInParts) {
  const std::string text(600, 'p');
  const std::string out = lts_.LtsTranscribe(text + "a");
  // 256 + 256 + 88 letters: spelled, spelled, then a word with its vowel.
  const std::string part1 = [] {
    std::string s;
    for (int i = 0; i < 256; ++i) s += "[ /_p]";
    return s;
  }();
  std::string last = "[";
  for (int i = 0; i < 88; ++i) last += "p/";
  last += "a]";
  EXPECT_EQ(out, part1 + part1 + last);
}

}  // namespace
}  // namespace pavodin

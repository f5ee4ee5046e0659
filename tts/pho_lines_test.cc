/*
 * Tests BuildPhoLines and the diphone-list helpers it uses. BuildPhoLines turns each word's
 * pattern header and phoneme names into MBROLA lines: a name, a duration and, on some phonemes,
 * position and pitch targets. Each test gets a small prosody table and a list with the pairs most
 * default words need. Several tests pass their own sparse DiphoneList, so missing pairs force a
 * bridge, a variant or a dropped phoneme. FirstMissingPair then checks that every written pair of
 * neighbours is listed. DurationTable, ParseDiphones, HasDiphone, PhonemeVariants, FindJoin and
 * LoadDiphones are also tested on their own.
 */
#include "tts/pho_lines.h"

#include <gtest/gtest.h>

#include "platform/text_encoding.h"
#include "tts/recording_tts_messages.h"
#include "build_paths.h"

namespace pavodin {
namespace {

class BuildPhoLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RecordingTtsMessages messages;
    // Durations for k, a, z, t and the two pauses. A pattern digit d picks the d-th TABHERTZ value
    // as a percentage: digit 0 gives 0 %, digit 5 gives 100 % and digit 9 gives 140 %.
    ASSERT_TRUE(ParseProsody(Utf8ToCp1252("[DURAÇÃO]\nk=60\na=80\nz=70\nt=50\n__=120\n_,=200\n"
                                          "[CHAVES]\n[PROSÓDIA]\n"
                                          "TABHERTZ=0,50,60,70,80,100,110,120,130,140\n"),
                             messages, &prosody_));
    // Pairs may be written with a blank or a hyphen; these are the joins the default words need.
    ParseDiphones("_ _\n_ k\nk-a\na z\nz a\na _\n_ t\nt a\na t\n_ a\nz z\n", &all_);
  }

  // Each call starts with an empty carried phoneme. It uses the fixture's prosody and the list
  // given, or else the full one.
  TtsLines Build(const TtsLines& phonemes, double pitch = 1.0, double duration = 1.0,
                 const DiphoneList* diphones = nullptr) {
    std::string current;
    return BuildPhoLines(prosody_, diphones ? *diphones : all_, phonemes, pitch, duration,
                         &current);
  }

  ProsodyConfig prosody_;
  DiphoneList all_;
};

TEST_F(BuildPhoLinesTest, CasaWithBothFactors) {
  // The digits 555 are the pattern, ">" marks the stress and the empty line ends the word. The
  // stressed a and the phonemes after it grow (a 80 to 116, z 70 to 101) while k before it keeps
  // 60. Pitch 2.0 turns each 230 into 460, and duration 0.8 shortens every duration (60 to 48)
  // without touching the pitch.
  const TtsLines casa{";555|CASA", "k", ">a", "z", "a", ""};
  EXPECT_EQ(Build(casa), (TtsLines{";CASA", "k 60 50 230", "a 116 80 230", "z 101",
                                   "a 116 50 230", ""}));
  EXPECT_EQ(Build(casa, 1.0, 0.8), (TtsLines{";CASA", "k 48 50 230", "a 92 80 230", "z 81",
                                             "a 92 50 230", ""}));
  EXPECT_EQ(Build(casa, 2.0), (TtsLines{";CASA", "k 60 50 460", "a 116 80 460", "z 101",
                                        "a 116 50 460", ""}));
}

TEST_F(BuildPhoLinesTest, PatternLevelsAndMissingTargets) {
  // Level 0 is 0 %: no target, but the state still moves on.
  EXPECT_EQ(Build({";069|TATA", "t", ">a", "t", "a", ""}),
            (TtsLines{";TATA", "t 50", "a 116 80 253", "t 72", "a 116 50 322", ""}));
  // A stressed first phoneme skips the first level; an unstressed word gets one target.
  EXPECT_EQ(Build({";987|AZ", ">a", "z", "", ";987|ZA", "z", "a", ""}),
            (TtsLines{";AZ", "a 116 80 299", "z 101 50 276", "", ";ZA", "z 70 50 322", "a 80",
                      ""}));
}

TEST_F(BuildPhoLinesTest, LongWordsAreShortenedBeforeTheStress) {
  // Word length counts the header's ";": 13 letters give 14 (80 %), 9 give 10 (90 %), 8 give 9.
  EXPECT_EQ(Build({";555|ABCDEFGHIJKLM", "t", "a", ">t", "a", ""}),
            (TtsLines{";ABCDEFGHIJKLM", "t 40 50 230", "a 64", "t 72 80 230", "a 116 50 230", ""}));
  EXPECT_EQ(Build({";555|ABCDEFGHI", "t", ">a", ""}),
            (TtsLines{";ABCDEFGHI", "t 45 50 230", "a 116 80 230", ""}));
  EXPECT_EQ(Build({";555|ABCDEFGH", "t", ">a", ""}),
            (TtsLines{";ABCDEFGH", "t 50 50 230", "a 116 80 230", ""}));
}

TEST_F(BuildPhoLinesTest, Pauses) {
  // The empty and "," headers become ";" and ";,". "__" and "_," take their entries, 120 and 200,
  // and a plain "_" has none and takes 100. "_ 250" keeps the duration written after it, and "_ x"
  // falls back to 100.
  EXPECT_EQ(Build({";555|", "__", "", ";555|,", "_,", ";555|X", "_", "_ 250", "_ x", ""}),
            (TtsLines{";", "_ 120 50 230", "", ";,", "_ 200 50 230", ";X", "_ 100 50 230",
                      "_ 250", "_ 100", ""}));
  ProsodyConfig empty;
  std::string current;
  EXPECT_EQ(BuildPhoLines(empty, all_, {";555|", "__", ""}, 1.0, 1.0, &current),
            (TtsLines{";", "_ 100", ""}))
      << "without levels there are no targets; \"__\" lasts 100 ms without an entry";
}

TEST_F(BuildPhoLinesTest, DiphoneCheckInsertsBridges) {
  // The usual bridge wherever it joins both sides: "y" after a phoneme that
  // joins it, "_" after an "r2" that ends in silence, else "_".
  DiphoneList some;
  // This list lacks a-t, r2-t and k-z, so each word below needs a bridge, and each bridge line
  // carries only a 50 ms duration.
  ParseDiphones("_-k\nk-a\nr2-_\na-y\ny-t\n_-r2\n_-t\nk-_\n_-z\nr2-y\n", &some);
  EXPECT_EQ(Build({";555|X", "k", "a", "t", ""}, 1.0, 1.0, &some),
            (TtsLines{";X", "k 60 50 230", "a 80", "y 50", "t 50", ""}));
  EXPECT_EQ(Build({";555|X", "r2", "t", ""}, 1.0, 1.0, &some),
            (TtsLines{";X", "r2 100 50 230", "_ 50", "t 50", ""}));
  EXPECT_EQ(Build({";555|X", "k", "z", ""}, 1.0, 1.0, &some),
            (TtsLines{";X", "k 60 50 230", "_ 50", "z 70", ""}));
  // Where the usual one does not join, the other does; where neither, a
  // variant of the phoneme; where nothing joins, the phoneme is left out.
  DiphoneList other;
  // Here _-s2 is missing, so silence cannot bridge to s2. Only silence reaches r2, m is in no
  // pair, and _-z is missing, so z cannot open a word.
  ParseDiphones("_-r2\nr2-_\nr2-y\ny-s2\n_-j\nj-y\ny-r\n_-k\nk-a\na-_\nrr-_\n", &other);
  EXPECT_EQ(Build({";555|X", "r2", "s2", ""}, 1.0, 1.0, &other),
            (TtsLines{";X", "r2 100 50 230", "y 50", "s2 100", ""}));
  // With j-_ and y-r2 both missing, the variant r is reached through y.
  EXPECT_EQ(Build({";555|X", "j", "r2", ""}, 1.0, 1.0, &other),
            (TtsLines{";X", "j 100 50 230", "y 50", "r 100", ""}));
  // m joins neither neighbour and is dropped; k then joins a directly.
  EXPECT_EQ(Build({";555|X", "k", "m", "a", "_", ""}, 1.0, 1.0, &other),
            (TtsLines{";X", "k 60 50 230", "a 80", "_ 100", ""}));
  EXPECT_EQ(Build({";555|X", "z", "k", ""}, 1.0, 1.0, &other), (TtsLines{";X", "k 60", ""}))
      << "the first phoneme follows silence";
}

TEST_F(BuildPhoLinesTest, EveryWrittenPairIsListed) {
  // Each phoneme after each other one, against a list that lacks many pairs.
  DiphoneList sparse;
  // Silence, a, k and y join many neighbours, r2 only ends in silence, r follows only y and
  // precedes only a, and m2 is in no pair. So most of the 49 orders need a bridge, a variant or a
  // dropped phoneme.
  ParseDiphones("_-_\n_-a\n_-k\n_-y\na-_\na-k\na-y\na-r2\nk-a\nk-_\ny-a\ny-k\ny-_\n"
                "r2-_\nr-a\ny-r\n", &sparse);
  const TtsLines names{"_", "a", "k", "y", "r2", "r", "m2"};
  for (const std::string& first : names) {
    for (const std::string& second : names) {
      TtsLines out = Build({";555|X", first, second, ""}, 1.0, 1.0, &sparse);
      EXPECT_EQ(FirstMissingPair(sparse, out), "") << first << " " << second;
    }
  }
}

TEST_F(BuildPhoLinesTest, EachUtteranceStartsInSilence) {
  // MBROLA is reset before each utterance, so the phoneme carried from the
  // last call does not take part in the joins.
  DiphoneList some;
  ParseDiphones("_-k\nk-a\n", &some);
  std::string current;
  // The first call ends on a with no closing empty line, and current keeps it. The second call
  // still starts from silence, so k is written with no bridge although a-k is not listed.
  TtsLines first = BuildPhoLines(prosody_, some, {";555|", "k", "a"}, 1.0, 1.0, &current);
  EXPECT_EQ(current, "a");
  TtsLines second = BuildPhoLines(prosody_, some, {";555|", "k", ""}, 1.0, 1.0, &current);
  EXPECT_EQ(second, (TtsLines{";", "k 60 50 230", ""}));
}

TEST_F(BuildPhoLinesTest, LinesStayShortAndOnOneLine) {
  // A newline, a carriage return and a NUL inside the name must show as blanks in the header, and
  // the header is cut to kMaxCommentLength.
  std::string token(2000, 'A');
  token[5] = '\n';
  token[6] = '\r';
  token[7] = '\0';
  TtsLines out = Build({";555|" + token, std::string(600, 'a'), "t", ""});
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0], ";AAAAA   " + std::string(kMaxCommentLength - 9, 'A'));
  // The long name is in no pair of the list, so its variant "a" is written,
  // for as long as the long name lasts (100 ms, shortened).
  EXPECT_EQ(out[1], "a 80 50 230");
  for (const std::string& line : out) EXPECT_LE(line.size(), kMaxPhoLineLength);
  EXPECT_EQ(out[2], "t 40") << "the token's full length still shortens the word";
  // A variant too long for a line is no way out.
  DiphoneList long_name;
  // The only pair names a 300-letter phoneme, so a's one variant cannot be written and a is left
  // out.
  ParseDiphones("_-" + std::string(300, 'a') + "\n", &long_name);
  EXPECT_EQ(Build({";555|X", "a", ""}, 1.0, 1.0, &long_name), (TtsLines{";X", ""}));
}

TEST_F(BuildPhoLinesTest, HugeValuesStayInRange) {
  // Durations and pitches near the int limit, with both factors at 1e300, come out capped at one
  // finite value instead of overflowing.
  ProsodyConfig big;
  big.durations.push_back({"a", 2000000000});
  big.pitch_levels.fill(2000000000);
  big.base_pitch = 2000000000;
  std::string current;
  TtsLines out = BuildPhoLines(big, all_, {";555|A", ">a", ""}, 1e300, 1e300, &current);
  EXPECT_EQ(out[1], "a 21474836 80 21474836");
}

TEST(DurationTable, ExactNameFirstEntry) {
  // Lookups need the exact name, case included. The first "a" entry wins, "A" is its own name and
  // the empty name matches its own entry. No prefix matches ("ba", "aab"), and anything not found
  // lasts 100, as does every name in an empty config.
  ProsodyConfig c;
  c.durations = {{"a", 80}, {"A", 90}, {"a", 70}, {"", 5}, {"aa", 60}, {"ab", 61}, {"b", 50}};
  const DurationTable table(c);
  EXPECT_EQ(table.Of("a"), 80);
  EXPECT_EQ(table.Of("A"), 90);
  EXPECT_EQ(table.Of(""), 5);
  EXPECT_EQ(table.Of("aa"), 60);
  EXPECT_EQ(table.Of("ab"), 61);
  EXPECT_EQ(table.Of("b"), 50);
  EXPECT_EQ(table.Of("e"), 100);
  EXPECT_EQ(table.Of("ba"), 100);
  EXPECT_EQ(table.Of("aab"), 100);
  EXPECT_EQ(DurationTable(ProsodyConfig{}).Of("a"), 100);
}

TEST(Diphones, FileFormatAndCase) {
  DiphoneList list;
  // Lines starting with ';', '!' or '*' and blank lines are skipped. Two names may be split by
  // blanks, a hyphen or a tab; outer blanks and a third field are ignored. A line with one name
  // gives a pair with an empty side ("-x", "m-").
  ParseDiphones("; comment\n! x\n* y\n\n  a e  \nb-c\nd\te\t123\nA E\nr2 s2\n-x\nm\n", &list);
  EXPECT_TRUE(HasDiphone(list, "a-e"));
  EXPECT_TRUE(HasDiphone(list, "B-C"));
  EXPECT_TRUE(HasDiphone(list, "d-e"));
  EXPECT_TRUE(HasDiphone(list, "r2-s2"));
  EXPECT_TRUE(HasDiphone(list, "-x"));
  EXPECT_TRUE(HasDiphone(list, "m-"));
  EXPECT_FALSE(HasDiphone(list, "e-a"));
  EXPECT_EQ(list.pairs.size(), 6u) << "\"A E\" is \"a e\" again";
  // After the release neither overload finds a pair.
  ReleaseDiphones(&list);
  EXPECT_FALSE(HasDiphone(list, "a-e"));
  EXPECT_FALSE(HasDiphone(list, "a", "e"));
}

// The pair index must answer as the list of pairs does, and a list beyond
// its limits is looked up without it.
TEST(Diphones, IndexAnswersAsTheList) {
  std::string many;
  // 300 lines of two distinct names make 600 names, beyond the index's limit of 512.
  for (int i = 0; i < 300; ++i) {
    const std::string letters{static_cast<char>('a' + i / 26), static_cast<char>('a' + i % 26)};
    many += "p" + letters + " q" + letters + "\n";
  }
  struct Case {
    const char* what;
    std::string file;
    bool indexed;
  };
  const Case cases[] = {
      {"short names", "a e\nB c\n_ r2\n-x\nm\n@ _\n", true},
      {"names of seven letters", "abcdefg-hijklmn\nhijklmn-abcdefg\n", true},
      {"a name of eight letters", "abcdefgh-a\na-b\n", false},
      {"more than 512 names", many, false},
  };
  // The empty name, both cases, seven letters and eight, names from the large list, and one
  // holding a hyphen.
  const std::vector<std::string> names{"",  "a",  "A",  "b",  "c",       "e",        "x",
                                       "m", "_",  "r2", "R2", "@",       "abcdefg", "HIJKLMN",
                                       "abcdefgh", "paa", "qaa", "pln", "QLN", "paB", "a-e", "q"};
  for (const Case& c : cases) {
    DiphoneList list;
    ParseDiphones(c.file, &list);
    EXPECT_EQ(list.index.built(), c.indexed) << c.what;
    for (const std::string& first : names) {
      for (const std::string& second : names) {
        const std::string pair = first + "-" + second;
        // The answer expected is the pair set itself, looked up lower-cased.
        const bool listed = list.pairs.count(LowerCp1252(pair)) > 0;
        EXPECT_EQ(HasDiphone(list, pair), listed) << c.what << ": " << pair;
        EXPECT_EQ(HasDiphone(list, first, second), listed) << c.what << ": " << pair;
      }
    }
    EXPECT_FALSE(HasDiphone(list, "ae")) << c.what;
  }
}

TEST(Diphones, VariantsShareTheFirstLetter) {
  DiphoneList list;
  // list.phonemes is every name in the pairs, sorted and without duplicates. A variant is any
  // other name with the same first letter, compared without case.
  ParseDiphones("rr-a\nr2-a\na-r\ns-s2\n-x\n", &list);
  EXPECT_EQ(list.phonemes, (std::vector<std::string>{"a", "r", "r2", "rr", "s", "s2", "x"}));
  EXPECT_EQ(PhonemeVariants(list, "r2"), (std::vector<std::string>{"r", "rr"}));
  EXPECT_EQ(PhonemeVariants(list, "R"), (std::vector<std::string>{"r2", "rr"}));
  EXPECT_EQ(PhonemeVariants(list, "s2"), (std::vector<std::string>{"s"}));
  EXPECT_EQ(PhonemeVariants(list, "q"), (std::vector<std::string>{}));
  EXPECT_EQ(PhonemeVariants(list, ""), (std::vector<std::string>{}));
}

TEST(Diphones, FindJoinTriesBridgesThenVariants) {
  DiphoneList list;
  ParseDiphones("a-b\na-_\n_-c\na-y\ny-d\n_-d\nA-R\nk-y\ny-r\nr2-x\n", &list);
  const std::vector<std::string> bridges{"_", "y"};
  struct Case {
    const char* previous;
    const char* next;
    bool found;
    const char* bridge;
    const char* phoneme;
  };
  const Case cases[] = {
      {"a", "b", true, "", "b"},     // listed
      {"A", "B", true, "", "B"},     // in any case, written as asked
      {"a", "c", true, "_", "c"},    // the first bridge that joins both
      {"a", "d", true, "_", "d"},    // both join: the first
      {"k", "d", true, "y", "d"},    // "k-_" is missing
      {"a", "r2", true, "", "r"},    // no bridge reaches r2: its variant, directly
      {"k", "r2", true, "y", "r"},   // or through a bridge
      {"a", "e", false, "", ""},     // nothing reaches e
      {"x", "b", false, "", ""},     // nothing follows x
  };
  for (const Case& c : cases) {
    DiphoneJoin join;
    ASSERT_EQ(FindJoin(list, c.previous, c.next, bridges, &join), c.found)
        << c.previous << " " << c.next;
    if (!c.found) continue;
    EXPECT_EQ(join.bridge, c.bridge) << c.previous << " " << c.next;
    EXPECT_EQ(join.phoneme, c.phoneme) << c.previous << " " << c.next;
  }
  DiphoneJoin join;
  EXPECT_TRUE(FindJoin(list, "a", "d", {"y", "_"}, &join));
  EXPECT_EQ(join.bridge, "y") << "the caller's order";
}

TEST(Diphones, ShippedListLoads) {
  DiskFileSystem fs;
  DiphoneList list;
  std::string err;
  ASSERT_TRUE(LoadDiphones(fs, std::string(PAVODIN_SOURCE_DATA_DIR) + "/tts/br4/portug.dfn", &list,
                           &err))
      << err;
  // The shipped list has 1,026 pairs and is small enough to be indexed; r2-u is one pair it lacks.
  EXPECT_EQ(list.pairs.size(), 1026u);
  EXPECT_TRUE(list.index.built());
  EXPECT_TRUE(HasDiphone(list, "r2-_"));
  EXPECT_FALSE(HasDiphone(list, "r2-u"));
  EXPECT_FALSE(LoadDiphones(fs, "/nonexistent/portug.dfn", &list, &err));
}

}  // namespace
}  // namespace pavodin

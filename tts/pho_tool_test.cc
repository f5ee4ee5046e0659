/*
 * Tests RunPhoTool end to end on a small data set held in a MemoryFileSystem, with out and err
 * caught in string streams. The Run helper fills a PhoToolIo whose read_stdin counts its calls, so
 * tests can tell whether standard input was read. The cases cover the lines printed for arguments
 * and for input lines, stage comments, the factors and their limits, options around "--", blank
 * text, write failures, and missing or faulty data.
 */
#include "tts/pho_tool.h"

#include <gtest/gtest.h>

#include <sstream>

namespace pavodin {
namespace {

class PhoToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Letter rules cover only the words the tests use. The .pro gives durations for k and a only
    // and puts level 5 at 100, and the .dfn lists just the pairs those words need.
    fs_.files["/d/portug.nrl"] = "(C)=k\n#(S)#=z\n(S)=s\n(A)=a\n(O)=o\n(L)=l\n(Á)=a\n";
    fs_.files["/d/portug.exc"] = "";
    fs_.files["/d/portug.abr"] = "";
    fs_.files["/d/portug.pro"] =
        "[DURAÇÃO]\nk=60\na=80\n[CHAVES]\n[PROSÓDIA]\nTABHERTZ=0,1,2,3,4,100,6,7,8,9\n";
    fs_.files["/d/portug.dfn"] = "_-_\n_-k\nk-a\na-z\nz-a\na-_\n_-o\no-l\nl-a\n";
  }

  int Run(std::vector<std::string> args, std::string stdin_text = "") {
    PhoToolIo io;
    io.default_data_dir = "/d";
    io.fs = &fs_;
    io.out = &out_;
    io.err = &err_;
    // The text is captured by value; each call is counted.
    io.read_stdin = [stdin_text, this] {
      ++stdin_reads_;
      return stdin_text;
    };
    return Run(args, io);
  }
  // Lets a test pass its own PhoToolIo, as the refusing stream needs.
  int Run(const std::vector<std::string>& args, const PhoToolIo& io) { return RunPhoTool(args, io); }

  MemoryFileSystem fs_;
  std::ostringstream out_, err_;
  int stdin_reads_ = 0;
};

// A stream that takes nothing, as standard output on a full disk.
class RefusingBuffer : public std::streambuf {
 protected:
  // Both write paths refuse every byte, so the ostream sets its failure state on the first write.
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST_F(PhoToolTest, LinesThatCannotBeWrittenAreAFailure) {
  RefusingBuffer refusing;
  std::ostream full(&refusing);
  PhoToolIo io;
  io.default_data_dir = "/d";
  io.fs = &fs_;
  io.out = &full;
  io.err = &err_;
  // The refusing stream is still failed after the flush, so the tool reports it and returns 1.
  EXPECT_EQ(Run({"casa"}, io), 1);
  EXPECT_NE(err_.str().find("cannot write"), std::string::npos) << err_.str();
}

TEST_F(PhoToolTest, PrintsPhoLinesForArguments) {
  EXPECT_EQ(Run({"casa"}), 0);
  // Each utterance is framed by a silent word: an empty header and one pause of 100. z has no
  // entry in this data, so it starts from the default 100.
  EXPECT_EQ(out_.str(), ";\n_ 100 50 230\n\n;casa\nk 60 50 230\na 116 80 230\nz 145\n"
                        "a 116 50 230\n\n_ 100 50 230\n");
  EXPECT_EQ(stdin_reads_, 0);
}

TEST_F(PhoToolTest, ReadsStdinLineByLineInEitherEncoding) {
  // "olá" once in UTF-8 and once in Windows-1252 give the same lines: each
  // line is decoded on its own.
  EXPECT_EQ(Run({}, "ol\xC3\xA1\n\n  \nol\xE1\n"), 0);
  // Standard input is read once for all its lines, and the empty and all-blank lines print
  // nothing.
  EXPECT_EQ(stdin_reads_, 1);
  const std::string one = ";\n_ 100 50 230\n\n;olá\no 100 50 230\nl 100\na 116 80 230\n\n_ 100 50 230\n";
  EXPECT_EQ(out_.str(), one + one);
}

TEST_F(PhoToolTest, ReadsAStrayWindows1252ByteInUtf8Input) {
  // The second line has one character of each encoding; the rest of the
  // input is UTF-8, so its "ol\xC3\xA1" stays "olá".
  EXPECT_EQ(Run({}, "ol\xC3\xA1\nol\xC3\xA1 ol\xE1\n"), 0);
  const std::string mixed = out_.str();
  out_.str("");
  EXPECT_EQ(Run({}, "ol\xC3\xA1\nol\xC3\xA1 ol\xC3\xA1\n"), 0);
  EXPECT_EQ(mixed, out_.str());
  // Reading 0xC3 as Windows-1252 would give "Ã", so its absence shows the UTF-8 pairs were read as
  // UTF-8.
  EXPECT_EQ(mixed.find("\xC3\x83"), std::string::npos) << mixed;  // no "Ã"
}

TEST_F(PhoToolTest, StagesAndFactors) {
  // -t 0.5 halves each duration (100 to 50, 60 to 30, 80 to 40) and -p 2 turns 230 into 460. The
  // stage lists come first as ";  " comments.
  EXPECT_EQ(Run({"-s", "--time", "0.5", "-p", "2", "ca"}), 0);
  const std::string out = out_.str();
  EXPECT_NE(out.find("; == NormalizeText\n;  ca\n"), std::string::npos) << out;
  EXPECT_NE(out.find("; == SplitTokens\n;  [--]\n;  [XX]ca\n"), std::string::npos) << out;
  EXPECT_NE(out.find("; == AssignPatterns\n;  555|\n;  555|ca\n"), std::string::npos) << out;
  EXPECT_NE(out.find("; == TranscribeTokens\n;  ;555|\n;  __\n"), std::string::npos) << out;
  EXPECT_NE(out.find("; == BuildPhoLines\n;\n_ 50 50 460\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\nk 30 50 460\na 40\n"), std::string::npos) << out;
}

TEST_F(PhoToolTest, NegativeNumbersAreText) {
  // A dash followed by a digit is not an option, so "-5" is read as text.
  EXPECT_EQ(Run({"-5"}), 0);
  EXPECT_NE(out_.str().find(";menos"), std::string::npos);
}

TEST_F(PhoToolTest, UsageErrors) {
  EXPECT_EQ(Run({"--bogus"}), 2);
  EXPECT_NE(err_.str().find("unknown option --bogus"), std::string::npos);
  // -d with nothing after it is a usage error; the usage goes to err only.
  EXPECT_EQ(Run({"-d"}), 2);
  EXPECT_TRUE(out_.str().empty());
}

TEST_F(PhoToolTest, FactorsOutsideTheirRangeAreRefused) {
  // Far outside the range the engine's settings give, MBROLA stops.
  const char* pitch = "pavodin-pho: -p needs a pitch factor from 0.05 to 3\n";
  const char* time = "pavodin-pho: -t needs a duration factor from 0.1 to 3\n";
  struct Case {
    std::vector<std::string> args;
    const char* message;  // nullptr: accepted
  };
  // Both bounds pass. nan fails because every comparison with it is false, inf and out-of-range
  // values fail the range test, a trailing letter fails the end check, and an option with no value
  // fails too.
  const Case cases[] = {
      {{"-p", "100", "x"}, pitch},   {{"-p", "3.01", "x"}, pitch},
      {{"-p", "0.04", "x"}, pitch},  {{"-p", "0", "x"}, pitch},
      {{"-p", "zero", "x"}, pitch},  {{"-p", "nan", "x"}, pitch},
      {{"-p", "1x", "x"}, pitch},    {{"-p"}, pitch},
      {{"-t", "0.001", "x"}, time},  {{"-t", "0.09", "x"}, time},
      {{"-t", "-1", "x"}, time},     {{"-t", "inf", "x"}, time},
      {{"-t", "3.5", "x"}, time},    {{"-t"}, time},
      {{"-p", "0.05", "x"}, nullptr}, {{"-p", "3", "x"}, nullptr},
      {{"-t", "0.1", "x"}, nullptr},  {{"-t", "3", "x"}, nullptr},
  };
  for (const Case& c : cases) {
    out_.str("");
    err_.str("");
    if (c.message == nullptr) {
      EXPECT_EQ(Run(c.args), 0) << c.args[1] << ": " << err_.str();
      EXPECT_NE(out_.str().find(";x"), std::string::npos) << c.args[1];
      continue;
    }
    EXPECT_EQ(Run(c.args), 2) << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
    EXPECT_EQ(err_.str(), c.message);
    EXPECT_EQ(out_.str(), "");
  }
  // The message names the option as it was written.
  EXPECT_EQ(Run({"--pitch", "9", "x"}), 2);
  EXPECT_NE(err_.str().find("--pitch needs a pitch factor"), std::string::npos) << err_.str();
}

TEST_F(PhoToolTest, DoubleDashEndsTheOptions) {
  // Options before "--" apply; after it, "-s" and a second "--" are words of the text.
  EXPECT_EQ(Run({"-t", "0.5", "--", "-s", "--", "casa"}), 0);
  const std::string out = out_.str();
  EXPECT_EQ(out.rfind(";\n_ 50 50 230\n", 0), 0u) << "-t before -- applies: " << out;
  EXPECT_EQ(out.find("; =="), std::string::npos) << "-s after -- is text: " << out;
  EXPECT_NE(out.find("\n;\xC3\xA9sse\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\n;casa\n"), std::string::npos) << out;
  EXPECT_EQ(stdin_reads_, 0);
  // A text that begins with a dash, as a line of dialogue does.
  out_.str("");
  // One argument that begins with a dash, given after "--", is text, and the dash is read as a
  // word.
  EXPECT_EQ(Run({"--", "-- casa"}), 0);
  EXPECT_NE(out_.str().find("\n;tra\xC3\xA7o\n"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("\n;casa\n"), std::string::npos) << out_.str();
  EXPECT_TRUE(err_.str().empty()) << err_.str();
}

TEST_F(PhoToolTest, StageCommentsStayShortAndOnOneLine) {
  // Piped into MBROLA, each stage line must stay a comment under its
  // 1,024-byte line limit.
  std::string word;
  for (int i = 0; i < 1500; ++i) word += "\xC3\xA1";  // 1,500 letters "á"
  // The controls inside the argument must become blanks. The text is 1,513 Windows-1252 bytes, so
  // it takes 8 comment lines of 200 bytes, each at most 403 bytes once printed as UTF-8 with its
  // prefix.
  EXPECT_EQ(Run({"-s", "casa\nca\rsa\x01;" + word}), 0);
  std::istringstream lines(out_.str());
  std::string line;
  int comments = 0;
  while (std::getline(lines, line)) {
    EXPECT_LT(line.size() + 2, 1024u);
    EXPECT_EQ(line.find('\r'), std::string::npos);
    EXPECT_EQ(line.find('\x01'), std::string::npos);
    if (line.rfind(";  ", 0) == 0) ++comments;
  }
  EXPECT_NE(out_.str().find(";  casa ca sa ;\xC3\xA1\xC3\xA1"), std::string::npos)
      << "the text, on one line";
  EXPECT_GE(comments, 2 * 8) << "the long text and its normal form each take several lines";
}

TEST_F(PhoToolTest, BlankTextSaysNothing) {
  // A blank argument, blank arguments, blank text after "--" and blank text with -s all print
  // nothing, not even stage comments.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {" "}, {"", "\t"}, {"--", " "}, {"-s", " \r\n "}}) {
    out_.str("");
    EXPECT_EQ(Run(args), 0);
    EXPECT_EQ(out_.str(), "") << "'" << args.back() << "'";
  }
  EXPECT_EQ(stdin_reads_, 0) << "a blank argument is still the text";
  EXPECT_EQ(Run({}, " \n\t\n"), 0);
  EXPECT_EQ(out_.str(), "");
}

TEST_F(PhoToolTest, MissingOrFaultyDataFails) {
  // A folder without the files fails to load, and the error names the .nrl path.
  EXPECT_EQ(Run({"-d", "/elsewhere", "casa"}), 1);
  EXPECT_NE(err_.str().find("/elsewhere/portug.nrl"), std::string::npos);
  err_.str("");
  // A .pro without its durations is refused with the engine's own message, and nothing reaches
  // out.
  fs_.files["/d/portug.pro"] = "[CHAVES]\n[PROSÓDIA]\n";
  EXPECT_EQ(Run({"casa"}), 1);
  EXPECT_NE(err_.str().find("Duração dos difones errada ou ausente\n"), std::string::npos);
  EXPECT_TRUE(out_.str().empty());
}

TEST_F(PhoToolTest, OtherStem) {
  // The x files copy the portug ones, except that x.exc rewrites casa.
  fs_.files["/d/x.nrl"] = fs_.files["/d/portug.nrl"];
  fs_.files["/d/x.exc"] = "CASA=KAZA\n";
  fs_.files["/d/x.abr"] = "";
  fs_.files["/d/x.pro"] = fs_.files["/d/portug.pro"];
  fs_.files["/d/x.dfn"] = fs_.files["/d/portug.dfn"];
  EXPECT_EQ(Run({"-b", "x", "-s", "casa"}), 0);
  EXPECT_NE(out_.str().find(";  ;555|casa\n;  >a\n;  a\n"), std::string::npos)
      << "KAZA, and K and Z have no rule here: " << out_.str();
}

}  // namespace
}  // namespace pavodin

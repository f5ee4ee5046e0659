#include "tts/pho_tool.h"

#include <cstdlib>

#include "platform/text_encoding.h"
#include "tts/front_end.h"

namespace pavodin {
namespace {

// The factors the engine's settings give (pitch -10..10: 1/11 to 21/11;
// rate -10..10: 0.13 to 1.47) with a margin; far outside them MBROLA stops.
constexpr double kMinPitch = 0.05, kMaxPitch = 3.0;
constexpr double kMinTime = 0.1, kMaxTime = 3.0;

constexpr char kUsage[] =
    "usage: pavodin-pho [-d DIR] [-b STEM] [-s] [-p PITCH] [-t TIME] [--] [text...]\n"
    "Prints the MBROLA phoneme lines of a Portuguese text (arguments, or standard input\n"
    "one utterance per line), e.g. pavodin-pho \"Bom dia.\" | mbrola br4 - bomdia.wav\n"
    "  -d, --data DIR    folder of portug.nrl .exc .abr .pro .dfn\n"
    "  -b, --base STEM   stem of the data file names (default portug)\n"
    "  -s, --stages      also print the list of every stage as comments\n"
    "  -p, --pitch F     pitch factor, 0.05 to 3 (default 1.0)\n"
    "  -t, --time F      duration factor, 0.1 to 3 (default 1.0)\n"
    "  --                ends the options: the rest is text, even if it begins with -\n"
    "A blank text gives no lines.\n";

class StreamMessages : public TtsMessages {
 public:
  explicit StreamMessages(std::ostream& err) : err_(err) {}
  void Show(const std::string& text) override { err_ << Cp1252ToUtf8(text) << "\n"; }

 private:
  std::ostream& err_;
};

bool ParseFactor(const std::string& text, double min, double max, double* value) {
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !(v >= min && v <= max)) return false;
  *value = v;
  return true;
}

// Bytes of Windows-1252 text per comment line: even as UTF-8 (at most 3
// bytes a character) a line stays well under MBROLA's 1,024.
constexpr size_t kCommentChunk = 200;

// A line of a stage as comments MBROLA skips: control characters (which
// would end the comment) become blanks, and a long line is split.
void PrintComment(std::ostream& out, const std::string& text) {
  size_t at = 0;
  do {
    std::string chunk = text.substr(at, kCommentChunk);
    for (char& c : chunk) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    }
    out << ";  " << Cp1252ToUtf8(chunk) << "\n";
    at += kCommentChunk;
  } while (at < text.size());
}

void PrintList(std::ostream& out, const char* title, const TtsLines& lines) {
  out << "; == " << title << "\n";
  for (const std::string& l : lines) PrintComment(out, l);
}

}  // namespace

int RunPhoTool(const std::vector<std::string>& args, const PhoToolIo& io) {
  std::ostream& out = *io.out;
  std::ostream& err = *io.err;
  std::string data_dir = io.default_data_dir;
  std::string stem = "portug";
  bool stages = false;
  double pitch = 1.0, duration = 1.0;
  std::vector<std::string> words;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string* v) {
      if (i + 1 >= args.size()) return false;
      *v = args[++i];
      return true;
    };
    std::string v;
    if (a == "-h" || a == "--help") {
      out << kUsage;
      return 0;
    } else if (a == "-s" || a == "--stages") {
      stages = true;
    } else if (a == "-d" || a == "--data") {
      if (!value(&data_dir)) return err << kUsage, 2;
    } else if (a == "-b" || a == "--base") {
      if (!value(&stem)) return err << kUsage, 2;
    } else if (a == "-p" || a == "--pitch") {
      if (!value(&v) || !ParseFactor(v, kMinPitch, kMaxPitch, &pitch)) {
        err << "pavodin-pho: " << a << " needs a pitch factor from 0.05 to 3\n";
        return 2;
      }
    } else if (a == "-t" || a == "--time") {
      if (!value(&v) || !ParseFactor(v, kMinTime, kMaxTime, &duration)) {
        err << "pavodin-pho: " << a << " needs a duration factor from 0.1 to 3\n";
        return 2;
      }
    } else if (a == "--") {
      words.insert(words.end(), args.begin() + static_cast<long>(i) + 1, args.end());
      break;
    } else if (a.size() > 1 && a[0] == '-' && !(a[1] >= '0' && a[1] <= '9')) {
      err << "pavodin-pho: unknown option " << a << "\n" << kUsage;
      return 2;
    } else {
      words.push_back(a);
    }
  }

  TtsFrontEnd engine;
  StreamMessages messages(err);
  std::string why;
  if (!engine.Load(*io.fs, TtsDataFilesIn(data_dir, stem), messages, &why)) {
    err << "pavodin-pho: cannot load the data files: " << why << "\n";
    return 1;
  }

  TtsLines utterances;
  if (!words.empty()) {
    std::string text;
    for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
    // Like the engine, a blank text says nothing (rather than naming the blank).
    text = FileTextToCp1252(text);
    if (!TrimControls(text).empty()) utterances.push_back(text);
  } else {
    for (const std::string& line : SplitFileLines(FileTextToCp1252(io.read_stdin()))) {
      if (!TrimControls(line).empty()) utterances.push_back(line);
    }
  }
  for (const std::string& text : utterances) {
    TtsStages s = engine.Run(text, pitch, duration);
    if (stages) {
      out << "; == text\n";
      PrintComment(out, text);
      out << "; == NormalizeText\n";
      PrintComment(out, s.normalized);
      PrintList(out, "SplitTokens", s.tokens);
      PrintList(out, "AssignPatterns", s.patterns);
      PrintList(out, "TranscribeTokens", s.phonemes);
      out << "; == BuildPhoLines\n";
    }
    for (const std::string& l : s.pho) out << Cp1252ToUtf8(l) << "\n";
  }
  // A full disk or a closed pipe shows here at the latest: lines cut short
  // must not pass for a whole answer.
  out.flush();
  if (!out) {
    err << "pavodin-pho: cannot write the phoneme lines\n";
    return 1;
  }
  return 0;
}

}  // namespace pavodin

// The letter-to-sound rules on a long Portuguese text: the words of
// /usr/share/dict/brazilian joined into sentences (a built-in paragraph when
// the list is missing), transcribed with the installation's rule and
// exception files from the source tree's data/som/difones/ when they are
// there, otherwise with a small built-in rule set. Reports characters of
// text per second; also times loading a full exception file.
//
//   lts_bench [--benchmark_filter=...]
// Set LTS_BENCH_DIR to a folder holding regras.rgr and portug.exc to use
// those instead.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engines/diphone/letter_to_sound.h"
#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "build_paths.h"

namespace pavodin {
namespace {

constexpr const char* kFixtureRules =
    "(A~O)=a~w\n(A')=A\n(A^)=A\n(A~)=a~\n(A)=a\n(B)=b\n(CH)=x\n(C)+=s\n(C)=k\n(D)=d\n"
    "(E')=E\n(E^)=E\n(E)%=i\n(E)\\%=i\n(E)=e\n(F)=f\n(GU)+=g\n(G)+=j\n(G)=g\n(H)=\n"
    "(I')=I\n(I)=i\n(J)=j\n(K)=k\n(LH)=ly\n(L)[=w\n(L)=l\n(M)[=~\n(M)=m\n(NH)=ny\n(N)[=~\n"
    "(N)=n\n(O')=O\n(O^)=O\n(O~)=o~\n(O)%=u\n(O)\\%=u\n(O)=o\n(P)=p\n(QU)+=k\n(QU)=kw\n"
    "(Q)=k\n%(R)=rr\n|(R)=rr\n(RR)=rr\n(R)=r\n#(S)#=z\n(SS)=s\n(S)=s\n(T)=t\n(U')=U\n"
    "(U)=u\n(V)=v\n(X)=x\n(Y)=i\n(Z)%=s\n(Z)=z\n";

constexpr const char* kParagraph =
    "Ol\xE1, meu nome \xE9 Pavodin. A casa amarela tem tr\xEAs janelas e uma porta "
    "de madeira; o rapaz do Sr. Wagner leva \xE1gua para a rainha, que mora perto "
    "do rio. Amanh\xE3 vamos \xE0 esta\xE7\xE3o de trem, se n\xE3o chover. ";

std::string LongText() {
  DiskFileSystem fs;
  std::string bytes;
  std::string err;
  std::string text;
  if (fs.ReadFile("/usr/share/dict/brazilian", &bytes, &err)) {
    const std::string words = FileTextToCp1252(bytes);
    size_t start = 0;
    int n = 0;
    while (start < words.size() && text.size() < 1'000'000) {
      size_t end = words.find('\n', start);
      if (end == std::string::npos) end = words.size();
      // Every seventh word, so the text runs through the whole alphabet.
      if (n++ % 7 == 0) {
        text.append(words, start, end - start);
        text += (n % 84 == 1) ? ". " : (n % 35 == 1) ? ", " : " ";
      }
      start = end + 1;
    }
  }
  while (text.size() < 1'000'000) text += kParagraph;
  return text;
}

// Fills `mem` with the rule and exception files to use; answers which.
const char* RuleFiles(MemoryFileSystem* mem) {
  const char* env = std::getenv("LTS_BENCH_DIR");
  const std::string dir =
      env ? std::string(env) + "/" : std::string(PAVODIN_SOURCE_DATA_DIR) + "/som/difones/";
  DiskFileSystem disk;
  std::string err;
  if (disk.ReadFile(dir + "regras.rgr", &mem->files["regras.rgr"], &err)) {
    disk.ReadFile(dir + "portug.exc", &mem->files["portug.exc"], &err);
    return env ? "LTS_BENCH_DIR rules" : "data/som/difones rules";
  }
  mem->files["regras.rgr"] = kFixtureRules;
  return "built-in rules";
}

void BM_LtsTranscribe(benchmark::State& state) {
  static const std::string text = LongText();
  MemoryFileSystem mem;
  state.SetLabel(RuleFiles(&mem));
  LetterToSound lts(&mem);
  lts.LtsLoadRules("regras.rgr");
  lts.LtsLoadExceptions("portug.exc");
  size_t out = 0;
  for (auto _ : state) {
    const std::string phonetic = lts.LtsTranscribe(text);
    out += phonetic.size();
    benchmark::DoNotOptimize(phonetic.data());
  }
  state.counters["chars/s"] = benchmark::Counter(
      static_cast<double>(text.size()) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
  state.counters["out/in"] =
      static_cast<double>(out) / (static_cast<double>(text.size()) * state.iterations());
}
BENCHMARK(BM_LtsTranscribe)->Unit(benchmark::kMillisecond);

void BM_LtsLoadExceptions(benchmark::State& state) {
  MemoryFileSystem fs;
  std::string file;
  for (int i = 0; i < 15000; ++i) {
    // A spread of keys in no order, some of them equal.
    file += 'p';
    file += std::to_string((i * 7919) % 14000);
    file += "=v|c\n";
  }
  fs.files["portug.exc"] = file;
  LetterToSound lts(&fs);
  for (auto _ : state) benchmark::DoNotOptimize(lts.LtsLoadExceptions("portug.exc"));
  state.counters["entries"] = static_cast<double>(lts.exceptions().size());
}
BENCHMARK(BM_LtsLoadExceptions)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pavodin

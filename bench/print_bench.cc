// Printing at scale: a tagged text of about 100 pages (Arial 12, bold,
// italic, underline, colours, indents, tabs, justified and centred
// paragraphs) fed into the in-memory document, then laid out on Pango's
// fonts and drawn into a PDF with Cairo, as the Print command does before it
// hands the PDF to CUPS. Reported as pages per second.
//
//   print_bench [--benchmark_filter=...]

#include <benchmark/benchmark.h>

#include <string>

#include "testing/docgen_fakes.h"
#include "docgen/document_feed.h"
#include "docgen/docx_word.h"
#include "docgen/page_layout.h"
#include "docgen/text_lines.h"
#include "platform/file_system.h"
#include "docgen/pango_measurer.h"
#include "docgen/pdf_render.h"

namespace pavodin {
namespace {

constexpr int kParagraphs = 560;  // about 100 pages

std::string MakeText() {
  static const char* const kWords[] = {
      "carta", "a\xC3\xA7\xC3\xA3o", "p\xC3\xA3o", "voc\xC3\xAA", "documento", "par\xC3\xA1grafo",
      "linha", "texto", "formata\xC3\xA7\xC3\xA3o", "S\xC3\xA3o", "Paulo", "dezembro",
      "atenciosamente", "prezada", "senhora", "\xC3\xA9", "de", "para", "com", "uma", "o", "a",
      "que", "n\xC3\xA3o", "mais", "ent\xC3\xA3o", "tamb\xC3\xA9m", "li\xC3\xA7\xC3\xA3o"};
  constexpr uint32_t kCount = sizeof kWords / sizeof kWords[0];
  uint32_t seed = 4321;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  std::string text = "<TF=Arial><SF=12>\n";
  for (int p = 0; p < kParagraphs; ++p) {
    switch (next(5)) {
      case 0: text += "<C>"; break;
      case 1: text += "<AF>"; break;
      case 2: text += "<RP=36><AL>"; break;
      case 3: text += "    <AL>"; break;
      default: text += "<AL><RP=0>"; break;
    }
    const int words = 20 + static_cast<int>(next(100));
    for (int w = 0; w < words; ++w) {
      switch (next(24)) {
        case 0: text += "<IN>"; text += kWords[next(kCount)]; text += "<FN>"; break;
        case 1: text += "<II>"; text += kWords[next(kCount)]; text += "<FI>"; break;
        case 2: text += "<IS>"; text += kWords[next(kCount)]; text += "<FS>"; break;
        case 3: text += "<CE=6>"; text += kWords[next(kCount)]; text += "<CE=0>"; break;
        default: text += kWords[next(kCount)]; break;
      }
      text += w + 1 < words ? " " : "\n\n";
    }
  }
  return text;
}

// The document, built once.
const DocumentModel& Document() {
  static MemoryFileSystem files;
  static DocxWord word(&files, "livro.txt", "bench");
  static const bool built = FeedPlainDocument(&word, &files, TextLines(MakeText()));
  if (!built) std::abort();
  return *word.document();
}

void BM_LayOutOnPangoFonts(benchmark::State& state) {
  const DocumentModel& doc = Document();
  size_t pages = 0;
  for (auto _ : state) {
    PangoMeasurer measurer;  // a fresh word cache each time, as each print has
    pages = LayOutDocument(doc, PageGeometry::A4(), LayoutDefaults{}, &measurer,
                           [](const LaidOutPage& page) { benchmark::DoNotOptimize(page.pieces.data()); });
  }
  state.counters["pages"] = static_cast<double>(pages);
  state.counters["pages_per_second"] =
      benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LayOutOnPangoFonts)->Unit(benchmark::kMillisecond);

void BM_RenderPdf(benchmark::State& state) {
  const DocumentModel& doc = Document();
  size_t pages = 0;
  std::string pdf, err;
  for (auto _ : state) {
    if (!RenderPdf(doc, PdfOptions{}, &pdf, &err, &pages)) state.SkipWithError(err.c_str());
  }
  state.counters["pages"] = static_cast<double>(pages);
  state.counters["pdf_kb"] = static_cast<double>(pdf.size()) / 1024;
  state.counters["pages_per_second"] =
      benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RenderPdf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pavodin

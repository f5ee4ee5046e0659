#include "docgen/louis_translator.h"

#include <liblouis/liblouis.h>

#include <mutex>
#include <utility>
#include <vector>

namespace pavodin {
namespace {

static_assert(sizeof(widechar) == sizeof(char32_t), "liblouis built for UCS-4, as Debian builds it");

// liblouis writes its complaints to standard error unless told otherwise; the
// last one explains a failure to the caller instead.
std::mutex log_mutex;
std::string last_log;

void KeepLog(logLevels level, const char* message) {
  if (level < LOU_LOG_ERROR || message == nullptr) return;
  const std::lock_guard lock(log_mutex);
  last_log = message;
}

std::string LastLog() {
  const std::lock_guard lock(log_mutex);
  return last_log;
}

// Long stretches go to liblouis a piece at a time, cut at a blank: its
// buffers stay small and the cost stays in proportion to the text.
constexpr size_t kPieceChars = 2048;

}  // namespace

LouisTranslator::LouisTranslator(std::string table) : table_(std::move(table)) {}

bool LouisTranslator::Prepare(std::string* err) {
  if (prepared_) return true;
  static std::once_flag logging;
  std::call_once(logging, [] {
    lou_registerLogCallback(KeepLog);
    lou_setLogLevel(LOU_LOG_ERROR);
  });
  if (table_.empty() || lou_getTable(table_.c_str()) == nullptr) {
    *err = "braille table " + table_ + " cannot be read: " + LastLog();
    return false;
  }
  bold_ = static_cast<uint16_t>(lou_getTypeformForEmphClass(table_.c_str(), "bold"));
  italic_ = static_cast<uint16_t>(lou_getTypeformForEmphClass(table_.c_str(), "italic"));
  underline_ = static_cast<uint16_t>(lou_getTypeformForEmphClass(table_.c_str(), "underline"));
  prepared_ = true;
  return true;
}

bool LouisTranslator::Translate(std::u32string_view text, std::span<const uint8_t> emphasis,
                                std::string* cells, std::string* err) {
  std::string ignored;
  if (!err) err = &ignored;
  if (!Prepare(err)) return false;
  while (!text.empty()) {
    size_t n = text.size();
    if (n > kPieceChars) {
      n = text.rfind(U' ', kPieceChars);
      n = (n == std::u32string_view::npos || n == 0) ? kPieceChars : n + 1;
    }
    if (!TranslatePiece(text.substr(0, n), emphasis.subspan(0, n), cells, err)) return false;
    text.remove_prefix(n);
    emphasis = emphasis.subspan(n);
  }
  return true;
}

bool LouisTranslator::TranslatePiece(std::u32string_view text, std::span<const uint8_t> emphasis,
                                     std::string* cells, std::string* err) {
  std::vector<widechar> in(text.begin(), text.end());
  // liblouis changes the typeforms it is given: a fresh copy each time.
  std::vector<formtype> typeforms(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t e = emphasis[i];
    typeforms[i] = static_cast<formtype>(((e & kEmphasisBold) ? bold_ : 0) | ((e & kEmphasisItalic) ? italic_ : 0) |
                                         ((e & kEmphasisUnderline) ? underline_ : 0));
  }
  // Indicators and number signs make the braille longer than the text; a
  // text that still does not fit is given more room.
  for (size_t room = text.size() * 4 + 16;; room *= 2) {
    std::vector<widechar> out(room);
    // liblouis writes the output's typeforms over the input's: room for either.
    std::vector<formtype> forms = typeforms;
    forms.resize(room);
    int in_len = static_cast<int>(in.size());
    int out_len = static_cast<int>(out.size());
    if (!lou_translateString(table_.c_str(), in.data(), &in_len, out.data(), &out_len, forms.data(), nullptr,
                             dotsIO | ucBrl)) {
      *err = "braille translation failed: " + LastLog();
      return false;
    }
    if (static_cast<size_t>(in_len) < in.size()) {
      if (room < text.size() * 64 + 1024) continue;
      *err = "braille translation stopped short of the text's end";
      return false;
    }
    // ucBrl gives the cells as U+2800 to U+28FF; anything else is a blank.
    for (int i = 0; i < out_len; ++i) {
      const widechar c = out[i];
      cells->push_back((c & 0xFF00) == 0x2800 ? static_cast<char>(c & 0xFF) : static_cast<char>(kBlankCell));
    }
    return true;
  }
}

}  // namespace pavodin

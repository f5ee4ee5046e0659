/*
 * Converts between 6-dot cells and braille ASCII through one table and its inverse, and writes
 * laid-out pages as BRF or Unicode braille text.
 */
#include "docgen/braille_text.h"

#include <array>

#include "platform/text_encoding.h"

namespace pavodin {
namespace {

// Braille ASCII from 0x20 to 0x5F, each with its dots (bit n-1 for dot n).
constexpr uint8_t kDotsOfBrf[64] = {
    0x00, 0x2E, 0x10, 0x3C, 0x2B, 0x29, 0x2F, 0x04,  //  !"#$%&'
    0x37, 0x3E, 0x21, 0x2C, 0x20, 0x24, 0x28, 0x0C,  // ()*+,-./
    0x34, 0x02, 0x06, 0x12, 0x32, 0x22, 0x16, 0x36,  // 01234567
    0x26, 0x14, 0x31, 0x30, 0x23, 0x3F, 0x1C, 0x39,  // 89:;<=>?
    0x08, 0x01, 0x03, 0x09, 0x19, 0x11, 0x0B, 0x1B,  // @ABCDEFG
    0x13, 0x0A, 0x1A, 0x05, 0x07, 0x0D, 0x1D, 0x15,  // HIJKLMNO
    0x0F, 0x1F, 0x17, 0x0E, 0x1E, 0x25, 0x27, 0x3A,  // PQRSTUVW
    0x2D, 0x3D, 0x35, 0x2A, 0x33, 0x3B, 0x18, 0x38,  // XYZ[\]^_
};

// Inverts kDotsOfBrf so that a cell's dots index its character. Every one of the 64 entries is
// filled only if the table holds each dot pattern once, which the liblouis test checks.
constexpr std::array<char, 64> BrfOfDots() {
  std::array<char, 64> chars{};
  for (int i = 0; i < 64; ++i) chars[kDotsOfBrf[i]] = static_cast<char>(0x20 + i);
  return chars;
}
constexpr std::array<char, 64> kBrfOfDots = BrfOfDots();

}  // namespace

// Masking to six bits drops dots 7 and 8 before the lookup.
char BrfCharOfCell(uint8_t cell) { return kBrfOfDots[cell & 0x3F]; }

bool CellOfBrfChar(char c, uint8_t* cell) {
  // Lower-case letters fold to capitals. Other characters above 0x5F, and negative chars (bytes
  // from 0x80), fall outside the range and are refused.
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c < 0x20 || c > 0x5F) return false;
  *cell = kDotsOfBrf[c - 0x20];
  return true;
}

std::string BrailleFileText(const std::vector<BraillePage>& pages, BrailleFormat format) {
  std::string out;
  for (size_t p = 0; p < pages.size(); ++p) {
    // The form feed goes only between pages, never after the last one.
    if (p > 0) out.push_back('\f');
    for (const BrailleLine& line : pages[p]) {
      for (const char cell : line) {
        if (format == BrailleFormat::kBrf) {
          out.push_back(BrfCharOfCell(static_cast<uint8_t>(cell)));
        } else {
          // Unicode braille keeps all eight dots: the cell byte is added to U+2800.
          AppendUtf8(0x2800 + static_cast<uint8_t>(cell), &out);
        }
      }
      // Every line gets its line end, empty ones included.
      out += format == BrailleFormat::kBrf ? "\r\n" : "\n";
    }
  }
  return out;
}

}  // namespace pavodin

/*
 * Fills a VideoSettings from the [VIDEO] and [BRAILLE] keys that a caller-supplied lookup returns,
 * starting from the struct's defaults and changing only the keys that are present. Numbers go
 * through ParseConfigNumber, which keeps the digits read before the first bad character and
 * saturates. ParseColourTable uses the same parser's "whole" flag to decide where to stop.
 * Switches look at a single character: the first, or the second for CANTOTELA. ScaleRoundHalfEven
 * and the two Default helpers give a font size for a work area.
 */
#include "console/video_settings.h"

#include <cstdint>
#include <limits>

#include "platform/text_util.h"

namespace pavodin {
namespace {

bool FirstIsYes(const std::string& v) { return !v.empty() && (v[0] == 'S' || v[0] == 's'); }

}  // namespace

int32_t ParseConfigNumber(std::string_view text, bool* whole) {
  size_t i = 0;
  bool negative = false;
  // A '+' is accepted and skipped; only '-' makes the result negative.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t value = 0;
  const size_t first_digit = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    value = value * 10 + (text[i] - '0');
    // Clamping after every digit keeps the int64 far from overflow for any number of digits. A
    // negative number therefore bottoms out at -2147483647.
    if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
    ++i;
  }
  // At least one digit is needed, so "" and "-" give 0 with whole false.
  if (whole) *whole = i == text.size() && i > first_digit;
  return static_cast<int32_t>(negative ? -value : value);
}

void ParseColourTable(std::string_view value, ColourMap* map) {
  std::string rest(value);
  // The appended comma ends the last item the same way as the others. Once every item is consumed,
  // `rest` is empty and find fails. Example: "15,14,13" fills entries 0–2. An empty value becomes
  // one empty item, which stores 0 and stops.
  rest += ',';
  for (size_t entry = 0; entry < map->size(); ++entry) {
    const size_t comma = rest.find(',');
    if (comma == std::string::npos) break;
    bool whole = false;
    const int32_t n = ParseConfigNumber(TrimBlanks(std::string_view(rest).substr(0, comma)), &whole);
    (*map)[entry] = static_cast<uint8_t>(n & 0xFF);
    if (!whole) break;
    rest.erase(0, comma + 1);
  }
}

int ScaleRoundHalfEven(int work_area_pixels, int numerator, int denominator) {
  const int64_t n = static_cast<int64_t>(work_area_pixels) * numerator;
  int64_t q = n / denominator;
  const int64_t r2 = 2 * (n % denominator);
  // The remainder is doubled to compare it with half the divisor. Example: 1920 × 13 = 24960,
  // giving q = 24 and r2 = 768, which is below 1024, so the result is 24. For 5 × 1 ÷ 2, q = 2 and
  // r2 equals 2, and an even q stays 2.
  if (r2 > denominator || (r2 == denominator && (q % 2) != 0)) ++q;
  return static_cast<int>(q);
}

int DefaultFontWidth(int work_area_width) { return ScaleRoundHalfEven(work_area_width, 13, 1024); }
int DefaultFontHeight(int work_area_height) { return ScaleRoundHalfEven(work_area_height, 28, 734); }

VideoSettings ReadVideoSettings(const SettingLookup& lookup) {
  VideoSettings s;
  auto get = [&](std::string_view key, size_t room = 79) {
    // Without a lookup every key reads as absent, so all defaults stay.
    return lookup ? lookup("VIDEO", key, room) : std::nullopt;
  };

  if (auto v = get("TABCORES")) ParseColourTable(*v, &s.colour_map);
  if (auto v = get("CORESFIXAS")) s.colours_fixed = FirstIsYes(*v);
  if (auto v = get("LENTO")) s.slow_scrolling = FirstIsYes(*v);

  int background = 0;
  int foreground = 15;
  if (auto v = get("CORFUNDO")) background = v->empty() ? 0 : ParseConfigNumber(*v);
  // An empty CORLETRA gives 7, not the 15 used when the key is missing.
  if (auto v = get("CORLETRA")) foreground = v->empty() ? 7 : ParseConfigNumber(*v);
  // The colours are combined with OR, not added. Example: 17 × 16 = 0x110, OR 300 (0x12C) = 0x13C,
  // and the low byte is 0x3C.
  s.initial_attr = static_cast<uint8_t>(((static_cast<uint32_t>(background) * 16u) | static_cast<uint32_t>(foreground)) & 0xFFu);

  // AMPLIF has room for one character only; "8" gives 0, which the magnifier treats as 2.
  if (auto v = get("AMPLIF", 1)) s.magnify_factor = v->empty() ? 0 : (static_cast<unsigned char>((*v)[0]) & 7);

  if (auto v = get("FONTE")) s.font_face = *v;
  // An empty value leaves the optional unset, so the size is computed from the work area.
  if (auto v = get("LARGURALETRA"); v && !v->empty()) s.font_width = ParseConfigNumber(*v);
  if (auto v = get("ALTURALETRA"); v && !v->empty()) s.font_height = ParseConfigNumber(*v);
  if (auto v = get("PESOLETRA")) s.font_weight = ParseConfigNumber(*v);
  // A value shorter than two characters, such as "S", keeps the window maximized.
  if (auto v = get("CANTOTELA"))
    s.maximized = !(v->size() >= 2 && ((*v)[1] == 'S' || (*v)[1] == 's'));

  // [BRAILLE] is read through the lookup itself because `get` only reads [VIDEO].
  if (lookup) {
    if (auto v = lookup("BRAILLE", "MODO", 79)) {
      // "N" (não) is off, as in every other switch of the file; its code's
      // low bits alone would make it mode 2.
      const bool off = v->empty() || (*v)[0] == 'N' || (*v)[0] == 'n';
      s.braille_mode = off ? 0 : (static_cast<unsigned char>((*v)[0]) & 3);
    }
  }
  return s;
}

}  // namespace pavodin

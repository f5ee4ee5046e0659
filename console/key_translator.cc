/*
 * Turns key-down, character and key-up events into bytes in KeyTranslator's fixed 64-slot queue,
 * and calls KeyEffects for tones and for ending the program. KeyDown handles the Alt combinations,
 * the braille dot keys and the extended-key table, and CharInput queues typed characters. In a
 * braille mode, dot keys only set bits in chord_ and pressed_. KeyUp looks up the chord in
 * BrailleTable once every key is released, and mode 2 also applies the capital and number signs.
 * Take removes bytes from the front, so bytes come out in the order they were queued.
 */
#include "console/key_translator.h"

#include <cstring>

namespace pavodin {
namespace {

// One row of kExtendedKeys: the key's virtual key, the code queued after 0, and the code queued
// instead with Ctrl; a ctrl_code of 255 marks the key that has a Shift code.
struct ExtendedKey {
  int vkey;
  uint8_t code;
  uint8_t ctrl_code;
};

// Searched in this order; only Insert has a Shift code (254).
constexpr ExtendedKey kExtendedKeys[] = {
    {112, 59, 94},  {113, 60, 95},  {114, 61, 96},  {115, 62, 97},   {116, 63, 98},
    {117, 64, 99},  {118, 65, 100}, {119, 66, 101}, {120, 67, 102},  {121, 68, 103},
    {122, 69, 104}, {123, 70, 105}, {45, 82, 255},  {46, 83, 83},    {36, 71, 119},
    {35, 79, 117},  {33, 73, 132},  {34, 81, 118},  {38, 72, 113},   {40, 80, 114},
    {37, 75, 115},  {39, 77, 116},
};

// Alt codes of A-Z, then of 0-9.
constexpr uint8_t kAltLetters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                     49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
constexpr uint8_t kAltDigits[10] = {129, 120, 121, 122, 123, 124, 125, 126, 127, 128};

// Dot bit of a braille key's virtual key, 0 for any other key.
uint8_t DotBit(int vkey) {
  switch (vkey) {
    case 'F': return 1;
    case 'D': return 2;
    case 'S': return 4;
    case 'J': return 8;
    case 'K': return 16;
    case 'L': return 32;
    case vk::kSpace: return 64;
    default: return 0;
  }
}

struct BrailleCell {
  const char* dots;
  uint8_t ch;
};

constexpr BrailleCell kBrailleCells[64] = {
    {"", ' '},      {"1", 'a'},     {"2", ','},      {"12", 'b'},     {"3", '\''},
    {"13", 'k'},    {"23", ';'},    {"123", 'l'},    {"4", '^'},      {"14", 'c'},
    {"24", 'i'},    {"124", 'f'},   {"45", 172},     {"145", 'd'},    {"245", 'j'},
    {"1245", 'g'},  {"6", 253},     {"16", 226},     {"26", '?'},     {"126", 234},
    {"36", '-'},    {"136", 'u'},   {"236", '"'},    {"1236", 'v'},   {"46", '{'},
    {"146", 238},   {"246", 245},   {"1246", 224},   {"345", 227},    {"1345", 'n'},
    {"2345", 't'},  {"12345", 'q'}, {"34", 237},     {"134", 'm'},    {"234", 's'},
    {"1234", 'p'},  {"5", '~'},     {"15", 'e'},     {"25", ':'},     {"125", 'h'},
    {"35", '*'},    {"135", 'o'},   {"235", '!'},    {"1235", 'r'},   {"456", '_'},
    {"1456", 244},  {"2456", 'w'},  {"12456", 239},  {"346", 243},    {"1346", 'x'},
    {"2346", 232},  {"12346", 231}, {"56", '$'},     {"156", 251},    {"256", 255},
    {"1256", 252},  {"356", '}'},   {"1356", 'z'},   {"2356", '='},   {"12356", 225},
    {"3456", '#'},  {"13456", 'y'}, {"23456", 250},  {"123456", 233},
};

// Each dot string becomes a bit index: "13" sets bits 0 and 2, giving 5, so table[5] is 'k'.
std::array<uint8_t, 64> BuildBrailleTable() {
  std::array<uint8_t, 64> table{};
  for (const BrailleCell& cell : kBrailleCells) {
    int bits = 0;
    for (const char* d = cell.dots; *d; ++d) bits |= 1 << (*d - '1');
    table[bits] = cell.ch;
  }
  return table;
}

}  // namespace

const std::array<uint8_t, 64> BrailleTable = BuildBrailleTable();

void KeyTranslator::KeyDown(int v, KeyModifiers mods) {
  // Terminate does not return, so this key queues nothing.
  if (v == vk::kCancel) effects_->Terminate();
  const bool alt = mods.alt;
  const bool ctrl = mods.ctrl;
  if (alt) {
    if (ctrl && v == vk::kF12) {
      SetBrailleMode(0);
      return;
    }
    if (ctrl && v == vk::kF11) {
      SetBrailleMode(mode_ + 1);
      return;
    }
    const bool digit = v >= '0' && v <= '9';
    const bool letter = v >= 'A' && v <= 'Z';
    if (digit || letter) {
      // An Alt code takes two slots; with only one slot free the key is dropped, so a lone 0 is
      // never queued.
      if (kCapacity - count_ >= 2) {
        Queue(0);
        Queue(letter ? kAltLetters[v - 'A'] : kAltDigits[v - '0']);
      }
      return;
    }
  }
  // With Ctrl held the dot keys act as ordinary keys; otherwise a dot key records its bit and
  // queues nothing until KeyUp.
  if (!ctrl && mode_ != 0) {
    if (const uint8_t bit = DotBit(v)) {
      chord_ |= bit;
      pressed_ |= bit;
      return;
    }
  }
  // The same two-free-slots rule applies to the extended keys.
  if (count_ > kCapacity - 2) return;
  for (const ExtendedKey& key : kExtendedKeys) {
    if (key.vkey != v) continue;
    Queue(0);
    // Ctrl is checked before Shift, so Ctrl+Shift gives the Ctrl code.
    if (ctrl) {
      Queue(key.ctrl_code);
    } else if (key.ctrl_code == 255 && mods.shift) {
      Queue(254);
    } else {
      Queue(key.code);
    }
    return;
  }
}

bool KeyTranslator::SystemKeyDown(int v, KeyModifiers mods) {
  if (v != vk::kLeft && v != vk::kRight) return false;
  KeyDown(v, mods);
  return true;
}

void KeyTranslator::CharInput(uint8_t c, KeyModifiers mods) {
  // In braille mode letters and space arrive as dot keys, so their character messages are ignored
  // here to avoid typing them twice.
  if (mode_ != 0 && (c == ' ' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return;
  if (count_ >= kCapacity) return;
  if (c == 8) {
    Queue(mods.ctrl ? 127 : 8);
  } else if (c == 13) {
    Queue(mods.ctrl ? 10 : 13);
  } else {
    Queue(c);
  }
}

uint8_t KeyTranslator::ApplySigns(uint8_t ch) {
  // Under the number sign, a to i become 1 to 9, j becomes 0 and the apostrophe becomes a period;
  // '~' ends number mode and is still returned as itself.
  if (number_) {
    if (ch == '\'') {
      ch = '.';
    } else if (ch >= 'a' && ch <= 'i') {
      ch = static_cast<uint8_t>('1' + (ch - 'a'));
    } else if (ch == 'j') {
      ch = '0';
    } else if (ch == '~') {
      number_ = false;
    }
  }
  // Two '{' in a row first set capital_ and then caps_lock_; capital_ lasts for one returned
  // character, while caps lock lasts until ClearSigns.
  if ((capital_ || caps_lock_) && ch >= 'a' && ch <= 'z') ch = static_cast<uint8_t>(ch - 32);
  if (ch == '#') {
    number_ = true;
    return kNoCharacter;
  }
  if (ch == '{') {
    if (capital_) caps_lock_ = true;
    capital_ = true;
    return kNoCharacter;
  }
  capital_ = false;
  return ch;
}

bool KeyTranslator::KeyUp(int v, KeyModifiers mods) {
  if (mode_ == 0) return false;
  // A release with Ctrl, or of a key that is neither a letter nor space, drops any pending signs
  // and leaves the release unhandled.
  if (mods.ctrl || !(v == vk::kSpace || (v >= 'A' && v <= 'Z'))) {
    ClearSigns();
    return false;
  }
  pressed_ &= static_cast<uint8_t>(~DotBit(v));
  // chord_ keeps every bit pressed since the last chord, so keys released one at a time still give
  // the whole chord.
  if (pressed_ != 0) return true;

  uint8_t ch;
  // Bit 64 is the space bar. Space alone gives a space; either way the pending signs are cleared.
  if (chord_ >= 64) {
    ClearSigns();
    // Space with a letter's dots gives that letter's control code: with m, Enter.
    ch = chord_ == 64 ? ' ' : static_cast<uint8_t>(BrailleTable[chord_ & 63] & 31);
  } else {
    ch = BrailleTable[chord_];
    if (mode_ == 2) ch = ApplySigns(ch);
  }
  // kNoCharacter from ApplySigns is never queued, and a full queue drops the character, yet the
  // chord still ends.
  if (ch != kNoCharacter && count_ <= kCapacity - 1) Queue(ch);
  chord_ = 0;
  return true;
}

void KeyTranslator::QueueByte(uint8_t b) {
  if (count_ < kCapacity) Queue(b);
}

void KeyTranslator::RuleOutBraille() {
  SetBrailleMode(0);
  braille_possible_ = false;
}

void KeyTranslator::SetBrailleMode(int mode) {
  // Values above 2 give 1, so repeated Ctrl+Alt+F11 goes 1, 2, 1, 2.
  if (mode > 2) mode = 1;
  if (mode < 0) mode = 0;
  // This check runs after clamping, so the mode stays as it was whenever a braille mode is
  // refused.
  if (!braille_possible_ && mode != 0) return;
  const int previous = mode_;
  if (mode == 0) {
    chord_ = pressed_ = 0;
    ClearSigns();
    // The low tone sounds only when leaving a braille mode; entering one plays two tones, the
    // second high for mode 1 and low for mode 2.
    if (previous != 0) effects_->Tone(100, 200);
  } else if (mode == 1 || mode == 2) {
    effects_->Tone(800, 200);
    effects_->Tone(mode == 1 ? 1600 : 400, 200);
  }
  mode_ = mode;
}

uint8_t KeyTranslator::Take() {
  const uint8_t b = queue_[0];
  // The oldest byte always sits at index 0, which lets Queue append at count_.
  std::memmove(queue_.data(), queue_.data() + 1, static_cast<size_t>(count_ - 1));
  --count_;
  return b;
}

}  // namespace pavodin

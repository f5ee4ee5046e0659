/*
 * Reads RIFF/WAVE images held in memory: checks the header and format chunk, walks the chunks to
 * "data", and keeps every length within the image. WavPlayable limits the formats accepted, and
 * WavFilePieceLength sizes each device block.
 */
#include "engines/wave/wave_riff.h"

#include <algorithm>

namespace pavodin {
namespace {

// Compares a four-byte chunk id ignoring ASCII case, so "data" and "DATA" both match.
bool SameId(const uint8_t* p, const char* id) {
  for (int i = 0; i < 4; ++i) {
    unsigned char a = p[i], b = static_cast<unsigned char>(id[i]);
    if (a >= 'a' && a <= 'z') a = static_cast<unsigned char>(a - 32);
    if (b >= 'a' && b <= 'z') b = static_cast<unsigned char>(b - 32);
    if (a != b) return false;
  }
  return true;
}

// RIFF stores numbers little-endian.
uint32_t Le32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

bool WavParseImage(const uint8_t* bytes, size_t size, WaveData* out) {
  // The format chunk must start at offset 12, right after the 12-byte RIFF header.
  if (size < 20 || !SameId(bytes, "RIFF") || !SameId(bytes + 12, "fmt ")) return false;
  // size − 20 cannot underflow because size ≥ 20 was checked.
  const uint32_t body = Le32(bytes + 16);
  // A body too short to hold channels, rate and bits would leave the format
  // undefined; such a file is not played.
  if (body < 16 || body > size - 20) return false;
  const uint8_t* fmt = bytes + 20;
  WaveData w;
  w.format_tag = Le16(fmt);
  w.format.channels = Le16(fmt + 2);
  w.format.rate = static_cast<int32_t>(Le32(fmt + 4));
  w.format.bits = Le16(fmt + 14);
  // pos ≤ size holds from here: each step below is bounded by size − pos.
  size_t pos = 20 + size_t{body};
  for (;;) {
    if (size - pos < 8) return false;
    const uint32_t len = Le32(bytes + pos + 4);
    if (SameId(bytes + pos, "data")) {
      pos += 8;
      w.samples = bytes + pos;
      w.declared_length = len;
      // Data is clipped to what the image holds; declared_length keeps the header's figure.
      w.length = std::min<size_t>(len, size - pos);
      break;
    }
    pos += 8;
    if (len > size - pos) return false;
    pos += len;
  }
  *out = w;
  return true;
}

bool WavPlayable(const WaveData& wave) {
  const SoundFormat& f = wave.format;
  if (wave.format_tag != 1 && wave.format_tag != 0xFFFE) return false;
  if ((f.bits != 8 && f.bits != 16) || (f.channels != 1 && f.channels != 2)) return false;
  if (f.rate < 1000 || f.rate > 384000) return false;
  // At least one whole frame, e.g. 4 bytes for 16-bit stereo.
  return wave.length >= static_cast<size_t>(f.bits / 8 * f.channels);
}

bool WavPlayableImage(const uint8_t* bytes, size_t size) {
  WaveData wave;
  return WavParseImage(bytes, size, &wave) && WavPlayable(wave);
}

size_t WavFilePieceLength(uint32_t remaining) {
  // E.g. 65,600 gives 65,278, leaving 322 instead of a 66-byte tail.
  if (remaining > kWaveBlockSize && remaining < kWaveBlockSize + 256) return kWaveBlockSize - 256;
  return std::min<size_t>(remaining, kWaveBlockSize);
}

}  // namespace pavodin

/*
 * Reads and writes RIFF/WAVE headers. RiffFindData walks chunks from the format chunk to "data".
 * WavParseImage checks the format body, reads the format from it and clips the sample length to
 * the bytes present. WavPlayable filters, and WavFilePieceLength splits data.
 */
#include "platform/wave_riff.h"

#include <algorithm>
#include <cstring>

namespace pavodin {
namespace {

bool SameId(const uint8_t* p, const char* id) {
  for (int i = 0; i < 4; ++i) {
    unsigned char a = p[i], b = static_cast<unsigned char>(id[i]);
    // Folds ASCII lower case to upper on both sides, so "Data" matches "data".
    if (a >= 'a' && a <= 'z') a = static_cast<unsigned char>(a - 32);
    if (b >= 'a' && b <= 'z') b = static_cast<unsigned char>(b - 32);
    if (a != b) return false;
  }
  return true;
}

uint32_t Le32(const uint8_t* p) {
  // Each byte widens to uint32_t first, so p[3] << 24 is never a signed shift.
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

bool RiffFindData(const uint8_t* bytes, size_t size, bool exact_ids, RiffDataChunk* out) {
  auto is = [exact_ids](const uint8_t* p, const char* id) {
    return exact_ids ? std::memcmp(p, id, 4) == 0 : SameId(p, id);
  };
  if (size < 20 || !is(bytes, "RIFF") || !is(bytes + 12, "fmt ")) return false;
  // 64-bit so a huge format length cannot wrap: a stored 40 with only 16 bytes behind it puts at
  // past the end, and the search fails.
  uint64_t at = 20 + uint64_t{Le32(bytes + 16)};
  // at + 8 <= size keeps each chunk header in bounds; the data chunk's length is not checked here.
  while (at + 8 <= size) {
    const uint8_t* header = bytes + at;
    const uint32_t length = Le32(header + 4);
    at += 8;
    if (is(header, "data")) {
      *out = {static_cast<size_t>(at), length};
      return true;
    }
    at += length;
  }
  return false;
}

bool WavParseImage(const uint8_t* bytes, size_t size, WaveData* out) {
  if (size < 20) return false;
  // A body too short to hold channels, rate and bits would leave the format
  // undefined; such a file is not played.
  const uint32_t body = Le32(bytes + 16);
  // Keeps the 16 format bytes inside the image; size - 20 cannot wrap after the check above.
  if (body < 16 || body > size - 20) return false;
  RiffDataChunk data;
  if (!RiffFindData(bytes, size, /*exact_ids=*/false, &data)) return false;
  const uint8_t* fmt = bytes + 20;
  WaveData w;
  w.format_tag = Le16(fmt);
  w.format.channels = Le16(fmt + 2);
  w.format.rate = static_cast<int32_t>(Le32(fmt + 4));
  w.format.bits = Le16(fmt + 14);
  w.samples = bytes + data.start;
  w.declared_length = data.declared_length;
  // A declared 0xFFFFFFFF with 3 bytes after it gives length 3.
  w.length = std::min<size_t>(data.declared_length, size - data.start);
  *out = w;
  return true;
}

void WriteWaveHeader(uint8_t* h, uint32_t data_bytes, uint32_t sample_rate, uint16_t bits_per_sample,
                     uint16_t channels, uint16_t block_align) {
  auto put32 = [](uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
  };
  auto put16 = [](uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
  };
  std::memcpy(h, "RIFF", 4);
  // Counts everything after its own 8 bytes: 1000 data bytes give 1036.
  put32(h + 4, data_bytes + 36);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  put32(h + 16, 16);
  put16(h + 20, 1);
  put16(h + 22, channels);
  put32(h + 24, sample_rate);
  put32(h + 28, sample_rate * channels * (bits_per_sample / 8));
  put16(h + 32, block_align);
  put16(h + 34, bits_per_sample);
  std::memcpy(h + 36, "data", 4);
  put32(h + 40, data_bytes);
}

bool WavPlayable(const WaveData& wave) {
  const SoundFormat& f = wave.format;
  if (wave.format_tag != 1 && wave.format_tag != 0xFFFE) return false;
  if ((f.bits != 8 && f.bits != 16) || (f.channels != 1 && f.channels != 2)) return false;
  if (f.rate < 1000 || f.rate > 384000) return false;
  // At least one frame: 16-bit stereo needs 4 bytes.
  return wave.length >= static_cast<size_t>(f.bits / 8 * f.channels);
}

bool WavPlayableImage(const uint8_t* bytes, size_t size) {
  WaveData wave;
  return WavParseImage(bytes, size, &wave) && WavPlayable(wave);
}

size_t WavFilePieceLength(uint32_t remaining) {
  // A rest of 65535 to 65789 gives 65278, leaving 257 to 511; 65790 gives 65534 and then 256.
  if (remaining > kWaveBlockSize && remaining < kWaveBlockSize + 256) return kWaveBlockSize - 256;
  return std::min<size_t>(remaining, kWaveBlockSize);
}

}  // namespace pavodin

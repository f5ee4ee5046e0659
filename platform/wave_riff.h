#ifndef PAVODIN_PLATFORM_WAVE_RIFF_H_
#define PAVODIN_PLATFORM_WAVE_RIFF_H_

#include <cstddef>
#include <cstdint>

#include "platform/sound_device.h"

// Reading and writing RIFF/WAVE sound, in files and in images in memory.
//
// Layout read: "RIFF", size (not read), form type (ignored), then the "fmt "
// chunk, which must come first, then any chunks up to "data". Chunk
// identifiers are compared without regard to letter case; chunks other than
// "data" are skipped by their stored length, with no pad byte after an odd
// length. Only channels, rate and bits are taken from the format body; every
// sound is played as PCM.

namespace pavodin {

// The canonical header the program's wave builders write; samples follow it.
inline constexpr size_t kWaveHeaderSize = 44;

// Device blocks and file pieces are at most this long (0xFFFE).
inline constexpr size_t kWaveBlockSize = 65534;

struct WaveData {
  SoundFormat format;
  uint16_t format_tag = 0;           // 1 PCM, 0xFFFE extensible, others compressed
  const uint8_t* samples = nullptr;  // points into the parsed bytes
  size_t length = 0;                 // sample bytes present, at most `declared_length`
  uint32_t declared_length = 0;      // length stored in the "data" chunk header
};

// Parses a whole RIFF/WAVE file or image of `size` bytes. False when it does
// not start with "RIFF", has no "fmt " chunk at offset 12, has a format body
// shorter than 16 bytes, or ends before the "data" chunk's header. A "data"
// chunk that declares more bytes than follow is accepted: `length` says what
// is there. Never reads outside [bytes, bytes + size).
bool WavParseImage(const uint8_t* bytes, size_t size, WaveData* out);

// Where the "data" chunk of a RIFF/WAVE file begins: 12 bytes beginning with
// "RIFF", an 8-byte chunk header that must be "fmt ", the format body of its
// stored length (of any length: it is skipped, not read), then chunk headers,
// each chunk skipped by its stored length (no pad byte), up to "data". False
// when any of that is missing or the file ends first. `exact_ids` compares
// the identifiers byte for byte, as the diphone synthesizer always has;
// otherwise letter case is ignored, as the wave player does. Never reads
// outside [bytes, bytes + size).
struct RiffDataChunk {
  size_t start = 0;              // offset of the first sample
  uint32_t declared_length = 0;  // as stored in the chunk header
};
bool RiffFindData(const uint8_t* bytes, size_t size, bool exact_ids, RiffDataChunk* out);

// Fills a 44-byte RIFF/WAVE header for PCM data. The suite's own sound
// images always declare a block alignment of 1; a file for other programs
// declares the true one, channels times bytes per sample.
void WriteWaveHeader(uint8_t* header, uint32_t data_bytes, uint32_t sample_rate, uint16_t bits_per_sample,
                     uint16_t channels, uint16_t block_align = 1);

// Whether the parsed sound is one the program can make heard: PCM (plain or
// extensible) of 8 or 16 bits, mono or stereo, 1,000 to 384,000 samples a
// second, with at least one whole sample frame present. A recorded prompt
// that is not (an empty file, a bad header, compressed sound) counts as
// missing, so its text is spoken instead of nothing.
bool WavPlayable(const WaveData& wave);
bool WavPlayableImage(const uint8_t* bytes, size_t size);

// Length of the next piece a wave file's data is played in, given what
// remains of its declared length: pieces of 65,534 bytes, except that a rest
// between 65,535 and 65,789 bytes is split 65,278 + the remainder, so that no
// piece after the first is shorter than 256 bytes.
size_t WavFilePieceLength(uint32_t remaining);

}  // namespace pavodin

#endif  // PAVODIN_PLATFORM_WAVE_RIFF_H_

#include "docgen/zip_writer.h"

#include <zlib.h>

#include <algorithm>
#include <utility>

namespace pavodin {
namespace {

constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;
// Version 2.0 of the zip format: what deflate needs, and what every reader
// of .docx files accepts. Version 1.0 is enough for stored entries.
constexpr uint16_t kVersionDeflate = 20;
constexpr uint16_t kVersionStore = 10;
// Without Zip64 records, sizes and offsets are 32 bits and all ones means
// "see the Zip64 record": anything from there up cannot be written.
constexpr uint64_t kMaxSize = 0xFFFFFFFEu;
constexpr size_t kMaxEntries = 0xFFFF;
// zlib takes at most a uInt at a time.
constexpr size_t kMaxSlice = size_t{1} << 30;

void Put16(std::string* out, uint16_t v) {
  out->push_back(static_cast<char>(v & 0xFF));
  out->push_back(static_cast<char>(v >> 8));
}

void Put32(std::string* out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v & 0xFFFF));
  Put16(out, static_cast<uint16_t>(v >> 16));
}

void Set32(std::string* out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) (*out)[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The thread's deflate stream, kept from one entry to the next.
class SharedDeflater {
 public:
  SharedDeflater() {
    // Raw deflate (no zlib wrapper), as zip entries hold it. Level 3: on a
    // 10 MB text, a fifth smaller than level 1 for the same time, and about
    // two fifths faster than the default level 6, which is 20% smaller still.
    ready_ = deflateInit2(&stream_, 3, Z_DEFLATED, -MAX_WBITS, 8,
                          Z_DEFAULT_STRATEGY) == Z_OK;
  }
  ~SharedDeflater() {
    if (ready_) deflateEnd(&stream_);
  }
  SharedDeflater(const SharedDeflater&) = delete;
  SharedDeflater& operator=(const SharedDeflater&) = delete;

  // The stream, ready for a new entry; null when zlib could not set it up.
  z_stream* Fresh() {
    if (!ready_ || deflateReset(&stream_) != Z_OK) return nullptr;
    return &stream_;
  }

 private:
  z_stream stream_{};
  bool ready_ = false;
};

z_stream* FreshDeflateStream() {
  static thread_local SharedDeflater deflater;
  return deflater.Fresh();
}

// Runs deflate over what `stream` holds, appending its output to `out`,
// until the input is taken (or, with Z_FINISH, the stream has ended).
bool Pump(z_stream* stream, int flush, std::string* out) {
  for (;;) {
    const size_t used = out->size();
    const size_t room = std::clamp<size_t>(deflateBound(stream, stream->avail_in), 16384, 1 << 20);
    out->resize(used + room);
    stream->next_out = reinterpret_cast<Bytef*>(out->data() + used);
    stream->avail_out = static_cast<uInt>(room);
    const int result = deflate(stream, flush);
    const bool filled = stream->avail_out == 0;
    out->resize(used + room - stream->avail_out);
    if (result == Z_STREAM_ERROR) return false;
    if (flush == Z_FINISH) {
      if (result == Z_STREAM_END) return true;
      // Room was left and still the stream did not end: it never will.
      if (!filled) return false;
    } else if (stream->avail_in == 0 && !filled) {
      return true;
    }
  }
}

bool InYears(int year) { return year >= 1980 && year <= 2107; }

// The number of `width` digits at `at`, or -1.
int DigitsAt(std::string_view s, size_t at, size_t width) {
  if (at + width > s.size()) return -1;
  int value = 0;
  for (size_t i = at; i < at + width; ++i) {
    if (s[i] < '0' || s[i] > '9') return -1;
    value = value * 10 + (s[i] - '0');
  }
  return value;
}

}  // namespace

ZipTime ZipTimeOf(std::string_view w3cdtf) {
  const ZipTime none;
  // YYYY-MM-DDThh:mm:ss
  if (w3cdtf.size() < 19 || w3cdtf[4] != '-' || w3cdtf[7] != '-' || w3cdtf[10] != 'T' ||
      w3cdtf[13] != ':' || w3cdtf[16] != ':')
    return none;
  const int year = DigitsAt(w3cdtf, 0, 4), month = DigitsAt(w3cdtf, 5, 2),
            day = DigitsAt(w3cdtf, 8, 2), hour = DigitsAt(w3cdtf, 11, 2),
            minute = DigitsAt(w3cdtf, 14, 2), second = DigitsAt(w3cdtf, 17, 2);
  if (!InYears(year) || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
      minute < 0 || minute > 59 || second < 0 || second > 60)
    return none;
  ZipTime t;
  t.date = static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
  t.time = static_cast<uint16_t>((hour << 11) | (minute << 5) | (std::min(second, 59) / 2));
  return t;
}

bool ZipWriter::Fail(std::string why) {
  if (error_.empty()) error_ = std::move(why);
  return false;
}

size_t ZipWriter::BeginEntry(std::string_view name, uint16_t method) {
  const size_t at = out_.size();
  Put32(&out_, 0x04034b50);
  Put16(&out_, method == kDeflated ? kVersionDeflate : kVersionStore);
  Put16(&out_, 0);  // no flags: sizes and CRC are in this header, not after the data
  Put16(&out_, method);
  Put16(&out_, time_.time);
  Put16(&out_, time_.date);
  Put32(&out_, 0);  // CRC, compressed and full size: filled in by EndEntry
  Put32(&out_, 0);
  Put32(&out_, 0);
  Put16(&out_, static_cast<uint16_t>(name.size()));
  Put16(&out_, 0);  // no extra field
  out_.append(name);
  return at;
}

bool ZipWriter::EndEntry(size_t header_at, Entry entry) {
  if (entry.size > kMaxSize || entry.compressed_size > kMaxSize)
    return Fail(entry.name + " is too large for a package");
  Set32(&out_, header_at + 14, entry.crc);
  Set32(&out_, header_at + 18, static_cast<uint32_t>(entry.compressed_size));
  Set32(&out_, header_at + 22, static_cast<uint32_t>(entry.size));
  entry.header_offset = header_at;
  entries_.push_back(std::move(entry));
  return true;
}

bool ZipWriter::AddStored(std::string_view name, std::string_view data) {
  if (!error_.empty()) return false;
  if (finished_ || name.empty() || name.size() > 0xFFFF || entries_.size() == kMaxEntries ||
      out_.size() > kMaxSize)
    return Fail("cannot add " + std::string(name));
  const size_t header_at = BeginEntry(name, kStored);
  uLong crc = crc32_z(0, nullptr, 0);
  crc = crc32_z(crc, reinterpret_cast<const Bytef*>(data.data()), data.size());
  out_.append(data);
  Entry entry;
  entry.name = std::string(name);
  entry.method = kStored;
  entry.crc = static_cast<uint32_t>(crc);
  entry.compressed_size = data.size();
  entry.size = data.size();
  return EndEntry(header_at, std::move(entry));
}

bool ZipWriter::AddDeflated(std::string_view name,
                            const std::function<bool(std::string*)>& next_piece) {
  if (!error_.empty()) return false;
  if (finished_ || name.empty() || name.size() > 0xFFFF || entries_.size() == kMaxEntries ||
      out_.size() > kMaxSize)
    return Fail("cannot add " + std::string(name));
  z_stream* stream = FreshDeflateStream();
  if (stream == nullptr) return Fail("cannot start compressing " + std::string(name));

  const size_t header_at = BeginEntry(name, kDeflated);
  const size_t data_at = out_.size();
  uLong crc = crc32_z(0, nullptr, 0);
  uint64_t size = 0;
  std::string piece;
  while (next_piece(&piece)) {
    crc = crc32_z(crc, reinterpret_cast<const Bytef*>(piece.data()), piece.size());
    size += piece.size();
    for (size_t at = 0; at < piece.size(); at += kMaxSlice) {
      stream->next_in = reinterpret_cast<Bytef*>(piece.data() + at);
      stream->avail_in = static_cast<uInt>(std::min(kMaxSlice, piece.size() - at));
      if (!Pump(stream, Z_NO_FLUSH, &out_)) return Fail("cannot compress " + std::string(name));
    }
    // A part too large for the package fails now, not after all of it.
    if (size > kMaxSize) return Fail(std::string(name) + " is too large for a package");
    piece.clear();
  }
  stream->next_in = nullptr;
  stream->avail_in = 0;
  if (!Pump(stream, Z_FINISH, &out_)) return Fail("cannot compress " + std::string(name));

  Entry entry;
  entry.name = std::string(name);
  entry.method = kDeflated;
  entry.crc = static_cast<uint32_t>(crc);
  entry.compressed_size = out_.size() - data_at;
  entry.size = size;
  return EndEntry(header_at, std::move(entry));
}

bool ZipWriter::Finish(std::string* package) {
  if (!error_.empty()) return false;
  if (finished_) return Fail("the package was already finished");
  finished_ = true;
  const uint64_t directory_at = out_.size();
  for (const Entry& e : entries_) {
    Put32(&out_, 0x02014b50);
    Put16(&out_, kVersionDeflate);  // made by: zip 2.0, MS-DOS attributes
    Put16(&out_, e.method == kDeflated ? kVersionDeflate : kVersionStore);
    Put16(&out_, 0);
    Put16(&out_, e.method);
    Put16(&out_, time_.time);
    Put16(&out_, time_.date);
    Put32(&out_, e.crc);
    Put32(&out_, static_cast<uint32_t>(e.compressed_size));
    Put32(&out_, static_cast<uint32_t>(e.size));
    Put16(&out_, static_cast<uint16_t>(e.name.size()));
    Put16(&out_, 0);  // extra field
    Put16(&out_, 0);  // comment
    Put16(&out_, 0);  // disk
    Put16(&out_, 0);  // internal attributes
    Put32(&out_, 0);  // external attributes
    Put32(&out_, static_cast<uint32_t>(e.header_offset));
    out_.append(e.name);
  }
  const uint64_t directory_size = out_.size() - directory_at;
  if (directory_at > kMaxSize || directory_size > kMaxSize)
    return Fail("the package is too large");
  Put32(&out_, 0x06054b50);
  Put16(&out_, 0);  // this disk
  Put16(&out_, 0);  // the directory's disk
  Put16(&out_, static_cast<uint16_t>(entries_.size()));
  Put16(&out_, static_cast<uint16_t>(entries_.size()));
  Put32(&out_, static_cast<uint32_t>(directory_size));
  Put32(&out_, static_cast<uint32_t>(directory_at));
  Put16(&out_, 0);  // no comment
  *package = std::move(out_);
  out_.clear();
  return true;
}

}  // namespace pavodin

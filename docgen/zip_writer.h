#ifndef PAVODIN_DOCGEN_ZIP_WRITER_H_
#define PAVODIN_DOCGEN_ZIP_WRITER_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pavodin {

// When an entry was last changed, as a zip package records it: to the two
// seconds, from 1980 to 2107.
struct ZipTime {
  uint16_t date = (0 << 9) | (1 << 5) | 1;  // 1980-01-01
  uint16_t time = 0;
};

// The zip time of a W3CDTF timestamp ("2026-12-11T03:00:00Z"); 1980-01-01
// when the text is not one or falls outside the years a zip package holds.
ZipTime ZipTimeOf(std::string_view w3cdtf);

// A zip package built in memory, entries in the order they are added.
// Entries are stored or deflated; names are written as given. The package
// has no Zip64 records, which older readers of .docx files do not expect:
// an entry or a package of 4 GB or more fails instead.
//
// Every writer on a thread shares one deflate stream, reset between entries:
// setting one up takes a quarter of a megabyte of fresh memory, and a
// session saves its document many times.
//
// After the first failure every call returns false and `error()` says why.
class ZipWriter {
 public:
  explicit ZipWriter(ZipTime time) : time_(time) {}

  bool AddStored(std::string_view name, std::string_view data);

  // An entry whose contents `next_piece` appends to its argument, a piece
  // per call, until it returns false. The pieces are compressed as they
  // come, so the whole contents are never held at once.
  bool AddDeflated(std::string_view name, const std::function<bool(std::string*)>& next_piece);

  // Writes the central directory and hands the package over; the writer is
  // spent afterwards.
  bool Finish(std::string* package);

  const std::string& error() const { return error_; }

 private:
  struct Entry {
    std::string name;
    uint16_t method = 0;
    uint32_t crc = 0;
    uint64_t compressed_size = 0;
    uint64_t size = 0;
    uint64_t header_offset = 0;
  };

  bool Fail(std::string why);
  size_t BeginEntry(std::string_view name, uint16_t method);
  bool EndEntry(size_t header_at, Entry entry);

  ZipTime time_;
  std::string out_;
  std::vector<Entry> entries_;
  std::string error_;
  bool finished_ = false;
};

}  // namespace pavodin

#endif  // PAVODIN_DOCGEN_ZIP_WRITER_H_

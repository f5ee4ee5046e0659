/*
 * Finds a letter file's "data" chunk with the shared RIFF walker; when it finds none, both fields
 * are zero.
 */
#include "engines/diphone/dif_letter.h"

#include "platform/wave_riff.h"

namespace pavodin {

DifLetterData DifFindData(std::string_view file) {
  RiffDataChunk data;
  if (!RiffFindData(reinterpret_cast<const uint8_t*>(file.data()), file.size(), /*exact_ids=*/true, &data)) return {};
  return {data.declared_length, data.start};
}

}  // namespace pavodin

// Arbitrary KELDAM.INI contents through the console's configuration reading.

#include <cstddef>
#include <cstdint>
#include <string>

#include "console/video_settings.h"
#include "platform/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string ini(reinterpret_cast<const char*>(data), size);
  // Each lookup searches the fuzzed INI text itself, passing the section, key and room on
  // unchanged.
  const pavodin::VideoSettings s = pavodin::ReadVideoSettings(
      [&ini](std::string_view section, std::string_view key, size_t room) {
        return pavodin::FindIniValue(ini, section, key, room);
      });
  // Whatever the file says, the settings must come out within these bounds: magnify 0 to 7,
  // braille mode 0 to 3, and a font name of at most 79 bytes.
  if (s.magnify_factor < 0 || s.magnify_factor > 7 || s.braille_mode < 0 || s.braille_mode > 3 ||
      s.font_face.size() > 79)
    __builtin_trap();
  return 0;
}

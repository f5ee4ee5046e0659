// The mbrola program's command line over the test double:
//   mbrola_double [-e] DATABASE - -
// Phoneme lines on standard input, raw 16-bit samples on standard output,
// written as soon as they are ready. Exits 1 on wrong arguments or an
// unreadable database, 3 on the error phoneme, 0 at the end of its input.

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "testing/mbrola_double.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "-e") args.erase(args.begin());
  if (args.size() != 3 || args[1] != "-" || args[2] != "-") return 1;
  pavodin::MbrolaDouble synth;
  if (!synth.Open(args[0], /*keep_log=*/true)) return 1;
  char line[4096];
  int16_t samples[4096];
  while (std::fgets(line, sizeof line, stdin) != nullptr) {
    synth.Write(line);
    if (synth.error() != 0) _exit(3);
    for (int n; (n = synth.Read(samples, 4096)) > 0;) std::fwrite(samples, 2, static_cast<size_t>(n), stdout);
    std::fflush(stdout);
  }
  return 0;
}

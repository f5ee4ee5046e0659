/*
 * Checks at a tool's end that its standard output arrived, by flushing both the C++ and the C
 * stream, and turns a lost write into exit code 1.
 */
#include "platform/tool_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace pavodin {

bool StandardOutputWritten(const char* tool) {
  errno = 0;
  std::cout.flush();
  const bool stream_ok = static_cast<bool>(std::cout);
  const bool flushed = std::fflush(stdout) == 0;
  const int error = errno;
  if (stream_ok && flushed && !std::ferror(stdout)) return true;
  std::fprintf(stderr, "%s: cannot write standard output: %s\n", tool,
               error != 0 ? std::strerror(error) : "write error");
  return false;
}

int ToolExitCode(const char* tool, int code) {
  const bool written = StandardOutputWritten(tool);
  // A nonzero code is kept, so 2 stays 2.
  return code == 0 && !written ? 1 : code;
}

}  // namespace pavodin

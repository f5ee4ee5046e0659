// pavodin-pho: prints the MBROLA phoneme lines of a Portuguese text.

#include <unistd.h>

#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/paths.h"
#include "platform/tool_output.h"
#include "tts/pho_tool.h"

// Fills a PhoToolIo with the disk file system, standard output and error, and the suite's data
// directory plus "/tts/br4" as the default, then passes every argument after the program name to
// RunPhoTool. When read_stdin is called, it reads all of standard input, first telling a terminal
// user on standard error that it is waiting for text.
int main(int argc, char** argv) {
  pavodin::DiskFileSystem fs;
  pavodin::PhoToolIo io;
  io.default_data_dir = pavodin::DiscoverSuitePaths(argv[0]).data_dir + "/tts/br4";
  io.fs = &fs;
  io.out = &std::cout;
  io.err = &std::cerr;
  io.read_stdin = [] {
    if (isatty(STDIN_FILENO)) std::cerr << "pavodin-pho: reading the text from standard input\n";
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  };
  return pavodin::ToolExitCode("pavodin-pho", pavodin::RunPhoTool(std::vector<std::string>(argv + 1, argv + argc), io));
}

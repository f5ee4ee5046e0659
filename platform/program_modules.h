#ifndef PAVODIN_PLATFORM_PROGRAM_MODULES_H_
#define PAVODIN_PLATFORM_PROGRAM_MODULES_H_

#include <string>

// The program's own modules: parts that bring many libraries with them
// (printing brings Pango, Cairo and CUPS, some forty libraries; the
// speech-dispatcher client brings GLib) are built as modules and loaded the
// first time they are needed, so the window opens without waiting for their
// libraries. A module is looked for beside the program (the build tree), then
// in the installed module directory, which is found from the program's own
// location. A loaded module stays loaded until the program ends.
//
// Objects pass between the program and its modules, so a module must come
// from the same build as the program: each says which build it belongs to
// (PAVODIN_MODULE_ENTRY_BUILD in one of its files), and one from another
// build, as when the program was upgraded while it ran, is not used.

namespace pavodin {

// The entry point `entry` of the module file `file_name` ("pavodin-print.so").
// Null, with `err` set to a message naming the module, when it cannot be had.
void* ProgramModuleEntry(const std::string& file_name, const char* entry, std::string* err);

}  // namespace pavodin

#include "platform/module_build.h"

// Written once in each module: the build it belongs to.
#define PAVODIN_MODULE_ENTRY_BUILD                                                     \
  extern "C" __attribute__((visibility("default"))) const char pavodin_module_build[] = \
      PAVODIN_MODULE_BUILD;

#endif  // PAVODIN_PLATFORM_PROGRAM_MODULES_H_

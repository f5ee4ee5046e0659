// A module of this build, for the tests of platform/program_modules.h.

#include "platform/program_modules.h"

extern "C" __attribute__((visibility("default"))) int pavodin_test_answer() { return 42; }

PAVODIN_MODULE_ENTRY_BUILD

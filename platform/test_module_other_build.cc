// A module of another build of the program, for the tests of
// platform/program_modules.h: its entry must never be reached.

extern "C" __attribute__((visibility("default"))) const char pavodin_module_build[] = "another build";

extern "C" __attribute__((visibility("default"))) int pavodin_test_answer() { return 7; }

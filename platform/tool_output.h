#ifndef PAVODIN_PLATFORM_TOOL_OUTPUT_H_
#define PAVODIN_PLATFORM_TOOL_OUTPUT_H_

// The end of a command-line tool: what it printed must have arrived. A full
// disk or a closed pipe shows only when the last buffered bytes are flushed,
// and a tool that then exits 0 tells its caller the output is whole.
//
// Exit codes of the tools: 0 done, 1 a failure, 2 wrong usage.

namespace pavodin {

// Flushes std::cout and C's stdout. True when everything written to either
// arrived; otherwise says so on standard error, after "`tool`: ".
bool StandardOutputWritten(const char* tool);

// `code`, or 1 when it is 0 and standard output did not arrive whole: the
// value for main to return.
int ToolExitCode(const char* tool, int code);

}  // namespace pavodin

#endif  // PAVODIN_PLATFORM_TOOL_OUTPUT_H_

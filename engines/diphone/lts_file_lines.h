#ifndef PAVODIN_ENGINES_DIPHONE_LTS_FILE_LINES_H_
#define PAVODIN_ENGINES_DIPHONE_LTS_FILE_LINES_H_

#include <cstddef>
#include <string_view>

// Line reading for the rule and exception files, which were written on
// Windows and may come with CR LF, LF or lone CR line ends.

namespace pavodin {

// Calls `fn(line, number)` for each line, numbers from 1, without its line
// end. A final line end does not start another line.
template <typename Fn>
void LtsForEachLine(std::string_view text, Fn fn) {
  size_t start = 0;
  size_t number = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    fn(text.substr(start, end - start), ++number);
    start = end;
    if (start < text.size() && text[start] == '\r') ++start;
    if (start < text.size() && text[start] == '\n') ++start;
  }
}

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_DIPHONE_LTS_FILE_LINES_H_

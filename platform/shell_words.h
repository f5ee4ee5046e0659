#ifndef PAVODIN_PLATFORM_SHELL_WORDS_H_
#define PAVODIN_PLATFORM_SHELL_WORDS_H_

#include <string>
#include <string_view>
#include <vector>

// Command-line text split into words as a POSIX shell splits a simple
// command, without any expansion: blanks (space, tab, line ends) separate
// words; 'single quotes' keep everything up to the next single quote;
// "double quotes" keep everything, a backslash in them escaping only
// $ ` " \ and a line end; outside quotes a backslash keeps the next
// character. Used for the parameters of programs started the way the
// Windows shell starts them, and for $VISUAL and $EDITOR.

namespace pavodin {

// The words of `text`. A quote left open runs to the end of the text (where
// a shell would refuse the line) and a lone backslash at the end is kept, so
// nothing the user wrote is lost. Returns false in those two cases, true
// when the text was well formed; `words` is filled either way.
bool SplitShellWords(std::string_view text, std::vector<std::string>* words);

// `word` written so that SplitShellWords reads it back as one word: as it
// is when it holds only characters no shell treats specially, otherwise in
// single quotes (a single quote inside written as '\'').
std::string ShellQuote(std::string_view word);

}  // namespace pavodin

#endif  // PAVODIN_PLATFORM_SHELL_WORDS_H_

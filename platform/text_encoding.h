#ifndef PAVODIN_PLATFORM_TEXT_ENCODING_H_
#define PAVODIN_PLATFORM_TEXT_ENCODING_H_

#include <string>
#include <string_view>

// The program works on Windows-1252 bytes. These convert at its edges:
// files and terminals speak UTF-8 on Linux.

namespace pavodin {

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view bytes);

// The Unicode code point of a Windows-1252 byte. The five bytes Windows-1252
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of
// the same number, so that every byte round-trips.
char32_t Cp1252ToCodePoint(unsigned char byte);

// The Windows-1252 byte of a code point; false when it has none.
bool CodePointToCp1252(char32_t cp, unsigned char* byte);

// Windows-1252 text as UTF-8.
std::string Cp1252ToUtf8(std::string_view text);

// UTF-8 text as Windows-1252. Characters without a Windows-1252 byte become
// `replacement`. Malformed sequences give one replacement per bad byte.
std::string Utf8ToCp1252(std::string_view text, char replacement = '?');

// Appends the UTF-8 form of a code point.
void AppendUtf8(char32_t cp, std::string* out);

// Decodes one UTF-8 character at the front of `text`. Returns its length
// (0 when malformed or empty) and stores the code point.
size_t DecodeUtf8(std::string_view text, char32_t* cp);

// Text of a file whose encoding is not declared, which may mix UTF-8 and
// Windows-1252 (a line typed in an older editor, two files joined):
// - a file that is well-formed UTF-8 throughout is UTF-8;
// - otherwise each line (ended by LF or CR) is judged by a vote: its UTF-8
//   sequences whose character Windows-1252 also has, or that are three or
//   four bytes long, count for UTF-8; every other byte from 0x80 up, and
//   every other sequence, counts for Windows-1252. A line where UTF-8 wins is
//   read sequence by sequence, its odd bytes as Windows-1252; a line where
//   Windows-1252 wins is read byte by byte as Windows-1252; a tie follows the
//   vote of the whole file, and a tie there is Windows-1252.
// A leading byte-order mark is dropped and makes the file's own vote UTF-8.
// A genuine Windows-1252 file thus reads as Windows-1252 except a line whose
// only accented bytes happen to spell UTF-8 ("\xC3\xA9" for "Ã©").
std::string FileTextToUtf8(std::string_view bytes);

// The same text as Windows-1252; characters without a Windows-1252 byte
// become "?".
std::string FileTextToCp1252(std::string_view bytes);

}  // namespace pavodin

#endif  // PAVODIN_PLATFORM_TEXT_ENCODING_H_

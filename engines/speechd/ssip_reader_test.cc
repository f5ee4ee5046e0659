/*
 * Checks SsipReader against fixed streams, each fed whole, one byte at a time and in five-byte
 * pieces, so a line split at any point must give the same result. Further tests check the caps on
 * line length and data lines, the fields of a voice line, and the escaping of SPEAK data.
 */
#include "engines/speechd/ssip_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pavodin {
namespace {

using ::testing::ElementsAre;

// Everything the reader made of `bytes`, fed in pieces of `piece` bytes.
std::vector<std::string> Read(std::string_view bytes, size_t piece) {
  std::vector<std::string> seen;
  SsipReader reader(
      [&](SsipReply reply) {
        // A reply is recorded as "reply CODE" plus "|line" for each data line, e.g. "reply
        // 225|41"; a notice as "begin 41".
        std::string entry = "reply " + std::to_string(reply.code);
        for (const std::string& line : reply.data) entry += "|" + line;
        seen.push_back(entry);
      },
      [&](SpeechdNotice notice, int id) {
        const char* kind = notice == SpeechdNotice::kBegin ? "begin" : notice == SpeechdNotice::kEnd ? "end" : "cancel";
        seen.push_back(std::string(kind) + " " + std::to_string(id));
      });
  while (!bytes.empty()) {
    // A piece longer than what is left gives a single Feed.
    const size_t n = std::min(piece, bytes.size());
    reader.Feed(bytes.substr(0, n));
    bytes.remove_prefix(n);
  }
  return seen;
}

struct StreamCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> seen;
};

TEST(SsipReaderTest, SplitsRepliesAndNoticesHoweverTheBytesArrive) {
  const StreamCase cases[] = {
      {"a one-line reply", "208 OK CLIENT NAME SET\r\n", {"reply 208"}},
      {"data lines", "225-41\r\n225 OK MESSAGE QUEUED\r\n", {"reply 225|41"}},
      {"a refusal", "409 ERR RATE TOO HIGH\r\n", {"reply 409"}},
      // A notice's second line is the client's id, not the message's.
      {"notices",
       "701-41\r\n701-7\r\n701 BEGIN\r\n702-41\r\n702-7\r\n702 END\r\n703-42\r\n703-7\r\n703 CANCELED\r\n",
       {"begin 41", "end 41", "cancel 42"}},
      // The service's speaking thread may write between a reply's lines.
      {"a notice inside a reply",
       "249-Afrikaans\taf\tnone\r\n702-41\r\n702-7\r\n702 END\r\n249 OK VOICE LIST SENT\r\n",
       {"end 41", "reply 249|Afrikaans\taf\tnone"}},
      {"bare line feeds", "251-pt-BR\n251 OK GET RETURNED\n", {"reply 251|pt-BR"}},
      {"index marks, pauses, resumes and bad ids are not notices",
       "700-41\r\n700-7\r\n700-mark\r\n700 INDEX MARK\r\n704-41\r\n704-7\r\n704 PAUSED\r\n"
       "701-x\r\n701-7\r\n701 BEGIN\r\n702 END\r\n",
       {}},
      // Garbage closes the reply under way as a failure, not as a success
      // made of what came before.
      {"not the protocol", "249-Afrikaans\r\nHTTP/1.1 400\r\n249 OK\r\n", {"reply 0", "reply 249"}},
      {"an unfinished line waits", "208 OK", {}},
  };
  for (const StreamCase& c : cases) {
    // size()+1 feeds the whole stream at once; pieces of 1 and 5 split lines at every point,
    // including inside CR LF.
    for (size_t piece : {c.bytes.size() + 1, size_t{1}, size_t{5}}) {
      EXPECT_EQ(Read(c.bytes, piece), c.seen) << c.what << ", pieces of " << piece;
    }
  }
}

TEST(SsipReaderTest, OutsizedRepliesAreBounded) {
  // A first data line three times kMaxLine long, then 100,010 short lines: past both caps.
  std::string bytes = "249-" + std::string(SsipReader::kMaxLine * 3, 'x') + "\r\n";
  for (size_t i = 0; i < SsipReader::kMaxDataLines + 10; ++i) bytes += "249-v\tpt\tnone\r\n";
  bytes += "249 OK VOICE LIST SENT\r\n";
  std::vector<SsipReply> replies;
  // No notice handler: the stream holds no notices.
  SsipReader reader([&](SsipReply r) { replies.push_back(std::move(r)); }, nullptr);
  reader.Feed(bytes);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].code, 249);
  ASSERT_EQ(replies[0].data.size(), SsipReader::kMaxDataLines);
  // The line is cut at kMaxLine bytes counting "249-", leaving 4096 - 4 = 4092 bytes of data.
  EXPECT_EQ(replies[0].data[0].size(), SsipReader::kMaxLine - 4);
  // Of the 100,011 data lines the first 100,000 are kept, so index 1 is the first short line.
  EXPECT_EQ(replies[0].data[1], "v\tpt\tnone");
}

TEST(SsipReaderTest, VoiceLines) {
  const SpeechdVoice full = ParseSsipVoice("Portuguese (Brazil)+Adam\tpt-BR\tAdam");
  EXPECT_EQ(full.name, "Portuguese (Brazil)+Adam");
  EXPECT_EQ(full.language, "pt-BR");
  EXPECT_EQ(full.variant, "Adam");
  const SpeechdVoice name_only = ParseSsipVoice("Solo");
  EXPECT_EQ(name_only.name, "Solo");
  EXPECT_EQ(name_only.language, "");
  // A fourth field is dropped; the third stays "c".
  EXPECT_EQ(ParseSsipVoice("a\tb\tc\td").variant, "c");
}

TEST(SsipReaderTest, SpeakDataCannotEndEarly) {
  const std::pair<std::string, std::string> cases[] = {
      {"Bom dia.", "Bom dia.\r\n.\r\n"},
      {"", "\r\n.\r\n"},
      // A line of one dot would end the text there.
      {"um\n.\ndois", "um\r\n..\r\ndois\r\n.\r\n"},
      {".inicio\r\n.", "..inicio\r\n..\r\n.\r\n"},
      {"a\rb", "a\r\nb\r\n.\r\n"},
      {std::string("n\0ul", 4), "nul\r\n.\r\n"},
  };
  // Covers an empty text, lines of one dot, CR LF and lone CR, and a NUL byte.
  for (const auto& [text, data] : cases) EXPECT_EQ(SsipSpeakData(text), data) << text;
}

}  // namespace
}  // namespace pavodin

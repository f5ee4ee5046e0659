#ifndef PAVODIN_ENGINES_SPEECHD_SSIP_READER_H_
#define PAVODIN_ENGINES_SPEECHD_SSIP_READER_H_

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engines/speechd/speechd_client.h"

// Splits what a speech-dispatcher service sends on one connection (its text
// protocol, SSIP) into the replies to the client's requests and the notices
// of its messages, which the service sends whenever they happen, between
// replies.
//
// A reply or notice is a run of lines "NNN-data" closed by a line
// "NNN text", each ending in CR LF (a bare LF is taken too). A notice has a
// code from 700 to 799, its first data line the message's id. What the
// service sends is outside data: an over-long line is cut, a reply with too
// many lines keeps its first ones, and a line that is not of that form
// closes the reply under way as a failure.

namespace pavodin {

struct SsipReply {
  // The code of the closing line (2xx success, 3xx-5xx refusal); 0 when the
  // reply was malformed.
  int code = 0;
  std::vector<std::string> data;

  bool ok() const { return code >= 200 && code < 300; }
};

class SsipReader {
 public:
  using ReplyHandler = std::function<void(SsipReply reply)>;
  using NoticeHandler = std::function<void(SpeechdNotice notice, int message_id)>;

  // Longest line kept (the rest of a longer one is dropped) and most data
  // lines a reply keeps: a module's voice list runs to about 13,000 lines.
  static constexpr size_t kMaxLine = 4096;
  static constexpr size_t kMaxDataLines = 100000;

  SsipReader(ReplyHandler on_reply, NoticeHandler on_notice)
      : on_reply_(std::move(on_reply)), on_notice_(std::move(on_notice)) {}

  // Takes the next bytes the service sent, in any pieces; calls the handlers
  // for every reply and notice they complete.
  void Feed(std::string_view bytes);

 private:
  void Line(std::string_view line);

  ReplyHandler on_reply_;
  NoticeHandler on_notice_;
  std::string line_;
  SsipReply reply_;
  bool reply_started_ = false;
  std::vector<std::string> notice_data_;
};

// One line of the service's voice list, "name\tlanguage\tvariant"; a
// missing field is empty.
SpeechdVoice ParseSsipVoice(std::string_view line);

// The data of a SPEAK request: the text's lines joined by CR LF, a line that
// begins with a dot given another, NUL bytes dropped, and the closing
// "\r\n.\r\n", so that no text can end the data early.
std::string SsipSpeakData(std::string_view utf8);

}  // namespace pavodin

#endif  // PAVODIN_ENGINES_SPEECHD_SSIP_READER_H_

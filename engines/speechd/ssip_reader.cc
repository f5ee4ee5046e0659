/*
 * Turns the service's byte stream into replies and notices, and builds the voice-list and
 * SPEAK-data formats. Feed collects bytes into line_ and hands each finished line to Line. Line
 * keeps a notice's data lines apart from the reply under way, so a notice can arrive between a
 * reply's lines without disturbing it.
 */
#include "engines/speechd/ssip_reader.h"

namespace pavodin {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The code of a line "NNN-..." or "NNN ...", or 0 when it is neither.
int LineCode(std::string_view line) {
  // "208 OK" gives 208; "HTTP/1.1 400" gives 0 at its first letter.
  if (line.size() < 4 || !IsDigit(line[0]) || !IsDigit(line[1]) || !IsDigit(line[2])) return 0;
  if (line[3] != '-' && line[3] != ' ') return 0;
  return (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
}

// A message id as the service writes it; -1 when it is not a number.
int MessageId(std::string_view text) {
  // Nine digits at most keep the id below 1,000,000,000, within int.
  if (text.empty() || text.size() > 9) return -1;
  int id = 0;
  for (char c : text) {
    if (!IsDigit(c)) return -1;
    id = id * 10 + (c - '0');
  }
  return id;
}

}  // namespace

void SsipReader::Feed(std::string_view bytes) {
  for (char c : bytes) {
    if (c == '\n') {
      // Only a CR just before the LF is dropped; bytes past kMaxLine are dropped, but the LF still
      // ends the line.
      if (!line_.empty() && line_.back() == '\r') line_.pop_back();
      Line(line_);
      line_.clear();
    } else if (line_.size() < kMaxLine) {
      line_.push_back(c);
    }
  }
}

void SsipReader::Line(std::string_view line) {
  const int code = LineCode(line);
  if (code == 0) {
    // Not the protocol: whatever was being read cannot be trusted.
    notice_data_.clear();
    reply_ = SsipReply{};
    reply_started_ = false;
    // The reply handler gets a code-0 reply, whose ok() is false.
    if (on_reply_) on_reply_(SsipReply{});
    return;
  }
  const bool last = line[3] == ' ';
  const std::string_view text = line.substr(4);
  if (code >= 700 && code < 800) {
    if (!last) {
      if (notice_data_.size() < 4) notice_data_.emplace_back(text);
      return;
    }
    // The id is the first data line; at most four data lines are kept, the second being the
    // client's id.
    const int id = notice_data_.empty() ? -1 : MessageId(notice_data_.front());
    notice_data_.clear();
    if (id < 0 || !on_notice_) return;
    // Index marks, pauses and resumes are not asked for.
    if (code == 701) on_notice_(SpeechdNotice::kBegin, id);
    if (code == 702) on_notice_(SpeechdNotice::kEnd, id);
    if (code == 703) on_notice_(SpeechdNotice::kCancel, id);
    return;
  }
  if (!last) {
    reply_started_ = true;
    if (reply_.data.size() < kMaxDataLines) reply_.data.emplace_back(text);
    return;
  }
  reply_.code = code;
  SsipReply done = std::move(reply_);
  reply_ = SsipReply{};
  reply_started_ = false;
  if (on_reply_) on_reply_(std::move(done));
}

SpeechdVoice ParseSsipVoice(std::string_view line) {
  SpeechdVoice voice;
  std::string* fields[] = {&voice.name, &voice.language, &voice.variant};
  size_t field = 0;
  for (char c : line) {
    if (c == '\t') {
      // The third tab ends the parse, dropping any further fields.
      if (++field == 3) break;
    } else {
      fields[field]->push_back(c);
    }
  }
  return voice;
}

std::string SsipSpeakData(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + 8);
  bool line_start = true;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    if (c == '\0') continue;
    // A CR LF pair skips its CR here and emits one CR LF at the LF; a lone CR also becomes CR LF,
    // so "a\rb" gives "a\r\nb".
    if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') continue;
    if (c == '\n' || c == '\r') {
      out += "\r\n";
      line_start = true;
      continue;
    }
    if (line_start && c == '.') out.push_back('.');
    out.push_back(c);
    line_start = false;
  }
  out += "\r\n.\r\n";
  return out;
}

}  // namespace pavodin

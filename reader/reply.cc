#include "reader/reply.h"

#include <vector>

#include "common/console/console.h"
#include "common/files/files.h"

namespace fm {

namespace {

// The door reads the reply file by lines, so a field from the packet must
// stay on its own line and within its width there.
std::string ReplyField(const AdBlock& ad, int n) {
  return ControlsBlanked(FieldValue(ad.Line(n)).substr(0, kFieldWidths[n - 1]));
}

}  // namespace

Reply NewReply(const AdBlock& ad) {
  Reply reply;
  reply.addressee = ReplyField(ad, 4);
  reply.subject = ReplyField(ad, 6);
  reply.lines.fill(std::string(kReplyWidth, ' '));
  return reply;
}

WrappedText WrapWorkText(const std::string& work) {
  if (work.size() < static_cast<size_t>(kReplyWidth)) return {work, {}};
  // A longer text passes over blanks from position 75 on. A text of
  // exactly 75 is cut at any blank and its tail carried, so nothing typed
  // is lost.
  const size_t last_position =
      work.size() == static_cast<size_t>(kReplyWidth) ? kReplyWidth : kReplyWidth - 1;
  const size_t blank = work.find_last_of(' ', last_position - 1);
  if (blank == std::string::npos) return {work, {}};
  return {work.substr(0, blank), work.substr(blank + 1)};
}

std::optional<int> ReplyLineNumber(std::string_view answer) {
  std::optional<int16_t> n = ToInt16(ReadNumber(answer));
  if (!n || *n < 1 || *n > kReplyLines) return std::nullopt;
  return *n;
}

void DeleteReplyLine(Reply& reply, int n) {
  for (int k = n; k < kReplyLines; ++k) reply.lines[k - 1] = reply.lines[k];
  reply.lines[kReplyLines - 1] = std::string(kReplyWidth, ' ');
}

bool ChangeInReplyLine(Reply& reply, int n, std::string_view old_text, std::string_view new_text) {
  std::string& line = reply.lines[n - 1];
  const size_t at = line.find(old_text);
  if (at == std::string::npos) return false;
  line.replace(at, old_text.size(), new_text);
  return true;
}

std::string ReplyFileText(const Reply& reply) {
  std::string text = "MSG+++++\r\n" + reply.addressee + "\r\n" + reply.subject + "\r\n";
  for (const std::string& line : reply.lines) text += line + "\r\n";
  return text;
}

std::string ReplyFileName(Generator& generator, const Clock& clock) {
  std::vector<std::string> found = FindFiles("*.REP");
  if (!found.empty()) return found.front();
  return "FM" + HexText(static_cast<uint32_t>(NameNumber(generator, clock, 1000))) + ".REP";
}

}  // namespace fm

// A reply to an ad: its lines, the word wrap that fills them, the line
// editor's changes and the reply file they are saved to.
#ifndef FM_READER_REPLY_H_
#define FM_READER_REPLY_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/calendar/calendar.h"
#include "reader/packet.h"

namespace fm {

constexpr int kReplyLines = 15;
constexpr int kReplyWidth = 75;

struct Reply {
  std::string addressee;  // the ad's caller name
  std::string subject;    // the ad's item
  // Typed text as stored (not padded); 75 blanks for a line never filled.
  std::array<std::string, kReplyLines> lines;
};

// A fresh reply to the ad, every line 75 blanks.
Reply NewReply(const AdBlock& ad);

// A work text cut for storing: the line to store and the text carried to
// the next line.
struct WrappedText {
  std::string line;
  std::string carry;
};
// Word wrap at 75 characters: a longer text is cut before its last blank
// within the first 74 characters (a text of exactly 75 before its last
// blank), the blank dropped and the rest carried; a text without such a
// blank is kept whole.
WrappedText WrapWorkText(const std::string& work);

// A line number answer of the editor: 1 to 15 by the number rules, or
// nothing.
std::optional<int> ReplyLineNumber(std::string_view answer);
// Lines below n move up; line 15 becomes 75 blanks.
void DeleteReplyLine(Reply& reply, int n);
// Replaces the first occurrence of `old_text` in line n (letter case
// significant); false when there is none.
bool ChangeInReplyLine(Reply& reply, int n, std::string_view old_text, std::string_view new_text);

// The 18 lines of a saved reply, each ended by CR LF.
std::string ReplyFileText(const Reply& reply);
// An existing "*.REP" file, or a new name made from the clock and the
// generator.
std::string ReplyFileName(Generator& generator, const Clock& clock);

}  // namespace fm

#endif  // FM_READER_REPLY_H_

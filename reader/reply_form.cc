#include "reader/reply_form.h"

#include <string>

#include "common/console/console.h"
#include "common/errors.h"
#include "common/files/files.h"
#include "reader/reply.h"

namespace fm {

namespace {

constexpr int kTextColumn = 5;
constexpr int kLastLineRow = kReplyLines + 2;
constexpr int kMenuRow = 20;
constexpr int kNoticeRow = 22;

constexpr Style kHeadingRule{4, 0};
constexpr Style kReplyText{11, 0};
constexpr Style kLineNumber{12, 0};
constexpr Style kLineMark{15, 0};
// The form's menus and the texts they ask for.
constexpr Style kMenuBar{15, 1};

// Where the entry loop stands.
struct Entry {
  int count = 0;  // stored lines
  std::string carried;
  bool carry_shown = false;
  int row = 2;  // screen row of the last stored line
};

void DrawHeading(Console& console, const Reply& reply) {
  console.ClearScreen();
  console.MoveCursor(1, 1);
  console.SetColor(kFieldLabel);
  console.Write("To: ");
  console.SetColor(kFieldValue);
  console.Write(reply.addressee);
  console.MoveCursor(1, 29);
  console.SetColor(kFieldLabel);
  console.Write("Subj: ");
  console.SetColor(kFieldValue);
  console.Write(reply.subject);
  console.MoveCursor(2, 1);
  console.SetColor(kHeadingRule);
  console.Write(std::string(kScreenColumns - 1, '-'));
}

// Stores the work text, wrapping it as often as it is too long. False when
// the 15 lines are full: the rest is dropped and entry ends.
bool StoreWorkText(Console& console, Reply& reply, Entry& entry, std::string work) {
  for (;;) {
    WrappedText wrapped = WrapWorkText(work);
    if (entry.count == kReplyLines) return false;
    ++entry.count;
    reply.lines[entry.count - 1] = wrapped.line;
    ++entry.row;
    for (int row = entry.row; row <= kLastLineRow; ++row)
      BlankSpan(console, row, 1, kScreenColumns);
    console.MoveCursor(entry.row, kTextColumn);
    console.Write(wrapped.line);
    if (wrapped.carry.size() > static_cast<size_t>(kReplyWidth)) {
      work = wrapped.carry;
      continue;
    }
    // The carry is shown and the caller's typing continues it directly.
    console.MoveCursor(entry.row + 1, kTextColumn);
    console.Write(wrapped.carry);
    entry.carried = wrapped.carry;
    entry.carry_shown = true;
    return true;
  }
}

void EnterLines(Console& console, Reply& reply) {
  console.SetColor(kReplyText);
  console.MoveCursor(3, kTextColumn);
  Entry entry;
  while (entry.count < kReplyLines) {
    if (!entry.carry_shown) console.MoveCursor(entry.row + 1, kTextColumn);
    std::string work = entry.carried + console.ReadLine();
    entry.carried.clear();
    if (work.empty()) {
      // After a stored line one empty line re-asks; a second one ends.
      if (!entry.carry_shown) return;
      entry.carry_shown = false;
      continue;
    }
    entry.carry_shown = false;
    if (!StoreWorkText(console, reply, entry, work)) return;
  }
}

void RedrawLines(Console& console, Reply& reply) {
  for (int k = 1; k <= kReplyLines; ++k) {
    BlankSpan(console, k + 2, kTextColumn, kReplyWidth);
    console.SetColor(kReplyText);
    std::string& line = reply.lines[k - 1];
    if (line.size() > static_cast<size_t>(kReplyWidth)) line.resize(kReplyWidth);
    console.MoveCursor(k + 2, kTextColumn);
    console.Write(line);
  }
}

void ShowPrompt(Console& console, Style style, std::string_view prompt) {
  console.SetColor(kPlainText);
  BlankSpan(console, kMenuRow, 1, kScreenColumns);
  console.SetColor(style);
  CenterText(console, kMenuRow, prompt);
}

// The editor's changes; true when one was made (the form goes back to
// the Save/Abort/Edit menu), false to ask the editor menu again.
bool DeleteALine(Console& console, Reply& reply) {
  ShowPrompt(console, kPlainText, "Enter a line number to delete: ");
  std::optional<int> n = ReplyLineNumber(console.ReadLine());
  if (!n) return false;
  DeleteReplyLine(reply, *n);
  RedrawLines(console, reply);
  return true;
}

bool ChangeALine(Console& console, Reply& reply) {
  ShowPrompt(console, kQuestion, " Enter line number to Edit: ");
  std::optional<int> n = ReplyLineNumber(console.ReadLine());
  if (!n) return false;
  console.SetColor(kPlainText);
  BlankSpan(console, kMenuRow, 1, kScreenColumns);
  console.SetColor(kMenuBar);
  console.MoveCursor(kMenuRow, 1);
  console.Write(" Enter string to CHANGE: ");
  std::string old_text = console.ReadLine();
  if (old_text.empty()) return false;
  console.SetColor(kPlainText);
  BlankSpan(console, kMenuRow, 1, kScreenColumns);
  console.SetColor(kMenuBar);
  console.MoveCursor(kMenuRow + 1, 1);
  console.Write("       Enter NEW string: ");
  std::string new_text = console.ReadLine();
  if (new_text.empty()) return false;
  if (!ChangeInReplyLine(reply, *n, old_text, new_text)) return false;
  console.SetColor(kPlainText);
  BlankSpan(console, kMenuRow + 1, 1, kScreenColumns);
  RedrawLines(console, reply);
  return true;
}

void EditLines(Console& console, Reply& reply) {
  for (int k = 1; k <= kReplyLines; ++k) {
    console.MoveCursor(k + 2, 1);
    console.SetColor(kLineNumber);
    console.Write(k < 10 ? " " + std::to_string(k) : std::to_string(k));
    console.SetColor(kLineMark);
    console.Write("> ");
  }
  for (;;) {
    ShowPrompt(console, kMenuBar, "(E)dit a Line   (D)elete a Line   (A)bort ");
    std::string answer = UpperCase(console.ReadLine());
    if (answer == "A") return;
    if (answer == "D" && DeleteALine(console, reply)) return;
    if (answer == "E" && ChangeALine(console, reply)) return;
  }
}

// Appends the reply; a file that cannot be written leaves the reply in
// the form with a notice, so the caller can fix it and save again or
// abort.
bool SaveReply(Console& console, const Reply& reply, Generator& generator, const Clock& clock) {
  console.SetColor(kPlainText);
  BlankSpan(console, kNoticeRow, 1, kScreenColumns);
  try {
    AppendToFile(ReplyFileName(generator, clock), ReplyFileText(reply));
    return true;
  } catch (const FileError& error) {
    NoticeBar(console, kNoticeRow, std::string("Reply not saved: ") + error.what());
    console.Beep();
    return false;
  }
}

}  // namespace

void RunReplyForm(Console& console, const AdBlock& ad, Generator& generator, const Clock& clock) {
  Reply reply = NewReply(ad);
  DrawHeading(console, reply);
  EnterLines(console, reply);
  for (;;) {
    ShowPrompt(console, kMenuBar, "(S)ave    (A)bort    (E)dit  ");
    const char key = UpperCase(console.ReadKey());
    if (key == 'S') {
      if (SaveReply(console, reply, generator, clock)) return;
    } else if (key == 'A') {
      return;
    } else if (key == 'E') {
      EditLines(console, reply);
    } else {
      console.Beep();
    }
  }
}

}  // namespace fm

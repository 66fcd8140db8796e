/*
 * Turns the console's screen into plain text on the output and plain input lines into keys.
 * AnswerAwaited writes the screen and notes whether a whole line or one key is wanted.
 * NextCodePoint decodes UTF-8, NextCharacterOfLine folds CR LF into one line end, and NextKey
 * either hands out one key per character until the line end, which becomes ENTER, or takes a whole
 * line for a one-key answer. drop_line_feed_ carries over from one answer to the next, so a CR LF
 * that ends one answer never starts the next.
 */
#include "common/console/headless_terminal.h"

#include <optional>

#include "common/console/cp437.h"
#include "common/text/utf8.h"

namespace fm {

void HeadlessTerminal::WriteScreen(const Screen& screen) {
  for (int row = 1; row <= kScreenRows; ++row) {
    std::string bytes = screen.RowBytes(row);
    // Byte 0 shows as a blank too.
    bytes.erase(bytes.find_last_not_of(std::string_view(" \0", 2)) + 1);
    out_ << Cp437ToUtf8(bytes) << '\n';
  }
  out_ << kScreenSeparator << '\n';
  out_.flush();
}

void HeadlessTerminal::AnswerAwaited(const Screen& screen, Answer answer) {
  WriteScreen(screen);
  reading_line_ = answer == Answer::kLine;
  // Counts only the characters of this answer, so end of input after a fully read line still
  // throws.
  keys_in_line_ = 0;
}

long HeadlessTerminal::NextCodePoint() {
  int first = in_.get();
  if (first == std::char_traits<char>::eof()) return -1;
  const int length = Utf8SequenceLength(static_cast<unsigned char>(first));
  if (length == 0) return 0xFFFD;
  long code = Utf8LeadBits(static_cast<unsigned char>(first), length);
  for (int i = 1; i < length; ++i) {
    int next = in_.peek();
    // Peeked, not taken: a byte that is no continuation stays in the input and starts the next
    // character.
    if (next == std::char_traits<char>::eof() ||
        !IsUtf8Continuation(static_cast<unsigned char>(next)))
      return 0xFFFD;
    code = (code << 6) | (in_.get() & 0x3F);
  }
  return code;
}

namespace {

// The key a character of the input stands for; nothing for a character
// that code page 437 lacks.
std::optional<char> KeyFor(long ch) {
  // Checked before the control range, since BS (0x08) is below 0x20 too.
  if (ch == '\b' || ch == 0x7f) return kBackspaceKey;
  if (ch < 0x20) return static_cast<char>(ch);
  if (auto byte = Cp437FromUnicode(static_cast<char32_t>(ch))) return static_cast<char>(*byte);
  return std::nullopt;
}

}  // namespace

long HeadlessTerminal::NextCharacterOfLine() {
  for (;;) {
    long ch = NextCodePoint();
    const bool after_cr = drop_line_feed_;
    drop_line_feed_ = false;
    // The LF of a CR LF is skipped, but a second CR is a line end of its own: "a\r\rb" gives "a",
    // "" and "b".
    if (ch == '\n' && after_cr) continue;
    if (ch == '\r') drop_line_feed_ = true;
    return ch;
  }
}

char HeadlessTerminal::KeyOfNextLine() {
  long ch = NextCharacterOfLine();
  if (ch < 0) throw InputEnded();
  std::optional<char> key;
  while (ch >= 0 && ch != '\r' && ch != '\n') {
    // The first character with a key wins; ones without a key are passed over, so "€ét" answers
    // with the byte for é.
    if (!key) key = KeyFor(ch);
    ch = NextCharacterOfLine();
  }
  // An empty line, or one whose characters all lack a key, answers ENTER.
  return key.value_or(kEnterKey);
}

char HeadlessTerminal::NextKey(const Screen&) {
  if (!reading_line_) return KeyOfNextLine();
  for (;;) {
    long ch = NextCharacterOfLine();
    if (ch < 0) {
      // A last line without its line end is still an answer.
      if (keys_in_line_ > 0) {
        keys_in_line_ = 0;
        return kEnterKey;
      }
      throw InputEnded();
    }
    if (ch == '\r' || ch == '\n') {
      keys_in_line_ = 0;
      return kEnterKey;
    }
    ++keys_in_line_;
    if (std::optional<char> key = KeyFor(ch)) return *key;
  }
}

}  // namespace fm

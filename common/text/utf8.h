// Reading UTF-8: from the keyboard when there is no terminal, and in
// messages for standard error.
#ifndef FM_COMMON_TEXT_UTF8_H_
#define FM_COMMON_TEXT_UTF8_H_

#include <string>
#include <string_view>

namespace fm {

// How many bytes the sequence that starts with `lead` holds: 1 for ASCII,
// 2 to 4 for a lead byte, 0 for a byte that starts none (a continuation
// byte, or 0xC0, 0xC1 and 0xF5 up, whose sequences would be overlong or
// beyond Unicode).
int Utf8SequenceLength(unsigned char lead);
bool IsUtf8Continuation(unsigned char byte);
// The bits a lead byte gives to the code point.
char32_t Utf8LeadBits(unsigned char lead, int length);

// Text for a terminal or a log that someone may `cat`: UTF-8 is kept,
// control characters (line ends and escapes too) and broken bytes become
// '?', so nothing taken from a file name or a data file can act on the
// terminal or start a line of its own.
std::string PrintableText(std::string_view text);

}  // namespace fm

#endif  // FM_COMMON_TEXT_UTF8_H_

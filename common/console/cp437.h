// Code page 437, the character set of the screen and of the data files,
// and its Unicode glyphs.
#ifndef FM_COMMON_CONSOLE_CP437_H_
#define FM_COMMON_CONSOLE_CP437_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fm {

// The glyph a byte shows on the screen. Every byte has a visible glyph:
// 1-31 and 127 are the PC's symbols (smileys, arrows, ...), 0 is a blank,
// so no byte from a data file can reach a terminal as a control code.
char32_t Cp437Glyph(uint8_t byte);

// The byte a typed character is stored as: printable bytes 32-255 only;
// nothing for a character that code page 437 lacks or for control
// characters.
std::optional<uint8_t> Cp437FromUnicode(char32_t ch);

// Appends a code point as UTF-8.
void AppendUtf8(std::string& out, char32_t ch);

// Code page 437 bytes as the UTF-8 text of their glyphs.
std::string Cp437ToUtf8(std::string_view bytes);

}  // namespace fm

#endif  // FM_COMMON_CONSOLE_CP437_H_

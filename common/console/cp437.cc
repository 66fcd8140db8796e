/*
 * Maps code page 437 bytes to Unicode glyphs and back, and encodes code points as UTF-8. Two
 * tables hold the glyphs of bytes 0-31 and 128-255, bytes 32-126 stand for themselves, and 127 is
 * handled on its own. Cp437ToUtf8 chains Cp437Glyph and AppendUtf8 byte by byte.
 */
#include "common/console/cp437.h"

namespace fm {

namespace {

// Glyphs of bytes 0-31 (0 shown as a blank) and 128-255.
constexpr char32_t kLow[33] = U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
// 128 glyphs plus the terminator, 16 per line, so line n holds bytes 128 + 16n to 143 + 16n.
constexpr char32_t kHigh[129] =
    U"ÇüéâäàåçêëèïîìÄÅ"
    U"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    U"áíóúñÑªº¿⌐¬½¼¡«»"
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧"
    U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩"
    U"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";

}  // namespace

char32_t Cp437Glyph(uint8_t byte) {
  if (byte < 32) return kLow[byte];
  if (byte == 127) return U'⌂';
  if (byte < 128) return byte;
  return kHigh[byte - 128];
}

std::optional<uint8_t> Cp437FromUnicode(char32_t ch) {
  if (ch >= 32 && ch < 127) return static_cast<uint8_t>(ch);
  // Anything below 32, and 127, yields nothing, so a control character is never stored. The high
  // range is found by a linear search of kHigh.
  if (ch < 128) return std::nullopt;
  for (int byte = 128; byte < 256; ++byte)
    if (kHigh[byte - 128] == ch) return static_cast<uint8_t>(byte);
  return std::nullopt;
}

// For example, U+00E9 is below 0x800 and so takes the two-byte branch, giving 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string text;
  for (char byte : bytes) AppendUtf8(text, Cp437Glyph(static_cast<uint8_t>(byte)));
  return text;
}

}  // namespace fm

/*
 * Checks the code page 437 mapping. Every byte must get a distinct, printable glyph one terminal
 * column wide, printable bytes must round-trip through Cp437FromUnicode, and the UTF-8 output must
 * be right.
 */
#include "common/console/cp437.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <set>

namespace fm {
namespace {

TEST(Cp437Test, EveryByteHasAVisibleGlyph) {
  for (int byte = 0; byte < 256; ++byte) {
    char32_t glyph = Cp437Glyph(static_cast<uint8_t>(byte));
    EXPECT_GE(glyph, 0x20u) << byte;
    // Rejects DEL and the C1 control range 0x7F-0x9F, and then surrogates, which UTF-8 cannot
    // carry.
    EXPECT_FALSE(glyph >= 0x7f && glyph < 0xa0) << byte;
    EXPECT_FALSE(glyph >= 0xd800 && glyph < 0xe000) << byte;
  }
}

TEST(Cp437Test, KnownGlyphs) {
  EXPECT_EQ(Cp437Glyph(0), U' ');
  EXPECT_EQ(Cp437Glyph(1), U'☺');
  EXPECT_EQ(Cp437Glyph(7), U'•');
  EXPECT_EQ(Cp437Glyph(27), U'←');
  EXPECT_EQ(Cp437Glyph(31), U'▼');
  EXPECT_EQ(Cp437Glyph('A'), U'A');
  EXPECT_EQ(Cp437Glyph(127), U'⌂');
  EXPECT_EQ(Cp437Glyph(0x80), U'Ç');
  EXPECT_EQ(Cp437Glyph(0xb3), U'│');
  EXPECT_EQ(Cp437Glyph(0xcd), U'═');
  EXPECT_EQ(Cp437Glyph(0xe1), U'ß');
  EXPECT_EQ(Cp437Glyph(254), U'■');
  EXPECT_EQ(Cp437Glyph(255), U'\u00A0');
}

TEST(Cp437Test, GlyphsAreDistinctAndPrintableBytesRoundTrip) {
  std::set<char32_t> seen;
  // Byte 0 is left out because its glyph, a blank, is the same as byte 32's.
  for (int byte = 1; byte < 256; ++byte)
    EXPECT_TRUE(seen.insert(Cp437Glyph(static_cast<uint8_t>(byte))).second) << byte;
  for (int byte = 32; byte < 256; ++byte) {
    // 127 is skipped because Cp437FromUnicode returns bytes only for printable characters, and 127
    // is handled apart from both tables.
    if (byte == 127) continue;
    EXPECT_EQ(Cp437FromUnicode(Cp437Glyph(static_cast<uint8_t>(byte))), byte) << byte;
  }
}

TEST(Cp437Test, TypedCharactersWithoutAPrintableByteAreRefused) {
  for (char32_t ch : {U'\0', U'\x1b', U'\r', U'\x7f', U'\x85', U'€', U'☺', U'⌂', U'한'})
    EXPECT_FALSE(Cp437FromUnicode(ch)) << static_cast<unsigned>(ch);
  EXPECT_EQ(Cp437FromUnicode(U'é'), 0x82);
}

// Each glyph must take exactly one terminal column, or rows would shift.
TEST(Cp437Test, GlyphsAreOneColumnWide) {
  // wcwidth depends on LC_CTYPE, so a UTF-8 locale is set for the check and the C locale is put
  // back afterwards.
  const char* previous = std::setlocale(LC_CTYPE, "C.UTF-8");
  ASSERT_NE(previous, nullptr);
  for (int byte = 0; byte < 256; ++byte)
    EXPECT_EQ(wcwidth(static_cast<wchar_t>(Cp437Glyph(static_cast<uint8_t>(byte)))), 1) << byte;
  std::setlocale(LC_CTYPE, "C");
}

TEST(Cp437Test, Utf8Text) {
  // Esc and BEL come out as their glyphs, so no control byte reaches the output.
  EXPECT_EQ(Cp437ToUtf8("a\x1b[2J\x07\xfe\x82"), "a←[2J•■é");
  std::string out;
  // A code point above U+FFFF takes the four-byte branch.
  AppendUtf8(out, U'\U0001F600');
  EXPECT_EQ(out, "\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace fm

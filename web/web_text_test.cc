/*
 * Checks the web text functions against fixed input and output pairs and against every single
 * byte. Code page 437 cases cover markup and quotes becoming character references, control bytes
 * including NUL becoming blanks, and high bytes becoming UTF-8. The byte sweep checks that no
 * output holds a control or markup character unless it is a whole reference. UTF-8 cases cover
 * escaping, control characters and broken sequences, where each rejected byte gives its own
 * U+FFFD. The tests share no state.
 */
#include "web/web_text.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

using namespace std::string_literals;

// Text that is already escaped, such as &amp;, is escaped again, so the page shows the ad's
// characters exactly as typed.
TEST(WebTextTest, AdTextArrivesAsPlainCharacters) {
  struct Case {
    std::string cp437;
    std::string web;
  } cases[] = {
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"click</a><a href=x>", "click&lt;/a&gt;&lt;a href=x&gt;"},
      {"Fish &amp; Chips", "Fish &amp;amp; Chips"},
      {"say \"hi\" & 'bye'", "say &quot;hi&quot; &amp; &#39;bye&#39;"},
      {"\x1b[31mred\x1b[0m", " [31mred [0m"},
      {"a\0b"s, "a b"},
      {"\x01\x02\x07\x08\x09\x0a\x0d\x1f\x7f|", "         |"},
      {"\xc9\xcd\xcd\xbb \xb3\xb0\xdb", "╔══╗ │░█"},
      {"Caf\x82 \x8f"
       "ngstr\x94m, Stra\xe1"
       "e, \x9c"
       "5",
       "Café Ångström, Straße, £5"},
      {"50\xf8 \xab \xfe", "50° ½ ■"},
      {"no\xff"
       "break",
       "no\u00a0break"},
      {"", ""},
  };
  // Each input is streamed into the failure message so a failing case can be told apart.
  for (const Case& c : cases) EXPECT_EQ(WebText(c.cp437), c.web) << c.cp437;
}

// Every byte alone: either a character reference or UTF-8 without a
// control character or a character that markup gives a meaning.
TEST(WebTextTest, NoByteReachesThePageAsMarkupOrControl) {
  for (int byte = 0; byte < 256; ++byte) {
    // The count-and-char constructor keeps byte 0 as a one-character string instead of an empty
    // one.
    const std::string web = WebText(std::string(1, static_cast<char>(byte)));
    // Output starting with & is taken as one character reference and only checked for its closing
    // semicolon.
    if (web[0] == '&') {
      EXPECT_EQ(web.back(), ';') << byte;
      continue;
    }
    for (char c : web) {
      const unsigned char u = static_cast<unsigned char>(c);
      EXPECT_TRUE(u >= 0x20 && u != 0x7f && std::string("<>&\"'").find(c) == std::string::npos)
          << "byte " << byte << " gives " << web;
    }
  }
}

TEST(WebTextTest, CommandLineTextIsEscapedAndBrokenBytesReplaced) {
  struct Case {
    std::string utf8;
    std::string web;
  } cases[] = {
      {"Caf\xc3\xa9 <b>Ads</b>", "Café &lt;b&gt;Ads&lt;/b&gt;"},
      {"Tom's \"Swap\" & Shop", "Tom&#39;s &quot;Swap&quot; &amp; Shop"},
      {"tab\there\x1b", "tab here "},
      {"next line\xc2\x85", "next line "},
      {"cut \xc3", "cut \xef\xbf\xbd"},
      {"overlong \xc0\xaf", "overlong \xef\xbf\xbd\xef\xbf\xbd"},
      {"surrogate \xed\xa0\x80", "surrogate \xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
      {"\xe2\x95\x94 \xf0\x9f\x93\xbb", "╔ \xf0\x9f\x93\xbb"},
  };
  for (const Case& c : cases) EXPECT_EQ(WebTextFromUtf8(c.utf8), c.web) << c.utf8;
}

// Leading blanks are kept, and a field of only blanks trims to empty.
TEST(WebTextTest, TrimBlanksTakesOnlyTrailingBlanks) {
  EXPECT_EQ(TrimBlanks("  Item  "), "  Item");
  EXPECT_EQ(TrimBlanks("     "), "");
  EXPECT_EQ(TrimBlanks("x"), "x");
}

}  // namespace
}  // namespace fm

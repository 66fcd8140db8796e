#include "common/console/headless_terminal.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "common/console/console.h"

namespace fm {
namespace {

// The screens written to the output, each as its 25 lines.
std::vector<std::vector<std::string>> Screens(const std::string& output) {
  std::vector<std::vector<std::string>> screens(1);
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    if (line == kScreenSeparator) {
      screens.emplace_back();
      continue;
    }
    screens.back().push_back(line);
  }
  EXPECT_TRUE(screens.back().empty()) << "output does not end with a separator";
  screens.pop_back();
  return screens;
}

struct HeadlessTest : ::testing::Test {
  std::istringstream in;
  std::ostringstream out;
  HeadlessTerminal terminal{in, out};
  Console console{terminal};
};

TEST_F(HeadlessTest, WritesScreenOncePerAnswerAndAtTheEnd) {
  in.str("first\r\nsecond\nk");
  console.MoveCursor(2, 3);
  console.Write("Name:   ");
  EXPECT_EQ(console.ReadLine(), "first");
  for (int i = 0; i < 100; ++i) ShowNumber(console, i);  // no output of its own
  EXPECT_EQ(console.ReadLine("Again: "), "second");
  console.Pause(5);
  console.Beep();
  EXPECT_EQ(console.ReadKey(), 'k');
  terminal.Finish(console.screen());

  auto screens = Screens(out.str());
  ASSERT_EQ(screens.size(), 4u);
  for (const auto& screen : screens) ASSERT_EQ(screen.size(), 25u);
  EXPECT_EQ(screens[0][0], "");
  EXPECT_EQ(screens[0][1], "  Name:");  // trailing blanks trimmed
  EXPECT_EQ(screens[1][1], "  Name:   first");
  EXPECT_EQ(screens[3][2].substr(0, 8), " 0  1  2");
  EXPECT_EQ(out.str().find('\x1b'), std::string::npos);
}

TEST_F(HeadlessTest, ScreenBytesBecomeGlyphsNeverControlCodes) {
  std::string all;
  for (int byte = 1; byte < 256; ++byte) all += static_cast<char>(byte);
  console.Write(all);
  console.Write(std::string("\0x", 2));
  terminal.Finish(console.screen());
  std::string output = out.str();
  for (char ch : output) {
    unsigned char byte = static_cast<unsigned char>(ch);
    EXPECT_TRUE(byte >= 0x20 || byte == '\n') << static_cast<int>(byte);
    EXPECT_NE(byte, 0x7f);
  }
  auto screens = Screens(output);
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_TRUE(screens[0][0].starts_with("☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼ !\"#"));
  EXPECT_NE(screens[0][0].find("↑↓→←"), std::string::npos);
  EXPECT_EQ(screens[0][3], "±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0 x");  // byte 0 shows as a blank
}

TEST_F(HeadlessTest, LineEndsBackspaceAndUtf8Input) {
  in.str("a\r\rb\n\nx\x7fy\bz\r\ncaf\xc3\xa9 \xe2\x82\xac!\n");
  EXPECT_EQ(console.ReadLine(), "a");
  EXPECT_EQ(console.ReadLine(), "");  // CR alone ends a line
  EXPECT_EQ(console.ReadLine(), "b");
  EXPECT_EQ(console.ReadLine(), "");
  EXPECT_EQ(console.ReadLine(), "z");
  EXPECT_EQ(console.ReadLine(), "caf\x82 !");  // no euro sign in the code page
}

TEST_F(HeadlessTest, LastLineWithoutLineEndCountsThenInputEnds) {
  in.str("7");
  EXPECT_EQ(console.ReadLine(), "7");
  EXPECT_THROW(console.ReadLine(), InputEnded);
  EXPECT_THROW(console.ReadKey(), InputEnded);
  EXPECT_EQ(Screens(out.str()).size(), 3u);
}

// Answers are one per line: a one-key read takes the first character of
// its line and drops the rest of the line with its line end.
TEST(HeadlessKeyTest, OneKeyTakesTheFirstCharacterOfItsLine) {
  struct Case {
    const char* input;
    const char* reads;                 // 'k' ReadKey, 'l' ReadLine, in turn
    std::vector<std::string> answers;  // a key as a one-character text
  };
  const std::string enter(1, kEnterKey);
  const Case cases[] = {
      {"S\nq\n", "kl", {"S", "q"}},
      {"yn\nnext\n", "kl", {"y", "next"}},
      {"Save\r\nnext\r\n", "kl", {"S", "next"}},
      {"a\rb\r", "kk", {"a", "b"}},
      {"\n\r\n\rx\n", "kkkk", {enter, enter, enter, "x"}},        // an empty line is ENTER
      {"\xe2\x82\xac\xc3\xa9t\nline\n", "kl", {"\x82", "line"}},  // no euro sign in the code page
      {"last", "k", {"l"}},  // a last line without its line end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    std::istringstream in(c.input);
    std::ostringstream out;
    HeadlessTerminal terminal(in, out);
    Console console(terminal);
    const std::string reads = c.reads;
    ASSERT_EQ(reads.size(), c.answers.size());
    for (size_t i = 0; i < reads.size(); ++i) {
      const std::string answer =
          reads[i] == 'k' ? std::string(1, console.ReadKey()) : console.ReadLine();
      EXPECT_EQ(answer, c.answers[i]) << i;
    }
    EXPECT_THROW(console.ReadKey(), InputEnded);
  }
}

}  // namespace
}  // namespace fm

/*
 * Checks ParseWebCommand on whole argument lists. One test reads valid lines. It covers the
 * default configuration file, the "--name=value" and separate-value forms, and the slash added to
 * a base URL. The other runs a table of bad lines and expects each to throw WrongCommandLine whose
 * message begins with the listed text.
 */
#include "web/command_line.h"

#include <gtest/gtest.h>

#include "common/console/program.h"

namespace fm {
namespace {

TEST(WebCommandLineTest, ReadsTheOptions) {
  SiteOptions options = ParseWebCommand({"--out", "/srv/www/ads"});
  EXPECT_EQ(options.config_file, "FLEAMART.CFG");
  EXPECT_EQ(options.out, "/srv/www/ads");
  EXPECT_EQ(options.title, "");
  EXPECT_EQ(options.base_url, "");

  // The title keeps its quotes and apostrophe unchanged. The parser stores values as given.
  options = ParseWebCommand({"board.cfg", "--title=Tom's \"Swap\"", "--out=www", "--base-url",
                             "https://bbs.example.org/ads"});
  EXPECT_EQ(options.config_file, "board.cfg");
  EXPECT_EQ(options.out, "www");
  EXPECT_EQ(options.title, "Tom's \"Swap\"");
  EXPECT_EQ(options.base_url, "https://bbs.example.org/ads/");
  // A base URL that already ends in '/' gets no second slash.
  EXPECT_EQ(ParseWebCommand({"--out", "w", "--base-url", "http://h/"}).base_url, "http://h/");
}

TEST(WebCommandLineTest, NamesWhatIsWrong) {
  struct Case {
    std::vector<std::string> arguments;
    const char* problem;
  } cases[] = {
      {{}, "--out DIR is missing"},
      {{"FLEAMART.CFG"}, "--out DIR is missing"},
      {{"--out"}, "--out needs a value"},
      {{"--out="}, "--out needs a value"},
      {{"--out", "a", "--out", "b"}, "--out is given twice"},
      {{"--out", "a", "--colour"}, "unknown option --colour"},
      {{"--out", "a", "-o"}, "unknown option -o"},
      {{"a.cfg", "b.cfg", "--out", "a"}, "more than one configuration file: b.cfg"},
      {{"--out", "a", "--title", ""}, "--title needs a value"},
      {{"--out", "a", "--base-url", "ftp://h/"}, "--base-url needs an http"},
      {{"--out", "a", "--base-url", "www.example.org"}, "--base-url needs an http"},
      {{"--out", "a", "--base-url", "https://"}, "--base-url needs an http"},
      {{"--out", "a", "--base-url", "https:///path"}, "--base-url needs an http"},
      {{"--out", "a", "--base-url", "https://h/a b"}, "--base-url needs an http"},
      {{"--out", "a", "--base-url", "https://h/\"onload=x"}, "--base-url needs an http"},
      {{"--out", "a", "--base-url", "https://h/<x>"}, "--base-url needs an http"},
  };
  // Each case must throw. If a call returns, ADD_FAILURE reports the problem that was expected.
  for (const Case& c : cases) {
    try {
      ParseWebCommand(c.arguments);
      // Reached only when no exception was thrown.
      ADD_FAILURE() << c.problem;
    } catch (const WrongCommandLine& wrong) {
      // A prefix match, so long messages need only their start listed, such as "--base-url needs
      // an http".
      EXPECT_TRUE(std::string(wrong.what()).starts_with(c.problem)) << wrong.what();
    }
  }
}

}  // namespace
}  // namespace fm

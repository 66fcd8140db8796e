/*
 * Tests the FLEAMART.CAT reader. It covers typed items with quotes, blanks and number forms, line
 * ends that separate items, rounding of whole-number items, and the 304-entry limit. It also
 * checks the error text for each kind of unreadable item, the all-text reading, and loading the
 * file from the current directory.
 */
#include "common/config/category.h"

#include <gtest/gtest.h>

#include <string>

#include "common/testing/temp_dir.h"

namespace fm {
namespace {

TEST(ParseCategories, ReadsTypedItems) {
  // Quoted items keep their commas and inner blanks (" padded "), while unquoted items lose their
  // surrounding blanks ("  2 " gives 2). 1.5E1 reads as 15, and 32767 and -32768 are the int16_t
  // ends that still fit.
  CategoryTable table = ParseCategories(
      "1,\"Autos, Trucks & Vans\",30,\"Y\",5.50,\"N\",\"F\"\r\n"
      "  2 , Computers ,  -7,Y, 1.5E1 ,  N,F\r\n"
      "32767,\"\",-32768,,0,\" padded \",\"\"\r\n");
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0].item1, 1);
  EXPECT_EQ(table[0].name, "Autos, Trucks & Vans");
  EXPECT_EQ(table[0].days, 30);
  EXPECT_EQ(table[0].item4, "Y");
  EXPECT_FLOAT_EQ(table[0].item5, 5.5f);
  EXPECT_EQ(table[0].item6, "N");
  EXPECT_EQ(table[0].days_rule, "F");

  EXPECT_EQ(table[1].item1, 2);
  EXPECT_EQ(table[1].name, "Computers");
  EXPECT_EQ(table[1].days, -7);
  EXPECT_FLOAT_EQ(table[1].item5, 15.0f);
  EXPECT_EQ(table[1].item6, "N");
  EXPECT_EQ(table[1].days_rule, "F");

  EXPECT_EQ(table[2].item1, 32767);
  EXPECT_EQ(table[2].name, "");
  EXPECT_EQ(table[2].days, -32768);
  EXPECT_EQ(table[2].item4, "");
  EXPECT_EQ(table[2].item6, " padded ");
  EXPECT_EQ(table[2].days_rule, "");
}

TEST(ParseCategories, LineEndsSeparateItems) {
  // Split over two lines, lone LF endings, no line end after the last
  // entry, blank lines and a DOS end-of-file mark between or after entries.
  const char* texts[] = {
      "1,\"Autos\",30\n\"Y\",5,\"N\",\"F\"\n2,Boats,7,Y,1,N,F",
      "1,\"Autos\",30\r\n\"Y\",5,\"N\",\"F\"\r\n\r\n  \r\n2,Boats,7,Y,1,N,F\r\n\r\n",
      "1,\"Autos\",30\r\"Y\",5,\"N\",\"F\"\r2,Boats,7,Y,1,N,F\r\n\x1A",
  };
  // Each text splits its first entry after item 3, so a line end must act like a comma. The texts
  // mix CR LF, lone LF and lone CR ends, and end with blank lines or a 0x1A end-of-file mark.
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    CategoryTable table = ParseCategories(text);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].days, 30);
    EXPECT_EQ(table[0].item4, "Y");
    EXPECT_EQ(table[0].days_rule, "F");
    EXPECT_EQ(table[1].name, "Boats");
    EXPECT_EQ(table[1].days_rule, "F");
  }
}

TEST(ParseCategories, NumbersRoundHalvesToEven) {
  CategoryTable table = ParseCategories(
      "2.5,a,3.5,b,.25,c,d\r\n"
      "-2.5,a,1.2D1,b,1e-2,c,d\r\n");
  ASSERT_EQ(table.size(), 2u);
  // Whole-number items round halves to even: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. 1.2D1
  // shows that a D exponent is read like E, giving 12.
  EXPECT_EQ(table[0].item1, 2);
  EXPECT_EQ(table[0].days, 4);
  EXPECT_FLOAT_EQ(table[0].item5, 0.25f);
  EXPECT_EQ(table[1].item1, -2);
  EXPECT_EQ(table[1].days, 12);
  EXPECT_FLOAT_EQ(table[1].item5, 0.01f);
}

// Builds count well-formed entries, each ended by CR LF, whose item 2 is "Category i", so the last
// entry kept can be identified by its name.
std::string Entries(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i)
    text += std::to_string(i) + ",\"Category " + std::to_string(i) + "\",30,Y,0,N,F\r\n";
  return text;
}

TEST(ParseCategories, AtMost304Entries) {
  EXPECT_EQ(ParseCategories(Entries(304)).size(), 304u);
  // With 305 entries the table ends at "Category 304", which shows that the reader stops at the
  // limit rather than dropping entries from the front.
  CategoryTable table = ParseCategories(Entries(305));
  ASSERT_EQ(table.size(), 304u);
  EXPECT_EQ(table.back().name, "Category 304");
  // What stands after the 304th entry is not read at all.
  EXPECT_EQ(ParseCategories(Entries(304) + "x,y\r\n").size(), 304u);
  EXPECT_EQ(ParseCategoryTexts(Entries(305)).size(), 304u);
  // Empty text, and text of blank lines alone, give an empty table rather than an error.
  EXPECT_TRUE(ParseCategories("").empty());
  EXPECT_TRUE(ParseCategories("\r\n  \r\n").empty());
}

TEST(ParseCategories, UnreadableItemsNameTheEntry) {
  const std::string good = "1,a,2,b,3,c,d\r\n";
  struct Case {
    std::string text;
    int entry;
    const char* message;
  };
  // Each case gives the entry number counted from 1 and the full what() text, "FLEAMART.CAT entry
  // N: " followed by the reason. "two", an empty item, trailing letters, an inner blank, a lone
  // minus, a bare "1E" and a quoted "1" all fail as numbers. 32768 and -32769 fall outside
  // int16_t, and 1E39 exceeds the float range.
  const Case cases[] = {
      {good + good + "1,a,two,b,3,c,d\r\n", 3, "FLEAMART.CAT entry 3: item 3 is not a number"},
      {"x,a,2,b,3,c,d\r\n", 1, "FLEAMART.CAT entry 1: item 1 is not a number"},
      {"1,a,,b,3,c,d\r\n", 1, "FLEAMART.CAT entry 1: item 3 is not a number"},
      {"1,a,2,b,,c,d\r\n", 1, "FLEAMART.CAT entry 1: item 5 is not a number"},
      {"1,a,2abc,b,3,c,d\r\n", 1, "FLEAMART.CAT entry 1: item 3 is not a number"},
      {"1,a,1 2,b,3,c,d\r\n", 1, "FLEAMART.CAT entry 1: item 3 is not a number"},
      {"1,a,-,b,3,c,d\r\n", 1, "FLEAMART.CAT entry 1: item 3 is not a number"},
      {"1,a,2,b,1E,c,d\r\n", 1, "FLEAMART.CAT entry 1: item 5 is not a number"},
      {"\"1\",a,2,b,3,c,d\r\n", 1, "FLEAMART.CAT entry 1: item 1 is not a number"},
      {good + "32768,a,2,b,3,c,d\r\n", 2,
       "FLEAMART.CAT entry 2: item 1 is outside -32768 to 32767"},
      {"1,a,-32769,b,3,c,d\r\n", 1, "FLEAMART.CAT entry 1: item 3 is outside -32768 to 32767"},
      {"1,a,2,b,1E39,c,d\r\n", 1,
       "FLEAMART.CAT entry 1: item 5 is too large for a single-precision number"},
      {good + "1,a,2,b,3\r\n", 2, "FLEAMART.CAT entry 2: the file ends before item 6"},
      {good + "1,a,2,b,3,c,", 2, "FLEAMART.CAT entry 2: the file ends before item 7"},
      {"1,\"a,2,b,3,c,d\r\n", 1, "FLEAMART.CAT entry 1: item 2 has no closing quote"},
      {"1,a,2,b,3,c,\"d", 1, "FLEAMART.CAT entry 1: item 7 has no closing quote"},
      {"1,\"a\"x,2,b,3,c,d\r\n", 1,
       "FLEAMART.CAT entry 1: item 2 has text after its closing quote"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Any other exception type escapes this catch and fails the test, so both the type and the
    // text are checked.
    try {
      ParseCategories(c.text);
      ADD_FAILURE() << "no error";
    } catch (const CategoryError& error) {
      EXPECT_EQ(error.entry, c.entry);
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(ParseCategoryTexts, EveryItemAsText) {
  // Nothing is checked as a number here: "x" and "1E99" stay as written, quotes are removed and
  // blanks trimmed. A short entry or an open quote still throws.
  auto table = ParseCategoryTexts(
      "1,\"Autos, Trucks\",30,Y,5.50,N,F\r\n"
      "x, y ,\"\",,1E99,\"n\",f\r\n");
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0],
            (std::array<std::string, 7>{"1", "Autos, Trucks", "30", "Y", "5.50", "N", "F"}));
  EXPECT_EQ(table[1], (std::array<std::string, 7>{"x", "y", "", "", "1E99", "n", "f"}));
  EXPECT_THROW(ParseCategoryTexts("1,a,2\r\n"), CategoryError);
  EXPECT_THROW(ParseCategoryTexts("1,\"a,2,b,3,c,d"), CategoryError);
}

TEST(LoadCategories, ReadsTheFileOfTheCurrentDirectory) {
  // Before any file is written, the load must throw a FileError whose text names FLEAMART.CAT.
  // After that, the lowercase fleamart.cat must be found under the uppercase name.
  TempDir dir;
  try {
    LoadCategories();
    ADD_FAILURE() << "no error";
  } catch (const FileError& error) {
    EXPECT_NE(std::string(error.what()).find("FLEAMART.CAT"), std::string::npos) << error.what();
  }
  // Found without regard to letter case, like every DOS name.
  WriteFileBytes("fleamart.cat", "1,\"Autos, Trucks\",30,Y,5,N,F\r\n2,Boats,7,Y,1,N,F\r\n");
  CategoryTable table = LoadCategories();
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0].name, "Autos, Trucks");
  auto texts = LoadCategoryTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1][1], "Boats");
}

}  // namespace
}  // namespace fm

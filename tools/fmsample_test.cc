/*
 * Tests that write sample boards into temporary directories and read them back with the record and
 * config readers. One board is checked for agreement between its data and index files and for the
 * required kinds of ad, message and prepaid entry. Other tests check that a seed fixes the bytes,
 * that empty and tiny boards work and that an existing board stops the writer. A last test checks
 * that the command line is parsed or refused as expected.
 */
#include "tools/fmsample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/config/category.h"
#include "common/config/config.h"
#include "common/files/files.h"
#include "common/testing/temp_dir.h"
#include "tools/fmsample_options.h"

namespace fm {
namespace {

const char* const kBoardFiles[] = {"FLEAMART.CFG", "FLEAMART.CAT", "FLEAMART.DAT", "FLEAMART.INX",
                                   "FMMSG.DAT",    "FMMSG.INX",    "PREPAID"};

// The date is fixed, so results do not depend on the clock.
SampleOptions Options(int ads, int messages, int prepaid, uint64_t seed) {
  SampleOptions options;
  options.ads = ads;
  options.messages = messages;
  options.prepaid = prepaid;
  options.seed = seed;
  options.today = MakeDate(1994, 3, 9);
  return options;
}

// The bytes of each board file keyed by name, for comparing two runs.
std::map<std::string, std::string> BoardBytes() {
  std::map<std::string, std::string> bytes;
  for (const char* name : kBoardFiles) bytes[name] = ReadFileBytes(name);
  return bytes;
}

TEST(SampleBoard, CoherentFilesWithEveryKindOfAd) {
  TempDir dir;
  WriteSampleBoard(Options(200, 100, 20, 7));

  EXPECT_EQ(ReadFileBytes("FLEAMART.CFG"), ConfigFileText(DefaultConfig()));
  CategoryTable categories = LoadCategories();
  ASSERT_EQ(static_cast<int>(categories.size()), SampleCategoryCount());
  EXPECT_EQ(categories[0].name, "Autos, Trucks & Vans");

  RecordFile data(kAdDataFile, kAdRecordSize, Share::kShared);
  RecordFile index(kAdIndexFile, kAdIndexRecordSize, Share::kShared);
  ASSERT_EQ(data.Count(), 200);
  ASSERT_EQ(index.Count(), 200);
  const Date today = MakeDate(1994, 3, 9);
  std::set<int> deleted_flags;
  std::set<char> waiting_codes, export_flags, visible_flags;
  int expired = 0, expiring_today = 0, padded = 0, plain = 0, unreadable = 0;
  int zero_category = 0, full_texts = 0;
  std::map<double, int> numbers;
  for (int n = 1; n <= 200; ++n) {
    AdRecord ad = ReadAd(data, n);
    AdIndexRecord entry = ReadAdIndex(index, n);
    EXPECT_EQ(entry.record_number, n);
    EXPECT_EQ(entry.deleted, ad.deleted);
    EXPECT_EQ(entry.caller_name, ad.caller_name);
    EXPECT_EQ(entry.category, ad.category);
    EXPECT_EQ(GetText(ad.version), "V30");
    EXPECT_LE(ad.category, SampleCategoryCount());

    deleted_flags.insert(ad.deleted);
    if (ad.visible == 'N') waiting_codes.insert(ad.length_code);
    visible_flags.insert(ad.visible);
    export_flags.insert(ad.export_flag);
    if (ad.category == 0) ++zero_category;
    // Counts ads whose last text line is not blank, which the kLongText case guarantees.
    if (GetText(ad.lines[kAdTextLines - 1]) != std::string(kAdLineWidth, ' ')) ++full_texts;
    ++numbers[ad.ad_number];

    std::string expiration = GetText(ad.expiration);
    // Unreadable expirations are counted and skipped by the date checks.
    std::optional<Date> date = ParseDate(expiration);
    if (!date) {
      ++unreadable;
      continue;
    }
    (expiration[2] == '-' ? padded : plain) += 1;
    if (*date < today) ++expired;
    if (*date == today) ++expiring_today;
  }
  EXPECT_EQ(deleted_flags, (std::set<int>{0, 1, 2}));
  // Each waiting code that ApplyCase forces must appear.
  for (char code : {'W', 'M', 'Q', 'Y', 'w', 'm', 'X', ' '})
    EXPECT_TRUE(waiting_codes.count(code)) << "waiting ad with code '" << code << "'";
  for (char flag : {'Y', ' ', '\0', 'y'}) EXPECT_TRUE(export_flags.count(flag)) << int(flag);
  for (char flag : {'Y', 'N', ' ', '\0'}) EXPECT_TRUE(visible_flags.count(flag)) << int(flag);
  EXPECT_GT(expired, 0);
  // More than one, because both the padded and the plain expires-today case are required.
  EXPECT_GT(expiring_today, 1);
  EXPECT_GT(padded, 0);
  EXPECT_GT(plain, 0);
  // The blank, month and word cases each give one unreadable date.
  EXPECT_GE(unreadable, 3);
  EXPECT_GT(zero_category, 0);
  EXPECT_GT(full_texts, 0);
  // Some number must occur twice, once whole and once fractional, which the two duplicate cases
  // provide.
  bool whole_duplicate = false, non_whole_duplicate = false;
  for (const auto& [number, count] : numbers) {
    if (count < 2) continue;
    (number == std::floor(number) ? whole_duplicate : non_whole_duplicate) = true;
  }
  EXPECT_TRUE(whole_duplicate);
  EXPECT_TRUE(non_whole_duplicate);

  RecordFile messages(kMessageDataFile, kMessageRecordSize, Share::kShared);
  RecordFile message_index(kMessageIndexFile, kMessageIndexRecordSize, Share::kShared);
  ASSERT_EQ(messages.Count(), 100);
  ASSERT_EQ(message_index.Count(), 100);
  std::set<int> message_deleted;
  std::set<char> message_exported;
  for (int n = 1; n <= 100; ++n) {
    MessageRecord message = ReadMessage(messages, n);
    MessageIndexRecord entry = ReadMessageIndex(message_index, n);
    EXPECT_EQ(entry.record_number, n);
    EXPECT_EQ(entry.deleted, message.deleted);
    EXPECT_EQ(entry.field_a, message.field_a);
    EXPECT_EQ(entry.field_b, message.field_b);
    EXPECT_EQ(GetText(message.version), "V30");
    // Reduced to deleted or not, so 1 and 2 count the same.
    message_deleted.insert(message.deleted != 0);
    message_exported.insert(message.export_flag);
  }
  EXPECT_EQ(message_deleted, (std::set<int>{0, 1}));
  EXPECT_TRUE(message_exported.count('Y'));
  EXPECT_TRUE(message_exported.count(' '));

  RecordFile prepaid(kPrepaidFile, kPrepaidEntrySize, Share::kShared);
  ASSERT_EQ(prepaid.Count(), 20);
  std::set<char> codes;
  int used_up = 0;
  for (int n = 1; n <= 20; ++n) {
    PrepaidEntry entry = ReadPrepaid(prepaid, n);
    codes.insert(entry.length_code);
    if (entry.count == 0) ++used_up;
    EXPECT_GE(entry.count, 0);
  }
  // The first four entries take W, M, Q and Y in turn, so with 20 entries all four codes show and
  // no other code can.
  EXPECT_EQ(codes, (std::set<char>{'W', 'M', 'Q', 'Y'}));
  // Every fourth entry has a count of 0.
  EXPECT_GT(used_up, 0);
}

// The same options twice must give identical bytes in every file. Changing only the seed must
// change the ad and message data.
TEST(SampleBoard, SameSeedSameBytes) {
  std::map<std::string, std::string> first, again, other;
  {
    TempDir dir;
    WriteSampleBoard(Options(300, 80, 10, 42));
    first = BoardBytes();
  }
  {
    TempDir dir;
    WriteSampleBoard(Options(300, 80, 10, 42));
    again = BoardBytes();
  }
  {
    TempDir dir;
    WriteSampleBoard(Options(300, 80, 10, 43));
    other = BoardBytes();
  }
  EXPECT_TRUE(first == again);
  EXPECT_NE(first["FLEAMART.DAT"], other["FLEAMART.DAT"]);
  EXPECT_NE(first["FMMSG.DAT"], other["FMMSG.DAT"]);
  // The data file holds exactly one record per ad.
  EXPECT_EQ(first["FLEAMART.DAT"].size(), 300u * kAdRecordSize);
}

TEST(SampleBoard, SmallAndEmptyBoards) {
  TempDir dir;
  // A board with no records still creates every file, with an empty data file.
  WriteSampleBoard(Options(0, 0, 0, 1));
  for (const char* name : kBoardFiles) EXPECT_TRUE(FileExists(name)) << name;
  EXPECT_EQ(FileLength("FLEAMART.DAT"), 0);
  SampleOptions three = Options(3, 1, 1, 1);
  // Needed because the first board's files are already present.
  three.overwrite = true;
  WriteSampleBoard(three);
  EXPECT_EQ(FileLength("FLEAMART.DAT"), 3 * kAdRecordSize);
  EXPECT_EQ(FileLength("FMMSG.INX"), kMessageIndexRecordSize);
}

TEST(SampleBoard, LeavesAnExistingBoardAlone) {
  TempDir dir;
  // The name is lower case; the test expects it to count as present all the same.
  WriteFileBytes("fleamart.dat", "real ads");
  EXPECT_THROW(WriteSampleBoard(Options(5, 5, 5, 1)), FatalError);
  EXPECT_EQ(ReadFileBytes("fleamart.dat"), "real ads");
  // Nothing is written, because the check runs before any writer.
  EXPECT_FALSE(FileExists("FLEAMART.CFG"));
}

TEST(SampleArguments, ReadsTheCommandLine) {
  FixedClock clock({1995, 6, 1, 12, 0, 0});
  SampleArguments result;
  std::string error;
  ASSERT_TRUE(ParseSampleArguments({"board"}, clock, result, error)) << error;
  EXPECT_EQ(result.directory, "board");
  EXPECT_EQ(result.options.ads, 200);
  EXPECT_EQ(result.options.today, MakeDate(1995, 6, 1));
  EXPECT_FALSE(result.options.overwrite);

  // Options may come both before and after the directory.
  ASSERT_TRUE(ParseSampleArguments({"--ads", "32767", "b", "--messages", "0", "--prepaid", "3",
                                    "--seed", "99", "--today", "3-9-1994", "--overwrite"},
                                   clock, result, error))
      << error;
  EXPECT_EQ(result.directory, "b");
  EXPECT_EQ(result.options.ads, 32767);
  EXPECT_EQ(result.options.messages, 0);
  EXPECT_EQ(result.options.prepaid, 3);
  EXPECT_EQ(result.options.seed, 99u);
  EXPECT_EQ(result.options.today, MakeDate(1994, 3, 9));
  EXPECT_TRUE(result.options.overwrite);

  // In turn: no directory, two directories, a count over the limit, a negative count, trailing
  // letters, a missing value, a seed that is not a number, an impossible date and an unknown
  // option.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"a", "b"},
      {"b", "--ads", "32768"},
      {"b", "--ads", "-1"},
      {"b", "--ads", "12x"},
      {"b", "--ads"},
      {"b", "--seed", "x"},
      {"b", "--today", "02-30-1994"},
      {"b", "--colour", "red"},
  };
  for (const auto& args : bad) {
    // A refusal must also set an error message.
    EXPECT_FALSE(ParseSampleArguments(args, clock, result, error))
        << (args.empty() ? "" : args.back());
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace fm

// What the ad import and the message import share, checked at the same
// depth for both kinds of record.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "common/files/files.h"
#include "common/testing/temp_dir.h"
#include "exchange/import_ads.h"
#include "exchange/import_messages.h"
#include "exchange/swap_test_boards.h"

namespace fm {
namespace {

// These are the ad facts and helpers the typed tests use: file names, extension, index entry size,
// the word used in log lines, and record helpers, so that one test body can cover both kinds.
struct Ads {
  using Record = AdRecord;
  static constexpr char kData[] = "FLEAMART.DAT";
  static constexpr char kIndex[] = "FLEAMART.INX";
  static constexpr char kExtension[] = ".AXP";
  static constexpr int kIndexSize = kAdIndexRecordSize;
  static constexpr char kWord[] = "Ads";

  static Record Stored(double number) { return TestAd(number); }
  static Record Incoming(double number) { return IncomingAd(number); }
  static double Number(const Record& ad) { return ad.ad_number; }
  static void Write(const std::string& file, const std::vector<Record>& ads) {
    WriteAds(file, ads);
  }
  static std::vector<Record> Read() { return ReadAds(kData); }
  // Entry i points at record i + 1, so the index matches the given records position by position.
  static void WriteIndexOf(const std::vector<Record>& ads) {
    std::vector<AdIndexRecord> entries;
    for (size_t i = 0; i < ads.size(); ++i)
      entries.push_back(MakeAdIndex(ads[i], static_cast<int16_t>(i + 1), 0));
    WriteAdIndexes(kIndex, entries);
  }
  // Returns the record number of each index entry, in index order.
  static std::vector<int> IndexedRecords() {
    std::vector<int> records;
    for (const AdIndexRecord& entry : ReadAdIndexes(kIndex)) records.push_back(entry.record_number);
    return records;
  }
  static void Import(Console& console, const Clock& clock, RunMode mode) {
    ImportAds(console, clock, mode);
  }
};

// The message counterpart of Ads, with the same members.
struct Messages {
  using Record = MessageRecord;
  static constexpr char kData[] = "FMMSG.DAT";
  static constexpr char kIndex[] = "FMMSG.INX";
  static constexpr char kExtension[] = ".MXP";
  static constexpr int kIndexSize = kMessageIndexRecordSize;
  static constexpr char kWord[] = "Messages";

  static Record Stored(double number) { return TestMessage(number); }
  static Record Incoming(double number) { return IncomingMessage(number); }
  static double Number(const Record& message) { return message.number; }
  static void Write(const std::string& file, const std::vector<Record>& messages) {
    WriteMessages(file, messages);
  }
  static std::vector<Record> Read() { return ReadMessages(kData); }
  static void WriteIndexOf(const std::vector<Record>& messages) {
    std::vector<MessageIndexRecord> entries;
    for (size_t i = 0; i < messages.size(); ++i)
      entries.push_back(MakeMessageIndex(messages[i], static_cast<int16_t>(i + 1), 0));
    WriteMessageIndexes(kIndex, entries);
  }
  static std::vector<int> IndexedRecords() {
    std::vector<int> records;
    for (const MessageIndexRecord& entry : ReadMessageIndexes(kIndex))
      records.push_back(entry.record_number);
    return records;
  }
  static void Import(Console& console, const Clock& clock, RunMode mode) {
    ImportMessages(console, clock, mode);
  }
};

template <typename Kind>
struct ImportKindTest : SwapBoardTest {
  using Record = typename Kind::Record;

  void Import(RunMode mode = RunMode::kImport) { Kind::Import(console, clock, mode); }
  static std::string File(const char* base) { return std::string(base) + Kind::kExtension; }
  // Builds the expected per-file log line. For Ads with ("IN", 5, 1, 4) it gives "07-14-1993
  // IMPORT File: IN.AXP   Ads In: 5   Dupes: 1   Ads Accepted: 4".
  static std::string TakenLine(const char* base, int in, int dupes, int accepted) {
    return "07-14-1993 IMPORT File: " + File(base) + "   " + Kind::kWord +
           " In: " + std::to_string(in) + "   Dupes: " + std::to_string(dupes) + "   " +
           Kind::kWord + " Accepted: " + std::to_string(accepted);
  }
  static std::vector<int> Numbers(const std::vector<Record>& records) {
    std::vector<int> numbers;
    // The test numbers are whole, so casting them to int keeps the comparisons short.
    for (const Record& record : records) numbers.push_back(static_cast<int>(Kind::Number(record)));
    return numbers;
  }
  static std::vector<std::string> ExchangeFiles() {
    return FindFiles(std::string("*") + Kind::kExtension);
  }
};

using Kinds = ::testing::Types<Ads, Messages>;
TYPED_TEST_SUITE(ImportKindTest, Kinds);

// Incoming 7, 8 and 100 are duplicates, and so is 5, because a deleted stored record still counts;
// only 9 is appended. Records 2 and 3 (7 and 8) get their entries because they came again, the
// deleted record 4 gets none, and new record 5 gets one, giving {1, 2, 3, 5}.
TYPED_TEST(ImportKindTest, RecordsLeftWithoutIndexEntriesGetThemWhenTheyComeAgain) {
  using Kind = TypeParam;
  // A run stopped after records 7 and 8 reached the data file, before their
  // entries reached the index; the exchange file is still here. A deleted
  // record never gets an entry.
  auto deleted = Kind::Stored(5);
  deleted.deleted = 1;
  Kind::Write(Kind::kData, {Kind::Stored(100), Kind::Incoming(7), Kind::Incoming(8), deleted});
  Kind::WriteIndexOf({Kind::Stored(100)});
  Kind::Write(this->File("IN"), {Kind::Incoming(7), Kind::Incoming(100), Kind::Incoming(5),
                                 Kind::Incoming(8), Kind::Incoming(9)});

  this->Import();

  EXPECT_EQ(this->Numbers(Kind::Read()), (std::vector<int>{100, 7, 8, 5, 9}));
  EXPECT_EQ(Kind::IndexedRecords(), (std::vector<int>{1, 2, 3, 5}));
}

// This flag lets only the first write fail.
bool write_failed = false;

// The first write fails, as on a full disk; later ones go through.
void FailFirstWrite(const char* step) {
  if (std::string(step) == "write" && !write_failed) {
    write_failed = true;
    throw FileError("write", "the data file", EIO);
  }
}

// The first data write fails. The index keeps its bytes, the data file still holds only its one
// record, and the exchange file stays for the next run.
TYPED_TEST(ImportKindTest, FailedDataWriteKeepsTheIndexFromGettingAhead) {
  using Kind = TypeParam;
  Kind::Write(Kind::kData, {Kind::Stored(100)});
  Kind::WriteIndexOf({Kind::Stored(100)});
  Kind::Write(this->File("IN"), {Kind::Incoming(1), Kind::Incoming(2)});
  const std::string index_before = ReadFileBytes(Kind::kIndex);

  write_failed = false;
  SetFileStepHook(FailFirstWrite);
  EXPECT_THROW(this->Import(), FileError);
  SetFileStepHook(nullptr);

  // No entry points at a record that never reached the data file.
  EXPECT_EQ(ReadFileBytes(Kind::kIndex), index_before);
  EXPECT_EQ(Kind::Read().size(), 1u);
  EXPECT_TRUE(FileExists(this->File("IN")));
}

int writes_until_failure = 0;

// Writes go through until the count runs out; the next one fails, as on a
// disk that fills up.
void FailALaterWrite(const char* step) {
  // A count of 1 lets the first write through and fails the second.
  if (std::string(step) == "write" && writes_until_failure-- == 0) {
    throw FileError("write", "the data file", ENOSPC);
  }
}

TYPED_TEST(ImportKindTest, StopAfterSomeRecordsReachedTheDiskIndexesThose) {
  using Kind = TypeParam;
  Kind::Write(Kind::kData, {Kind::Stored(100)});
  Kind::WriteIndexOf({Kind::Stored(100)});
  // More than one write-behind block: the first block goes to the data
  // file during the pass, the write of the rest fails.
  std::vector<typename Kind::Record> incoming;
  // 1500 ads numbered 1001 to 2500, none of which equals the stored 100.
  for (int n = 1001; n <= 2500; ++n) incoming.push_back(Kind::Incoming(n));
  Kind::Write(this->File("IN"), incoming);

  writes_until_failure = 1;
  SetFileStepHook(FailALaterWrite);
  EXPECT_THROW(this->Import(), FileError);
  SetFileStepHook(nullptr);

  const size_t reached = Kind::Read().size();
  ASSERT_GT(reached, 1u);
  // Some records, but not all 1501, reached the data file before the failure, and the index has
  // entries for exactly those records.
  ASSERT_LT(reached, 1501u);
  std::vector<int> every_record(reached);
  for (size_t r = 0; r < reached; ++r) every_record[r] = static_cast<int>(r + 1);
  EXPECT_EQ(Kind::IndexedRecords(), every_record);
  // Nothing is logged or deleted; the next run takes the rest.
  EXPECT_FALSE(FileExists("FMSWAP.LOG"));
  EXPECT_TRUE(FileExists(this->File("IN")));

  // The rerun counts the records that had already arrived as duplicates and appends the rest. The
  // data file then holds 1501 records, each with its entry, and the exchange file is deleted.
  this->Import();
  every_record.resize(1501);
  for (size_t r = 0; r < every_record.size(); ++r) every_record[r] = static_cast<int>(r + 1);
  EXPECT_EQ(Kind::Read().size(), 1501u);
  EXPECT_EQ(Kind::IndexedRecords(), every_record);
  EXPECT_EQ(this->ExchangeFiles(), std::vector<std::string>{});
}

TYPED_TEST(ImportKindTest, InvalidFilesAreLoggedAndDeleted) {
  using Kind = TypeParam;
  WriteFileBytes(this->File("A"), "");
  auto old_layout = Kind::Incoming(2);
  SetText(old_layout.version, "V20");
  Kind::Write(this->File("B"), {Kind::Incoming(1), old_layout, Kind::Incoming(3)});
  // A partial record alone is no record.
  WriteFileBytes(this->File("C"), std::string(100, 'x'));
  // A partial record at the end is ignored.
  Kind::Write(this->File("D"), {Kind::Incoming(4)});
  // Fifty stray bytes are added after D's one full record.
  WriteFileBytes(this->File("D"), ReadFileBytes(this->File("D")) + std::string(50, 'x'));

  this->Import();

  auto invalid = [this](const char* base) {
    return "07-14-1993>  Invalid Import File Encountered: " + this->File(base) +
           " ... File Bypassed!";
  };
  // Accepted is a running total. D shows 2 because B's first record was kept before B was
  // rejected, and D adds ad 4.
  EXPECT_EQ(LogLines(), (std::vector<std::string>{invalid("A"), invalid("B"), invalid("C"),
                                                  this->TakenLine("D", 1, 0, 2)}));
  // What came before the record without the version mark stays.
  EXPECT_EQ(this->Numbers(Kind::Read()), (std::vector<int>{1, 4}));
  EXPECT_EQ(this->ExchangeFiles(), std::vector<std::string>{});
}

TYPED_TEST(ImportKindTest, HubModesBlankTheExportFlag) {
  using Kind = TypeParam;
  struct Case {
    RunMode mode;
    char stored_flag;
  };
  for (const Case c : {Case{RunMode::kImport, 'y'}, Case{RunMode::kImpExp, 'y'},
                       Case{RunMode::kHubImport, ' '}, Case{RunMode::kHubImpExp, ' '}}) {
    // Each mode starts from an empty database; the IN file from the previous round was deleted by
    // its import.
    DeleteFile(Kind::kData);
    auto incoming = Kind::Incoming(1);
    incoming.export_flag = 'y';
    Kind::Write(this->File("IN"), {incoming});
    this->Import(c.mode);
    const auto stored = Kind::Read();
    ASSERT_EQ(stored.size(), 1u);
    // The plain modes store the export flag as received ('y'), while both hub modes store it
    // blank.
    EXPECT_EQ(stored[0].export_flag, c.stored_flag);
  }
}

TYPED_TEST(ImportKindTest, FullDatabaseKeepsTheFileForALaterRun) {
  using Kind = TypeParam;
  // The index is at the record limit, so no record can be appended.
  WriteFileBytes(Kind::kIndex, std::string(size_t{kMaxRecords} * Kind::kIndexSize, '\0'));
  Kind::Write(Kind::kData, {Kind::Stored(100)});
  Kind::Write(this->File("A"), {Kind::Incoming(100), Kind::Incoming(1), Kind::Incoming(2)});
  Kind::Write(this->File("B"), {Kind::Incoming(100)});

  this->Import();

  // A is kept while B is taken. B's "Dupes: 2" shows that A's duplicate (100) entered the running
  // total even though A was kept.
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"07-14-1993>  " + std::string(Kind::kIndex) +
                                                      " Full at 32767 Records: " + this->File("A") +
                                                      " ... File Kept for a Later Run!",
                                                  this->TakenLine("B", 1, 2, 0)}));
  // Only the kept file remains, and the data file still holds just its stored record.
  EXPECT_EQ(this->ExchangeFiles(), std::vector<std::string>{this->File("A")});
  EXPECT_EQ(Kind::Read().size(), 1u);
}

TYPED_TEST(ImportKindTest, ExchangeFileHeldElsewhereIsPassedOver) {
  using Kind = TypeParam;
  Kind::Write(this->File("A"), {Kind::Incoming(1)});
  Kind::Write(this->File("B"), {Kind::Incoming(2)});
  Kind::Write(this->File("C"), {Kind::Incoming(3)});
  SetLockWaitSeconds(0.1);
  // B is held plain by another RecordFile with a 0.1 second wait, so its open fails quickly.
  RecordFile held(this->File("B"), 1, Share::kPlain);
  this->Import();
  held.Close();
  SetLockWaitSeconds(30);

  // B waits for the next run; A and C were taken.
  EXPECT_EQ(LogLines(), (std::vector<std::string>{
                            this->TakenLine("A", 1, 0, 1),
                            "07-14-1993>  Import File Cannot be Read: " + this->File("B") +
                                " (file in use by another program) ... File Left in Place!",
                            this->TakenLine("C", 1, 0, 2)}));
  EXPECT_EQ(this->ExchangeFiles(), std::vector<std::string>{this->File("B")});
  EXPECT_EQ(this->Numbers(Kind::Read()), (std::vector<int>{1, 3}));
  // Only A's and C's records arrive, becoming records 1 and 2, and both get entries; C shows 2
  // accepted as the running total.
  EXPECT_EQ(Kind::IndexedRecords(), (std::vector<int>{1, 2}));
}

TYPED_TEST(ImportKindTest, DatabaseHeldElsewhereStopsWithNothingChanged) {
  using Kind = TypeParam;
  Kind::Write(this->File("A"), {Kind::Incoming(1)});
  SetLockWaitSeconds(0.1);
  RecordFile held(Kind::kData, 1, Share::kShared);
  // The data file is held shared, so the import stops with FileInUse. The exchange file stays, the
  // data file stays empty and no log file is written.
  EXPECT_THROW(this->Import(), FileInUse);
  held.Close();
  SetLockWaitSeconds(30);
  EXPECT_TRUE(FileExists(this->File("A")));
  EXPECT_EQ(FileLength(Kind::kData), 0);
  EXPECT_FALSE(FileExists("FMSWAP.LOG"));
}

}  // namespace
}  // namespace fm

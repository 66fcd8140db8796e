#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/files/files.h"
#include "common/testing/temp_dir.h"

namespace fm {
namespace {

std::vector<uint8_t> Filled(int size, uint8_t value) {
  return std::vector<uint8_t>(static_cast<size_t>(size), value);
}

TEST(RecordFileTest, MissingFileIsCreatedEmpty) {
  TempDir dir;
  RecordFile file("prepaid", 28, Share::kShared);
  EXPECT_EQ(file.Count(), 0);
  EXPECT_EQ(file.name(), "PREPAID");
  file.Close();
  EXPECT_EQ(FileLength("PREPAID"), 0);
}

TEST(RecordFileTest, ReadOnlyOpenCreatesNothingAndWritesNothing) {
  TempDir dir;
  EXPECT_THROW(RecordFile("fleamart.dat", 4, Share::kShared, RecordFile::Start::kReadOnly),
               FileError);
  EXPECT_FALSE(FileExists("FLEAMART.DAT"));

  WriteFileBytes("FLEAMART.DAT", "abcdefgh");
  RecordFile file("fleamart.dat", 4, Share::kShared, RecordFile::Start::kReadOnly);
  std::vector<uint8_t> record(4);
  file.Read(2, record);
  EXPECT_EQ(std::string(record.begin(), record.end()), "efgh");
  file.Write(1, Filled(4, 'x'));
  EXPECT_THROW(file.Close(), FileError);
  EXPECT_EQ(ReadFileBytes("FLEAMART.DAT"), "abcdefgh");
}

TEST(RecordFileTest, IncompleteTailIsIgnoredAndOverwrittenByAppend) {
  TempDir dir;
  const int size = 2585;
  WriteFileBytes("FLEAMART.DAT", std::string(size * 3, 'a') + std::string(100, 't'));
  RecordFile file("fleamart.dat", size, Share::kShared);
  EXPECT_EQ(file.Count(), 3);
  std::vector<uint8_t> record = Filled(size, 0);
  EXPECT_THROW(file.Read(4, record), FileError);
  file.Write(file.Count() + 1, Filled(size, 'b'));
  EXPECT_EQ(file.Count(), 4);
  file.Close();
  EXPECT_EQ(ReadFileBytes("FLEAMART.DAT"), std::string(size * 3, 'a') + std::string(size, 'b'));
}

// A scan's block holds whole records only: a cut record at the end is no
// record, and what this file still buffers is read too.
TEST(RecordFileTest, ReadRecordsFillsBlocksWithWholeRecords) {
  TempDir dir;
  WriteFileBytes("DATA", "aaaabbbbccccdd");
  RecordFile file("DATA", 4, Share::kShared);
  file.Write(2, Filled(4, 'x'));  // still in the write-behind buffer
  std::vector<uint8_t> block(8);
  ASSERT_EQ(file.ReadRecords(1, block), 2);
  EXPECT_EQ(std::string(block.begin(), block.end()), "aaaaxxxx");
  ASSERT_EQ(file.ReadRecords(3, block), 1);
  EXPECT_EQ(std::string(block.begin(), block.begin() + 4), "cccc");
  EXPECT_EQ(file.ReadRecords(4, block), 0);
  std::vector<uint8_t> cut(6);
  EXPECT_THROW(file.ReadRecords(1, cut), std::invalid_argument);
}

TEST(RecordFileTest, StartEmptyTruncates) {
  TempDir dir;
  WriteFileBytes("FLEAMART.NEW", std::string(31 * 5, 'x'));
  RecordFile file("FLEAMART.NEW", 31, Share::kShared, RecordFile::Start::kEmpty);
  EXPECT_EQ(file.Count(), 0);
  file.Write(1, Filled(31, 'y'));
  file.Close();
  EXPECT_EQ(ReadFileBytes("FLEAMART.NEW"), std::string(31, 'y'));
}

TEST(RecordFileTest, DiscardDropsWhatIsStillBuffered) {
  TempDir dir;
  RecordFile file("FLEAMART.INX", 31, Share::kShared);
  file.Write(1, Filled(31, 'a'));
  file.Flush();
  file.Write(2, Filled(31, 'b'));
  file.Discard();
  file.Close();  // nothing left to write
  EXPECT_EQ(ReadFileBytes("FLEAMART.INX"), std::string(31, 'a'));
}

TEST(RecordFileTest, WritesOnlyUpToOnePastTheEnd) {
  TempDir dir;
  RecordFile file("X", 4, Share::kShared);
  EXPECT_THROW(file.Write(2, Filled(4, 1)), FileError);
  EXPECT_THROW(file.Write(0, Filled(4, 1)), FileError);
  file.Write(1, Filled(4, 1));
  EXPECT_THROW(file.Write(3, Filled(4, 1)), FileError);
  file.Close();
  EXPECT_EQ(FileLength("X"), 4);
}

TEST(RecordFileTest, AppendBeyond32767IsRefused) {
  TempDir dir;
  const int size = 31;
  WriteFileBytes("FLEAMART.INX", "");
  ASSERT_EQ(truncate("FLEAMART.INX", int64_t{32766} * size), 0);
  RecordFile file("FLEAMART.INX", size, Share::kShared);
  EXPECT_EQ(file.Count(), 32766);
  file.Write(32767, Filled(size, 'z'));  // buffered
  EXPECT_EQ(file.Count(), 32767);
  try {
    file.Write(32768, Filled(size, 'q'));
    FAIL() << "appended record 32768";
  } catch (const RecordLimit& error) {
    EXPECT_EQ(error.name, "FLEAMART.INX");
  }
  file.Write(32767, Filled(size, 'w'));  // in place still works
  file.Close();
  EXPECT_EQ(FileLength("FLEAMART.INX"), int64_t{32767} * size);
  EXPECT_EQ(ReadFileBytes("FLEAMART.INX").substr(int64_t{32766} * size), std::string(size, 'w'));
}

TEST(RecordFileTest, FileBeyond32767RecordsIsReported) {
  TempDir dir;
  WriteFileBytes("FLEAMART.INX", "");
  ASSERT_EQ(truncate("FLEAMART.INX", int64_t{32768} * 31 + 5), 0);
  RecordFile file("FLEAMART.INX", 31, Share::kShared);
  EXPECT_THROW(file.Count(), RecordLimit);
}

TEST(RecordFileTest, WriteErrorsNameTheFileAndTheCause) {
  TempDir dir;
  const FileSizeLimit limit(5);  // stops the writes as a full disk would
  RecordFile file("fleamart.dat", 10, Share::kShared);
  file.Write(1, Filled(10, 0));
  try {
    file.Close();
    ADD_FAILURE() << "write beyond the limit succeeded";
  } catch (const FileError& error) {
    EXPECT_STREQ(error.what(), "write FLEAMART.DAT: File too large");
  }
  EXPECT_THROW(AppendToFile("FMSWAP.LOG", "a line longer than the limit\r\n"), FileError);
}

// Interleaved reads, in-place writes, appends, flushes and locks, checked
// against a plain copy of the file in memory and against a second reader.
TEST(RecordFileTest, BufferedAccessMatchesUnbufferedFile) {
  TempDir dir;
  const int size = 4000;  // 400 records cross the read and write buffers
  std::string model;
  for (int n = 0; n < 300; ++n) model += std::string(size, static_cast<char>('A' + n % 26));
  WriteFileBytes("DATA", model);

  RecordFile file("DATA", size, Share::kShared);
  std::mt19937 random(42);
  std::vector<uint8_t> record(size);
  int next = 1;  // scans run sequentially, with jumps now and then
  for (int step = 0; step < 10000; ++step) {
    const int count = static_cast<int>(model.size()) / size;
    ASSERT_EQ(file.Count(), count);
    if (random() % 50 == 0) next = 1 + static_cast<int>(random() % count);
    const int action = static_cast<int>(random() % 100);
    if (action < 45) {
      if (next > count) next = 1;
      file.Read(next, record);
      ASSERT_EQ(std::string(record.begin(), record.end()), model.substr((next - 1) * size, size))
          << "step " << step << " record " << next;
      ++next;
    } else if (action < 88) {
      // Write the record just read (read-modify-write) or the next one.
      const int n = std::min(std::max(1, next - static_cast<int>(random() % 2)), count + 1);
      if (n > 400) continue;
      std::fill(record.begin(), record.end(), static_cast<uint8_t>(random()));
      record[0] = static_cast<uint8_t>(step);
      record[size - 1] = static_cast<uint8_t>(step >> 8);
      file.Write(n, record);
      const std::string bytes(record.begin(), record.end());
      if (n == count + 1) {
        model += bytes;
      } else {
        model.replace((n - 1) * size, size, bytes);
      }
    } else if (action < 89) {
      file.Flush();
      ASSERT_EQ(ReadFileBytes("DATA"), model) << "step " << step;
    } else if (action < 95) {
      const int n = 1 + static_cast<int>(random() % count);
      file.Lock(n);
      file.Unlock(n);
    } else {
      next = 1 + static_cast<int>(random() % (count + 1));
    }
  }
  file.Close();
  EXPECT_EQ(ReadFileBytes("DATA"), model);
}

// A purge's copy: appends stream through several full write buffers, and
// reading the new file back sees them all.
TEST(RecordFileTest, StreamedAppendsReadBack) {
  TempDir dir;
  const int size = 2585;
  RecordFile file("FLEAMART.NEW", size, Share::kShared, RecordFile::Start::kEmpty);
  for (int n = 1; n <= 2000; ++n) file.Write(file.Count() + 1, Filled(size, n % 251));
  std::vector<uint8_t> record(size);
  for (int n = 1; n <= 2000; n += 7) {
    file.Read(n, record);
    ASSERT_EQ(record, Filled(size, n % 251)) << n;
  }
  file.Sync();
  EXPECT_EQ(FileLength("FLEAMART.NEW"), 2000 * size);
  const std::string bytes = ReadFileBytes("FLEAMART.NEW");
  for (int n = 1; n <= 2000; ++n) {
    ASSERT_EQ(bytes.substr((n - 1) * size, size), std::string(size, static_cast<char>(n % 251)));
  }
}

// Another program's change to a record is seen after a lock, even when
// the record had been read ahead before.
TEST(RecordFileTest, LockRefreshesReadAhead) {
  TempDir dir;
  WriteFileBytes("DATA", std::string(30, 'a'));
  RecordFile mine("DATA", 10, Share::kShared);
  RecordFile other("DATA", 10, Share::kShared);
  std::vector<uint8_t> record(10);
  mine.Read(1, record);
  mine.Read(2, record);  // sequential: reads ahead through record 3
  other.Write(3, Filled(10, 'b'));
  other.Flush();
  mine.Lock(3);
  mine.Read(3, record);
  mine.Unlock(3);
  EXPECT_EQ(record, Filled(10, 'b'));

  // Records the other program appends are readable without reopening.
  other.Write(4, Filled(10, 'c'));
  other.Close();
  EXPECT_EQ(mine.Count(), 4);
  mine.Read(4, record);
  EXPECT_EQ(record, Filled(10, 'c'));
}

// A field write changes just its bytes in the file, after what was
// buffered before it, keeps what another program wrote to the rest of the
// record, and reads back from the read-ahead.
TEST(RecordFileTest, WriteFieldChangesOnlyItsBytes) {
  TempDir dir;
  WriteFileBytes("DATA", std::string(30, 'a'));
  RecordFile mine("DATA", 10, Share::kShared);
  RecordFile other("DATA", 10, Share::kShared);
  std::vector<uint8_t> record(10);
  mine.Read(1, record);
  mine.Read(2, record);            // reads ahead through record 3
  mine.Write(1, Filled(10, 'm'));  // buffered
  other.Write(2, Filled(10, 'o'));
  other.Close();
  const std::string field = "XY";
  mine.WriteField(2, 8, std::span(reinterpret_cast<const uint8_t*>(field.data()), 2));
  EXPECT_EQ(ReadFileBytes("DATA"), std::string(10, 'm') + "ooooooooXY" + std::string(10, 'a'));
  mine.WriteField(3, 0, std::span(reinterpret_cast<const uint8_t*>(field.data()), 1));
  mine.Read(3, record);
  EXPECT_EQ(std::string(record.begin(), record.end()), "X" + std::string(9, 'a'));

  const std::vector<uint8_t> two(2, 'z');
  EXPECT_THROW(mine.WriteField(4, 0, two), FileError);              // no record 4
  EXPECT_THROW(mine.WriteField(1, 9, two), std::invalid_argument);  // past the record
  mine.Close();
  EXPECT_EQ(ReadFileBytes("DATA"), std::string(10, 'm') + "ooooooooXY" + "X" + std::string(9, 'a'));
}

TEST(RecordFileTest, MoveKeepsTheOpenFile) {
  TempDir dir;
  RecordFile first("A", 2, Share::kPlain);
  first.Write(1, Filled(2, 7));
  RecordFile second = std::move(first);
  second.Write(2, Filled(2, 8));
  first = RecordFile("B", 2, Share::kPlain);
  first.Close();
  second.Close();
  EXPECT_EQ(ReadFileBytes("A"), "\7\7\10\10");
}

// A work file belongs to one run: a leftover of a killed run is emptied, a
// second run's open waits and then reports "in use" with the copy
// untouched, and a run that waited while the holder put its copy in place
// starts a fresh file rather than emptying the one that took the place. A
// copy that takes no place does not outlive its run.
TEST(RecordFileTest, WorkFileBelongsToOneRun) {
  using Start = RecordFile::Start;
  TempDir dir;
  WriteFileBytes("FLEAMART.NEW", "left by a killed run");
  SetLockWaitSeconds(0.2);
  RecordFile work("fleamart.new", 4, Share::kShared, Start::kWork);
  EXPECT_EQ(work.Count(), 0);
  work.Write(1, Filled(4, 'a'));
  work.Flush();
  EXPECT_THROW(RecordFile("FLEAMART.NEW", 4, Share::kShared, Start::kWork), FileInUse);
  EXPECT_EQ(ReadFileBytes("FLEAMART.NEW"), "aaaa");

  SetLockWaitSeconds(5);
  std::thread second_run([] {
    RecordFile next("FLEAMART.NEW", 4, Share::kShared, Start::kWork);
    next.Write(1, Filled(4, 'b'));
  });  // its copy takes no place: removed when it ends
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // it is waiting
  work.TakePlaceOf("FLEAMART.DAT");
  second_run.join();
  SetLockWaitSeconds(30);
  EXPECT_EQ(ReadFileBytes("FLEAMART.DAT"), "aaaa");
  EXPECT_FALSE(EntryExists("FLEAMART.NEW"));
}

// A scan gives every record once, in order, and says where each read
// began: 1000-byte records come 131 to a read, so 300 take three reads.
TEST(RecordFileTest, ScanGivesEachRecordAndItsReads) {
  TempDir dir;
  constexpr int kSize = 1000;
  RecordFile file("FMMSG.DAT", kSize, Share::kShared);
  for (int n = 1; n <= 300; ++n) file.Write(n, Filled(kSize, static_cast<uint8_t>(n)));

  RecordScan scan(file, 300);
  std::vector<int> read_starts;
  int seen = 0;
  for (std::span<const uint8_t> record = scan.Next(); !record.empty(); record = scan.Next()) {
    ++seen;
    ASSERT_EQ(record.size(), static_cast<size_t>(kSize));
    EXPECT_EQ(record[0], static_cast<uint8_t>(seen));
    if (std::span<const uint8_t> read = scan.NewRead(); !read.empty()) {
      read_starts.push_back(seen);
      EXPECT_EQ(read.data(), record.data());
      EXPECT_EQ(read.size(), static_cast<size_t>(kSize) * std::min(131, 301 - seen));
      EXPECT_EQ(read.back(), static_cast<uint8_t>(seen - 1 + read.size() / kSize));
    }
  }
  EXPECT_EQ(seen, 300);
  EXPECT_EQ(read_starts, (std::vector<int>{1, 132, 263}));
}

}  // namespace
}  // namespace fm

/*
 * Runs both export-flag resets from one table of cases, each under a fresh AdminRun. The tests
 * check the data file's bytes after the reset, the label row with its running count, and the
 * two-second pause. One case keeps a second shared open of the file while the reset runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "admin/functions.h"
#include "admin/review_test_board.h"
#include "common/files/files.h"
#include "common/records/message_record.h"
#include "common/testing/screen_text.h"

namespace fm {
namespace {

// One reset under test: its data file, record size, export-flag offset within a record, and the
// screen row and label it writes.
struct ResetCase {
  const char* name;
  const char* file;
  int record_size;
  int export_offset;
  int row;
  const char* label;
  std::function<void(AdminState&)> reset;
};

const ResetCase kCases[] = {
    {"ads", kAdDataFile, kAdRecordSize, 2486, 19, "Resetting Ads Record:", ResetAdExportFlags},
    {"messages", kMessageDataFile, kMessageRecordSize, 1240, 20,
     "Resetting Msg Record:", ResetMessageExportFlags},
};

// Records of varied bytes, so that any byte the reset should not touch
// but does is seen.
std::string VariedRecord(int size, int seed) {
  std::string bytes(static_cast<size_t>(size), '\0');
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + seed * 17) % 251);
  return bytes;
}

TEST(ResetExportFlags, LiveRecordsGetABlankFlagAndNothingElseChanges) {
  for (const ResetCase& c : kCases) {
    SCOPED_TRACE(c.name);
    AdminRun run;
    // (deleted flag, export flag) = (0, Y), (1, Y), (0, blank), (-1, Y)
    const struct {
      int16_t deleted;
      char flag;
    } records[] = {{0, 'Y'}, {1, 'Y'}, {0, ' '}, {-1, 'Y'}};
    // Only record 1 is live with a 'Y' flag. Record 3 is live but already blank, and records 2 and
    // 4 have nonzero deleted words (1 and -1), so only record 1's flag byte should change.
    std::string file;
    for (int i = 0; i < 4; ++i) {
      std::string record = VariedRecord(c.record_size, i);
      // The deleted word is stored low byte first.
      record[0] = static_cast<char>(records[i].deleted & 0xff);
      record[1] = static_cast<char>((records[i].deleted >> 8) & 0xff);
      record[c.export_offset] = records[i].flag;
      file += record;
    }
    // The four extra bytes are not counted as a record, so the count shown is 4, and they must
    // come back unchanged.
    WriteFileBytes(c.file, file + "tail");  // an incomplete last record

    c.reset(run.state);

    std::string expected = file + "tail";
    expected[c.export_offset] = ' ';
    EXPECT_EQ(ReadFileBytes(c.file), expected);
    const Screen& screen = run.screen();
    EXPECT_EQ(RowText(screen, c.row), std::string(14, ' ') + c.label + " 4");
    EXPECT_TRUE(HasColors(screen, c.row, 15, 21, 13, 0));
    EXPECT_TRUE(HasColors(screen, c.row, 36, 3, 15, 0));
    EXPECT_EQ(run.terminal.waited_seconds, 2);
  }
}

// With no data file, the file's length stays 0 and the loop never runs, so no number follows the
// label.
TEST(ResetExportFlags, EmptyFileShowsOnlyTheLabel) {
  for (const ResetCase& c : kCases) {
    SCOPED_TRACE(c.name);
    AdminRun run;
    c.reset(run.state);
    EXPECT_EQ(FileLength(c.file), 0);
    EXPECT_EQ(RowText(run.screen(), c.row), std::string(14, ' ') + c.label);
    EXPECT_EQ(run.terminal.waited_seconds, 2);
  }
}

TEST(ResetExportFlags, RunsBesideTheDoorsSharedOpen) {
  for (const ResetCase& c : kCases) {
    SCOPED_TRACE(c.name);
    AdminRun run;
    std::string record = VariedRecord(c.record_size, 1);
    record[0] = record[1] = 0;
    record[c.export_offset] = 'Y';
    WriteFileBytes(c.file, record);
    // Holds the door's own shared open; the reset must still lock and write the record.
    RecordFile door(c.file, c.record_size, Share::kShared);
    c.reset(run.state);
    door.Close();
    EXPECT_EQ(ReadFileBytes(c.file)[c.export_offset], ' ');
  }
}

}  // namespace
}  // namespace fm

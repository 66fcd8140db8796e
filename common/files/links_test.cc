// Links and odd files at the names the programs open: a file created or
// truncated is never reached through a link, a work file's link is
// removed, writes in place and appends follow only the running user's own
// link, and a FIFO is refused at once instead of hanging the program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "common/files/files.h"
#include "common/testing/temp_dir.h"

namespace fm {
namespace {

// A user id other than the running one: the test hands a link to it with lchown, which only root
// can do.
constexpr uid_t kOtherUser = 65534;
// Seen from inside "board", this names a file beside that directory, so a link pointing here leads
// out of the board's directory.
constexpr char kOutside[] = "../outside";            // a file beyond the board
// The text is 16 bytes, so a record file of size 4 counts four records and appends at record 5,
// right after the text, as the kFollowed case expects.
constexpr char kOutsideText[] = "beyond the board";  // whole records of 4

enum class Planted { kOwnLink, kOtherLink, kFifo };

// Plants `what` at `name`; false when this user cannot make it.
bool Plant(Planted what, const std::string& name) {
  if (what == Planted::kFifo) return ::mkfifo(name.c_str(), 0666) == 0;
  // Both kinds of link point at kOutside; they differ only in their owner.
  if (::symlink(kOutside, name.c_str()) != 0) return false;
  if (what == Planted::kOwnLink) return true;
  // lchown changes the link itself, not its target. Without root, Plant returns false and the case
  // is skipped.
  return ::geteuid() == 0 && ::lchown(name.c_str(), kOtherUser, kOtherUser) == 0;
}

bool IsLink(const std::string& name) {
  struct stat info;
  // lstat looks at the link itself, so a dangling link counts as a link too.
  return ::lstat(name.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

void WriteRecord(RecordFile::Start start, const std::string& name) {
  RecordFile file(name, 4, Share::kShared, start);
  file.Write(file.Count() + 1, std::vector<uint8_t>{'r', 'e', 'c', 'd'});
  // Close matters for kWork: a work file still open when destroyed is removed, and the checks read
  // the file afterwards.
  file.Close();
}

enum class Outcome {
  kRefused,       // FileError naming the file, nothing written anywhere
  kFollowed,      // written into the link's target
  kReplacedLink,  // the link removed, a plain file written in its place
};

TEST(LinksTest, EachOpenTreatsLinksAndFifosByItsOwnRule) {
  using Start = RecordFile::Start;
  const std::string record = "recd";
  struct Case {
    const char* what;
    std::function<void(const std::string&)> open;
    Planted planted;
    Outcome outcome;
    std::string written;  // what the target or the new file then holds
  } cases[] = {
      {"work file", [](auto& n) { WriteRecord(Start::kWork, n); }, Planted::kOtherLink,
       Outcome::kReplacedLink, record},
      {"work file", [](auto& n) { WriteRecord(Start::kWork, n); }, Planted::kOwnLink,
       Outcome::kReplacedLink, record},
      {"work file", [](auto& n) { WriteRecord(Start::kWork, n); }, Planted::kFifo,
       Outcome::kRefused, ""},
      {"started empty", [](auto& n) { WriteRecord(Start::kEmpty, n); }, Planted::kOtherLink,
       Outcome::kRefused, ""},
      {"started empty", [](auto& n) { WriteRecord(Start::kEmpty, n); }, Planted::kOwnLink,
       Outcome::kRefused, ""},
      {"started empty", [](auto& n) { WriteRecord(Start::kEmpty, n); }, Planted::kFifo,
       Outcome::kRefused, ""},
      {"kept", [](auto& n) { WriteRecord(Start::kKeep, n); }, Planted::kOtherLink,
       Outcome::kRefused, ""},
      {"kept", [](auto& n) { WriteRecord(Start::kKeep, n); }, Planted::kOwnLink, Outcome::kFollowed,
       std::string(kOutsideText) + record},
      {"kept", [](auto& n) { WriteRecord(Start::kKeep, n); }, Planted::kFifo, Outcome::kRefused,
       ""},
      {"appended", [](auto& n) { AppendToFile(n, "line\r\n"); }, Planted::kOtherLink,
       Outcome::kRefused, ""},
      {"appended", [](auto& n) { AppendToFile(n, "line\r\n"); }, Planted::kOwnLink,
       Outcome::kFollowed, std::string(kOutsideText) + "line\r\n"},
      {"appended", [](auto& n) { AppendToFile(n, "line\r\n"); }, Planted::kFifo, Outcome::kRefused,
       ""},
      {"read", [](auto& n) { EXPECT_EQ(ReadWholeFile(n), kOutsideText); }, Planted::kOtherLink,
       Outcome::kFollowed, kOutsideText},
      {"read", [](auto& n) { ReadWholeFile(n); }, Planted::kFifo, Outcome::kRefused, ""},
  };
  // Each case gets a fresh TempDir holding "board" and the outside file, so no case sees what an
  // earlier one planted or wrote.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ", planted " +
                 (c.planted == Planted::kFifo      ? "FIFO"
                  : c.planted == Planted::kOwnLink ? "own link"
                                                   : "other user's link"));
    TempDir outer;
    std::filesystem::create_directory("board");
    ASSERT_EQ(::chdir("board"), 0);
    WriteFileBytes(kOutside, kOutsideText);
    const std::string name = "FLEAMART.NEW";
    if (!Plant(c.planted, name)) {
      // Step back out of "board" before GTEST_SKIP leaves the test, as each case does at its end.
      ASSERT_EQ(::chdir(".."), 0);
      GTEST_SKIP() << "cannot make a link owned by another user";
    }
    switch (c.outcome) {
      case Outcome::kRefused:
        try {
          c.open(name);
          ADD_FAILURE() << "opened";
        } catch (const FileError& error) {
          // The error must name the file and give its reason: "not a regular file" for a FIFO,
          // "symbolic link" for a link.
          EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
          EXPECT_NE(std::string(error.what())
                        .find(c.planted == Planted::kFifo ? "not a regular file" : "symbolic link"),
                    std::string::npos)
              << error.what();
        }
        // A refusal writes nothing through the link and leaves the planted link in place.
        EXPECT_EQ(ReadFileBytes(kOutside), kOutsideText);
        if (c.planted != Planted::kFifo) {
          EXPECT_TRUE(IsLink(name));
        }
        break;
      case Outcome::kFollowed:
        c.open(name);
        // The write lands in kOutside after its 16 bytes, so the file then holds the text followed
        // by "recd" or the appended line.
        EXPECT_EQ(ReadFileBytes(kOutside), c.written);
        EXPECT_TRUE(IsLink(name));
        break;
      case Outcome::kReplacedLink:
        c.open(name);
        // A work file's link is removed whoever owns it, its target stays as it was, and a plain
        // file takes the name.
        EXPECT_EQ(ReadFileBytes(kOutside), kOutsideText);
        EXPECT_FALSE(IsLink(name));
        EXPECT_EQ(ReadFileBytes(name), c.written);
        break;
    }
    ASSERT_EQ(::chdir(".."), 0);
  }
}

TEST(LinksTest, MissingFilesAreStillCreated) {
  TempDir dir;
  // With nothing at these names, kKeep, kWork and an append each simply create their file.
  WriteRecord(RecordFile::Start::kKeep, "PREPAID");
  WriteRecord(RecordFile::Start::kWork, "PPNEW");
  AppendToFile("FMSWAP.LOG", "x\r\n");
  EXPECT_EQ(ReadFileBytes("PREPAID"), "recd");
  EXPECT_EQ(ReadFileBytes("PPNEW"), "recd");
  EXPECT_EQ(ReadFileBytes("FMSWAP.LOG"), "x\r\n");
}

TEST(LinksTest, FilesStartedEmptyAreNeverCreatedThroughALink) {
  TempDir dir;
  // The link dangles: kEmpty must refuse it, while kWork removes it and makes the file in its
  // place, so "../planted" never comes into being.
  ASSERT_EQ(::symlink("../planted", "FLEAMART.DAT"), 0);
  EXPECT_THROW(WriteRecord(RecordFile::Start::kEmpty, "FLEAMART.DAT"), FileError);
  WriteRecord(RecordFile::Start::kWork, "FLEAMART.DAT");
  EXPECT_FALSE(std::filesystem::exists("../planted"));
  EXPECT_EQ(ReadFileBytes("FLEAMART.DAT"), "recd");
}

}  // namespace
}  // namespace fm

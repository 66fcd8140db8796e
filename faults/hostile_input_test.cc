// Input made by someone else, given to the built programs: links planted
// at the names they write, FIFOs at the names they read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/calendar/calendar.h"
#include "common/files/files.h"
#include "common/testing/temp_dir.h"
#include "faults/boards.h"
#include "faults/fault_board.h"
#include "faults/run_program.h"

namespace fm {
namespace {

constexpr uid_t kOtherUser = 65534;
// Beside the board, where a link may point: it must never change unless
// it is the running user's own link to a file we append to or update.
constexpr char kOutside[] = "../outside";
constexpr char kOutsideText[] = "a file of someone else's, not the board's\n";
// Where a link to a missing file points: it must never come to exist.
constexpr char kNowhere[] = "../nowhere";

bool IsLink(const std::string& name) {
  struct stat info;
  return ::lstat(name.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// A link at `name` to `target`, owned by another user or by us; false when
// it cannot be made so.
bool PlantLink(const std::string& name, const std::string& target, bool other_user) {
  if (::symlink(target.c_str(), name.c_str()) != 0) return false;
  return !other_user || (::geteuid() == 0 && ::lchown(name.c_str(), kOtherUser, kOtherUser) == 0);
}

// Every name the export may choose for its copies (suffixes 1 to A8).
std::vector<std::string> ExportCopyNames(const std::string& extension) {
  std::vector<std::string> names;
  for (int n = 1; n <= 168; ++n) names.push_back("FLEAMA" + HexText(n) + extension);
  return names;
}

enum class Rule {
  kWorkFile,  // the link is removed and the run goes on
  kNewFile,   // a link to a missing file: the name counts as taken
  kWritten,   // updated in place or appended: only our own link is followed
};

TEST(HostileInputTest, LinksAtEveryNameTheProgramsWrite) {
  struct Case {
    const char* what;
    std::vector<std::string> names;  // where links are planted
    Rule rule;
    std::function<void()> setup;
    const char* program;
    const char* tail;
    const char* input;
    std::vector<const char*> made;  // patterns of the plain files the run leaves
  } cases[] = {
      {"purge work files",
       {"FLEAMART.NEW", "FLEAMART.NWX", "FMMSG.NEW", "FMMSG.NWX", "PPNEW"},
       Rule::kWorkFile,
       [] {
         WriteDefaultConfig();
         WriteCategories();
         WritePurgeBoard();
       },
       "fmadmin",
       "FLEAMART.CFG /EVENT",
       "",
       {"FLEAMART.*", "FMMSG.*", "PREPAID"}},
      {"re-index work files",
       {"FLEAMART.NWX", "FMMSG.NWX"},
       Rule::kWorkFile,
       [] {
         WriteDefaultConfig();
         WriteCategories();
         WriteReindexBoard();
       },
       "fmadmin",
       "FLEAMART.CFG",
       "8\n9\n",
       {"FLEAMART.INX", "FMMSG.INX"}},
      {"export copies",
       ExportCopyNames(".AX$"),
       Rule::kWorkFile,
       WriteExportBoard,
       "fmswap",
       "EXPORT FLEAMART.CFG",
       "",
       {"FLEAMA*.AXP"}},
      {"export message copies",
       ExportCopyNames(".MX$"),
       Rule::kWorkFile,
       WriteExportBoard,
       "fmswap",
       "EXPORT FLEAMART.CFG",
       "",
       {"FLEAMA*.MXP"}},
      // Every name taken by a link: no exchange file at all, and no file
      // where the links point.
      {"exchange files",
       ExportCopyNames(".AXP"),
       Rule::kNewFile,
       WriteExportBoard,
       "fmswap",
       "EXPORT FLEAMART.CFG",
       "",
       {}},
      {"conversion work files",
       {"FLEAMART.NEW", "FLEAMART.NWX"},
       Rule::kWorkFile,
       [] {
         WriteCategories();
         WriteFileBytes("FLEAMART.DAT", OldAdsFile(1, 30));
       },
       "fmupgrd",
       "",
       "C\n",
       {"FLEAMART.DAT", "FLEAMART.INX"}},
      {"exchange log",
       {"FMSWAP.LOG"},
       Rule::kWritten,
       WriteExportBoard,
       "fmswap",
       "EXPORT FLEAMART.CFG",
       "",
       {}},
      {"ad database",
       {"FLEAMART.DAT"},
       Rule::kWritten,
       WriteExportBoard,
       "fmswap",
       "EXPORT FLEAMART.CFG",
       "",
       {}},
      {"converted exchange file",
       {"EAST.AXP"},
       Rule::kWritten,
       [] { WriteFileBytes("EAST.EXP", OldAdsFile(1, 20)); },
       "fmupgrd",
       "/EXPOFF",
       "",
       {}},
  };
  for (const Case& c : cases) {
    for (const bool other_user : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (other_user ? ", another user's links" : ", own links"));
      TempDir outer;
      ASSERT_EQ(::mkdir("board", 0755), 0);
      ASSERT_EQ(::chdir("board"), 0);
      c.setup();
      // The database the export marks is kept beside the board by its own
      // link; a stranger's link there must not be written through.
      std::string outside_text = kOutsideText;
      if (c.names[0] == "FLEAMART.DAT") {
        outside_text = ReadFileBytes("FLEAMART.DAT");
        DeleteFile("FLEAMART.DAT");
      }
      WriteFileBytes(kOutside, outside_text);
      bool planted = true;
      for (const std::string& name : c.names)
        planted =
            planted && PlantLink(name, c.rule == Rule::kNewFile ? kNowhere : kOutside, other_user);
      if (!planted) {
        ASSERT_EQ(::chdir(".."), 0);
        GTEST_SKIP() << "cannot make a link owned by another user";
      }

      const Outcome run = RunProgram(c.program, c.tail, c.input);
      if (c.rule == Rule::kWritten && !other_user) {
        // The sysop's own link keeps working.
        EXPECT_EQ(run.status, 0) << run.report;
        EXPECT_TRUE(ReadFileBytes(kOutside) != outside_text);
        EXPECT_TRUE(IsLink(c.names[0]));
      } else {
        EXPECT_TRUE(ReadFileBytes(kOutside) == outside_text) << "written through a link";
      }
      EXPECT_FALSE(std::filesystem::exists(kNowhere));
      if (c.rule == Rule::kWritten && other_user) {
        EXPECT_EQ(run.status, 1) << run.report;
        EXPECT_TRUE(Has(run.report, c.names[0] + ": the name is a symbolic link of another user"))
            << run.report;
      } else if (c.rule == Rule::kNewFile) {
        EXPECT_EQ(run.status, 1) << run.report;
        EXPECT_TRUE(Has(run.report, "No Free Exchange File Name")) << run.report;
        for (const std::string& name : c.names) EXPECT_TRUE(IsLink(name)) << name;
      } else if (c.rule != Rule::kWritten) {
        EXPECT_EQ(run.status, 0) << run.report;
      }
      for (const char* pattern : c.made) {
        const std::vector<std::string> made = FindFiles(pattern);
        EXPECT_FALSE(made.empty()) << pattern;
        for (const std::string& name : made) EXPECT_FALSE(IsLink(name)) << name;
      }
      ASSERT_EQ(::chdir(".."), 0);
    }
  }
}

TEST(HostileInputTest, FifosAreRefusedWithoutWaiting) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    const char* program;
    const char* tail;
  } cases[] = {
      {"FMSWAP.LOG", WriteExportBoard, "fmswap", "EXPORT FLEAMART.CFG"},
      {"FLEAMART.CAT",
       [] {
         WriteDefaultConfig();
         WritePurgeBoard();
       },
       "fmadmin", "FLEAMART.CFG /EVENT"},
      {"FLEAMART.DAT",
       [] {
         WriteDefaultConfig();
         WriteCategories();
         WritePurgeBoard();
       },
       "fmadmin", "FLEAMART.CFG /EVENT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.setup();
    DeleteFile(c.name);
    ASSERT_EQ(::mkfifo(c.name, 0666), 0);
    const Outcome run = RunProgram(c.program, c.tail, "");
    EXPECT_EQ(run.status, 1) << run.report;
    EXPECT_TRUE(Has(run.report, std::string(c.name) + ": not a regular file")) << run.report;
  }
}

}  // namespace
}  // namespace fm

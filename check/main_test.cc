// The fmcheck program itself, run as cron runs it: no terminal, no input.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/config/category.h"
#include "common/config/config.h"
#include "common/files/files.h"
#include "common/records/ad_record.h"
#include "common/testing/built_programs.h"
#include "common/testing/temp_dir.h"

namespace fm {
namespace {

struct Result {
  int status;
  std::string out, err;
};

Result RunFmcheck(const std::string& arguments) {
  const std::string command =
      BuiltProgram("fmcheck") + " " + arguments + " </dev/null >../OUT 2>../ERR";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFileBytes("../OUT"),
          ReadFileBytes("../ERR")};
}

TEST(FmcheckProgramTest, QuietAndExitStatuses) {
  TempDir top;
  std::filesystem::create_directory("BOARD");
  std::filesystem::current_path("BOARD");
  WriteFileBytes("NORTH.CFG", ConfigFileText(DefaultConfig()));
  WriteFileBytes(kCategoryFile, "1,\"For Sale\",30,\"A\",1.5,\"B\",\"F\"\r\n");

  // A sound board: nothing at all with --quiet, the summary without.
  Result run = RunFmcheck("--quiet north.cfg");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  run = RunFmcheck("NORTH.CFG");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "fmcheck: 2 files checked, 0 records read, 0 findings\n");

  // Findings: only they with --quiet, and status 1.
  WriteFileBytes(kAdDataFile, std::string(kAdRecordSize + 1, ' '));
  WriteFileBytes("FMMSG.NWX", "");
  run = RunFmcheck("NORTH.CFG --quiet");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "FLEAMART.DAT: the ads are in the layout of the previous release; run FMUPGRD\n"
            "FMMSG.NWX: work copy of a purge, re-index or conversion that stopped; delete it by "
            "hand; the file it was to replace is whole\n");
  EXPECT_EQ(run.err, "");

  // Not checked: no configuration file (FLEAMART.CFG when none is named),
  // or a wrong command line; nothing is created either way.
  run = RunFmcheck("--quiet");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "FLEAMART.CFG: missing; run fmcheck in the board's directory, or name its "
            "configuration file\n");
  run = RunFmcheck("NORTH.CFG --verbose");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "fmcheck: unknown option --verbose (see fmcheck --help)\n");
  EXPECT_FALSE(FileExists("FLEAMART.CFG"));
  EXPECT_FALSE(FileExists("FLEAMART.INX"));

  run = RunFmcheck("NORTH.CFG --Version");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "fmcheck 3.0\n");
  run = RunFmcheck("--quiet --HELP");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.out.starts_with("usage: fmcheck [FLEAMART.CFG] [--quiet]\n")) << run.out;
}

}  // namespace
}  // namespace fm

// The fmviewer program run headless on a machine without a printer.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "common/console/headless_terminal.h"
#include "common/testing/built_programs.h"
#include "common/testing/temp_dir.h"
#include "reader/test_support.h"

namespace fm {
namespace {

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Neither a printer device nor an `lp` to hand the job to: P tells the
// caller so and the reading goes on with the next ad.
TEST(FmviewerProgramTest, PrintingWithNoPrinterGoesOnToTheNextAd) {
  struct stat device;
  if (stat("/dev/lp0", &device) == 0) GTEST_SKIP() << "/dev/lp0 exists: P would print there";
  TempDir dir;
  WriteFileBytes("ADS", PacketText({TestAd("first"), TestAd("second"), TestAd("third")}));
  WriteFileBytes("IN", "P\nP\nN\n");
  // An empty directory as the whole search path: no lp anywhere.
  const std::string command =
      "env PATH=" + dir.path() + "/NOWHERE " + BuiltProgram("fmviewer") + " <IN >OUT 2>ERR";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadFileBytes("ERR"), "");

  const std::string out = ReadFileBytes("OUT");
  const std::string notice = "Not printed: print with lp: No such file or directory";
  // Screens: first, second (notice), third (notice), the end.
  EXPECT_EQ(Count(out, kScreenSeparator + "\n"), 4) << out;
  EXPECT_EQ(Count(out, notice), 2) << out;
  const size_t second = out.find("Item        : second");
  const size_t third = out.find("Item        : third");
  ASSERT_NE(second, std::string::npos) << out;
  ASSERT_NE(third, std::string::npos) << out;
  EXPECT_GT(out.find(notice, second), second);
  EXPECT_LT(out.find(notice, second), third);
  EXPECT_EQ(ReadFileBytes("IN"), "P\nP\nN\n");
}

}  // namespace
}  // namespace fm

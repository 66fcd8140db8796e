/*
 * Runs SystemPrinter against a file named as the device and against tee or sh as the spooler,
 * checking the bytes delivered and the text of each failure.
 */
#include "common/printer/printer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/errors.h"
#include "common/testing/temp_dir.h"

namespace fm {
namespace {

const std::string kJob = "Item        : bike\r\n\x0C\r\n";

std::string FailureOf(SystemPrinter& printer) {
  try {
    printer.Print(kJob);
  } catch (const FatalError& error) {
    return error.what();
  }
  return "no failure";
}

TEST(SystemPrinterTest, WritesToTheDeviceWhenItExists) {
  TempDir dir;
  // An empty file makes the device exist, and O_APPEND makes the two jobs follow each other.
  WriteFileBytes("LP0", "");
  // false exits with 1, so any use of the spooler would throw.
  SystemPrinter printer("LP0", {"false"});  // the spooler must not be used
  printer.Print(kJob);
  printer.Print(kJob);
  EXPECT_EQ(ReadFileBytes("LP0"), kJob + kJob);
}

TEST(SystemPrinterTest, GivesTheSameBytesToTheSpoolerWithoutDevice) {
  TempDir dir;
  // tee copies its standard input into JOB; its copy to standard output goes to /dev/null.
  SystemPrinter printer("LP0", {"tee", "JOB"});
  printer.Print(kJob);
  EXPECT_EQ(ReadFileBytes("JOB"), kJob);
  EXPECT_FALSE(std::filesystem::exists("LP0"));
}

TEST(SystemPrinterTest, ArgumentsReachTheSpoolerUnchanged) {
  TempDir dir;
  // A shell would split or expand this name; the spooler is started directly.
  SystemPrinter printer("LP0", {"tee", "JOB $(touch X); Y"});
  printer.Print(kJob);
  EXPECT_EQ(ReadFileBytes("JOB $(touch X); Y"), kJob);
  EXPECT_FALSE(std::filesystem::exists("X"));
}

// One case per kind of failure: an open error, a spawn error, a nonzero exit with the first stderr
// line, and death by SIGTERM.
TEST(SystemPrinterTest, ReportsTheFailingOperation) {
  TempDir dir;
  std::filesystem::create_directory("LPDIR");
  struct Case {
    std::string device;
    std::vector<std::string> spooler;
    std::string report;
  } cases[] = {
      {"LPDIR", {"tee", "JOB"}, "print to LPDIR: Is a directory"},
      {"LP0", {"fm-no-such-spooler"}, "print with fm-no-such-spooler: No such file or directory"},
      {"LP0",
       {"sh", "-c", "echo 'lp: no default destination' >&2; exit 1"},
       "print with sh: exit status 1 (lp: no default destination)"},
      {"LP0", {"sh", "-c", "kill -TERM $$"}, "print with sh: stopped by signal 15"},
  };
  for (const Case& c : cases) {
    SystemPrinter printer(c.device, c.spooler);
    EXPECT_EQ(FailureOf(printer), c.report) << c.device;
  }
}

}  // namespace
}  // namespace fm

#include "check/findings.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace fm {
namespace {

// Past the lines a file shows, a finding is counted and its text never
// built, while another file's lines still show.
TEST(FindingsTest, PastTheShownLinesOnlyCounts) {
  Findings findings;
  int texts_built = 0;
  for (int record = 1; record <= kLinesPerFile + 5; ++record) {
    findings.AddEach(
        "FMMSG.DAT", record,
        [&] {
          ++texts_built;
          return std::string("deleted flag 2");
        },
        "run FMADMIN choice 2 (purge)");
  }
  findings.AddEach(
      "FMMSG.INX", [] { return std::string("no entry for message 7"); }, "run FMADMIN choice 8");

  EXPECT_EQ(texts_built, kLinesPerFile);
  EXPECT_EQ(findings.count(), kLinesPerFile + 6);
  std::ostringstream out;
  findings.Print(out);
  const std::string text = out.str();
  EXPECT_NE(text.find("FMMSG.DAT:20: deleted flag 2; run FMADMIN choice 2 (purge)\n"
                      "FMMSG.DAT: 5 more findings like those above; fix them and run fmcheck "
                      "again\n"
                      "FMMSG.INX: no entry for message 7; run FMADMIN choice 8\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("FMMSG.DAT:21:"), std::string::npos);
}

}  // namespace
}  // namespace fm

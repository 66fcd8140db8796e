// The generator's exchange files, taken by a real import.
#include "tools/sample_exchange.h"

#include <gtest/gtest.h>

#include "common/files/files.h"
#include "common/testing/temp_dir.h"
#include "exchange/swap_test_boards.h"

namespace fm {
namespace {

TEST(SampleExchangeTest, ImportTakesTheGoodFilesAndRefusesTheBadOnes) {
  TempDir dir;
  SampleOptions options;
  options.ads = 100;
  options.messages = 50;
  WriteSampleBoard(options);
  WriteSampleExchange(options);
  const int ads_before = static_cast<int>(ReadAds("FLEAMART.DAT").size());
  const int messages_before = static_cast<int>(ReadMessages("FMMSG.DAT").size());

  SwapSession session;
  session.Run("HUBIMPORT FLEAMART.CFG");

  // 5 new ads in each good file, one of them sent by both, one sent twice
  // by the same board, two the board holds: 10 new ads, and the first ad
  // of the old-layout file, taken before its bad second record. The old
  // message file is refused at its first record.
  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{
                "07-14-1993>  Invalid Import File Encountered: CHANNE5.AXP ... File Bypassed!",
                "07-14-1993 IMPORT File: LAKESI7F.AXP   Ads In: 8   Dupes: 2   Ads Accepted: 6",
                "07-14-1993>  Invalid Import File Encountered: MIDNIG12.AXP ... File Bypassed!",
                "07-14-1993 IMPORT File: THESWA3A.AXP   Ads In: 6   Dupes: 4   Ads Accepted: 11",
                "07-14-1993 IMPORT File: LAKESI7F.MXP   Messages In: 8   Dupes: 2   Messages "
                "Accepted: 6",
                "07-14-1993>  Invalid Import File Encountered: MIDNIG12.MXP ... File Bypassed!",
                "07-14-1993 IMPORT File: THESWA3A.MXP   Messages In: 6   Dupes: 4   Messages "
                "Accepted: 10"}));
  EXPECT_EQ(static_cast<int>(ReadAds("FLEAMART.DAT").size()), ads_before + 11);
  EXPECT_EQ(static_cast<int>(ReadMessages("FMMSG.DAT").size()), messages_before + 10);
  EXPECT_EQ(FindFiles("*.AXP"), std::vector<std::string>{});
  EXPECT_EQ(FindFiles("*.MXP"), std::vector<std::string>{});
  EXPECT_EQ(ReadFileBytes("FMEXPORT.CAT"), "17\r\n 18\r\n");
}

}  // namespace
}  // namespace fm

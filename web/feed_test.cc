// The feed of a small board, built by a whole run.
#include "web/feed.h"

#include <gtest/gtest.h>

#include <regex>

#include "web/site.h"
#include "web/test_board.h"

namespace fm {
namespace {

// A fixed clock at 15 March 1994, 02:45, so "today" and expiry are the same on every run.
const LocalTime kNow{1994, 3, 15, 2, 45, 0};

// Returns the first capture group of every match, in document order.
std::vector<std::string> All(const std::string& text, const std::string& pattern) {
  std::vector<std::string> found;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
       ++it)
    found.push_back((*it)[1]);
  return found;
}

// Runs a whole BuildSite in the current directory, which each test makes a TempDir, and returns
// the feed it wrote.
std::string BuildFeed(const std::string& base_url = "") {
  SiteOptions options;
  options.out = "site";
  options.base_url = base_url;
  BuildSite(options, FixedClock(kNow));
  return ReadFileBytes("site/feed.xml");
}

TEST(FeedTest, IdsComeFromAdNumbersNewestFirstOncePerAd) {
  TempDir dir;
  AdRecord expired = WebAd(700, 1, "03-14-1994", "Expired");
  SetText(expired.expiration, "03-14-1994");
  AdRecord deleted = WebAd(800, 1, "03-14-1994", "Deleted");
  deleted.deleted = 1;
  // Left out of the feed: the ad that expired the day before the run, the deleted one, and the one
  // whose category 9 is not in the file. Of the two records numbered 101001, only the newer "Copy
  // of the oldest" stays.
  WriteWebBoard({
      WebAd(101001, 1, "03-01-1994", "Oldest"),
      WebAd(202002.5, 2, "03-12-1994", "Half number"),
      expired,
      WebAd(303003, 3, "03-12-1994", "Later record, same day"),
      deleted,
      WebAd(101001, 2, "03-13-1994", "Copy of the oldest"),  // a duplicate
      WebAd(404004, 1, "no date", "Undated"),
      WebAd(505005, 9, "03-14-1994", "Category outside the file"),
      WebAd(-7, 1, "3-14-1994", "Negative number"),
  });
  const std::string feed = BuildFeed();
  // Newest first: -7 (the unpadded "3-14-1994" is read), then 101001 (03-13), then the two dated
  // 03-12 with the later record first, and the undated ad last.
  EXPECT_EQ(All(feed, "<id>(urn:fleamart:ad:[^<]*)</id>"),
            (std::vector<std::string>{"urn:fleamart:ad:-7", "urn:fleamart:ad:101001",
                                      "urn:fleamart:ad:303003", "urn:fleamart:ad:202002.5",
                                      "urn:fleamart:ad:404004"}));
  // Index 2 because index 0 is the feed's own title and index 1 is ad -7.
  EXPECT_EQ(All(feed, "<title>([^<]*)</title>")[2], "Copy of the oldest &#8211; $10");
  // The first <updated> belongs to the feed itself: the newest date, 03-14, not the run's day.
  EXPECT_EQ(All(feed, "<updated>([^<]*)</updated>")[0], "1994-03-14T00:00:00Z");

  // The same ads in another order and place in the file keep their ids.
  WriteWebBoard({WebAd(303003, 2, "03-12-1994", "Later record, same day"),
                 WebAd(202002.5, 1, "03-12-1994", "Half number")});
  // With the record order and categories swapped, the ids stay the same. 202002.5 is now the later
  // record of the same day, so it comes first.
  EXPECT_EQ(All(BuildFeed(), "<id>(urn:fleamart:ad:[^<]*)</id>"),
            (std::vector<std::string>{"urn:fleamart:ad:202002.5", "urn:fleamart:ad:303003"}));
}

TEST(FeedTest, HoldsTheHundredNewest) {
  TempDir dir;
  std::vector<AdRecord> ads;
  // i % 65 sets the day back, so every day from 0 to 64 back has two ads: records i and i + 65.
  for (int i = 0; i < 130; ++i) {
    const Date posted = AddDays(MakeDate(1994, 3, 15), -(i % 65));
    ads.push_back(WebAd(1000 + i, 1 + i % 3, PaddedDate(posted), "Ad " + std::to_string(i)));
  }
  WriteWebBoard(ads);
  const std::vector<std::string> ids = All(BuildFeed(), "<id>urn:fleamart:ad:([^<]*)</id>");
  // The cap keeps 100 of the 130 ads, which covers days 0 to 49 back.
  ASSERT_EQ(ids.size(), 100u);
  // Days 0 to 49 back, two ads a day, the later record first.
  for (size_t k = 0; k < ids.size(); ++k) {
    const int day = static_cast<int>(k / 2);
    // For day d the ads are 1000+d and 1000+d+65. The later record is listed first, so k=0 gives
    // 1065 and k=1 gives 1000.
    const int number = 1000 + day + (k % 2 == 0 ? 65 : 0);
    EXPECT_EQ(ids[k], std::to_string(number)) << k;
  }
}

TEST(FeedTest, LinksAreAbsoluteOnlyWithABaseUrl) {
  TempDir dir;
  WriteWebBoard({WebAd(1, 2, "03-01-1994", "One"), WebAd(2, 3, "03-02-1994", "Two")});
  // Without a base URL the hrefs are the index and then each entry, newest first. There is no self
  // link.
  const std::vector<std::string> relative = All(BuildFeed(), "href=\"([^\"]*)\"");
  EXPECT_EQ(relative, (std::vector<std::string>{"index.html", "category-3.html#ad-2",
                                                "category-2.html#ad-1"}));
  const std::string feed = BuildFeed("https://bbs.example.org/swap/");
  // With a base URL every href carries its prefix, the index link included.
  for (const std::string& href : All(feed, "href=\"([^\"]*)\""))
    EXPECT_TRUE(href.starts_with("https://bbs.example.org/swap/")) << href;
  EXPECT_NE(feed.find("<id>https://bbs.example.org/swap/feed.xml</id>"), std::string::npos);
  EXPECT_NE(feed.find("rel=\"self\""), std::string::npos);
}

}  // namespace
}  // namespace fm

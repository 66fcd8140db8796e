// The pages of a small board, built by a whole run.
#include "web/pages.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "web/site.h"
#include "web/test_board.h"

namespace fm {
namespace {

using namespace std::string_literals;

// A fixed clock, so the date shown on the pages is 03-15-1994.
const LocalTime kNow{1994, 3, 15, 2, 45, 0};

// Runs a whole BuildSite into "site". An empty title leaves the default in place.
SiteSummary Build(const std::string& title = "") {
  SiteOptions options;
  options.out = "site";
  options.title = title;
  return BuildSite(options, FixedClock(kNow));
}

// Counts occurrences by stepping one byte past each find, so overlapping matches count too.
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(PagesTest, AnAdCannotBringMarkupOfItsOwn) {
  TempDir dir;
  AdRecord hostile = WebAd(666, 1, "03-10-1994", "<script>alert(1)</script>");
  SetText(hostile.item_cost, "</a><a href=\"http://evil.example/\">$1");
  SetText(hostile.caller_name, "Fish &amp; 'Chips'");
  SetText(hostile.contact_info, "\x1b[2Jcall\0me"s);
  SetText(hostile.lines[0], "<img src=x onerror=alert(1)> \xc9\xcd\xbb Caf\x82");
  SetText(hostile.lines[1], "<style>body{display:none}</style>");
  SetText(hostile.origin, "<b>Evil BBS</b>");
  WriteWebBoard({hostile}, 1);
  // Replaces the category file with one category whose name holds markup and a path.
  WriteFileBytes("FLEAMART.CAT", "1,\"<i>../../etc/passwd</i>\",30,N,0,N,V\r\n");
  // The site title also holds markup and quotes.
  Build("<Tom's> \"Swap\"");

  const std::string page = ReadFileBytes("site/category-1.html");
  // None of the injected markup survives as markup on the category page.
  for (const char* markup :
       {"<script", "</a><a", "<img", "<style", "<b>", "<i>", "\x1b", "href=\"http"})
    EXPECT_EQ(page.find(markup), std::string::npos) << markup;
  // Each text appears escaped instead. The control bytes in the contact come out as blanks, and
  // the DOS box-drawing and accented bytes become UTF-8.
  for (const char* text : {
           "<h2>&lt;script&gt;alert(1)&lt;/script&gt;</h2>",
           "<dd>&lt;/a&gt;&lt;a href=&quot;http://evil.</dd>",  // cut to 25
           "<dd>Fish &amp;amp; &#39;Chips&#39;</dd>",
           "<dd> [2Jcall me</dd>",
           "&lt;img src=x onerror=alert(1)&gt; ╔═╗ Café\n",
           "<dd>&lt;b&gt;Evil BBS&lt;/b&gt;</dd>",
           "<h1>&lt;i&gt;../../etc/passwd&lt;/i&gt;</h1>",
           "<title>&lt;i&gt;../../etc/passwd&lt;/i&gt; &middot; &lt;Tom&#39;s&gt; "
           "&quot;Swap&quot;</title>",
       })
    EXPECT_NE(page.find(text), std::string::npos) << text;
  // Exactly the markup of the page itself: one link back, one to the feed
  // in the head and one in the foot.
  EXPECT_EQ(Count(page, "<a "), 2u);
  // Four hrefs: the style sheet and the feed in the head, the link back to the index, and the feed
  // link in the footer.
  EXPECT_EQ(Count(page, "href=\""), 4u);        // style sheet and feed in the head
  // The category name's path makes no file of its own.
  EXPECT_EQ(ListDirectory("site").size(), 4u);  // style.css, index, feed, category-1
}

TEST(PagesTest, CategoryPagesHoldTheirAdsNewestFirst) {
  TempDir dir;
  AdRecord foreign = WebAd(2, 2, "03-14-1994", "From afar");
  SetText(foreign.origin, "Lakeside Exchange");
  AdRecord home = WebAd(3, 2, "03-13-1994", "From here");
  SetText(home.origin, "TEST bbs");  // the board's own name, other case
  SetText(home.lines[0], "");
  SetText(home.lines[1], "  second line, indented   ");
  SetText(home.lines[4], "fifth");
  SetText(home.lines[5], "\x01\x02");  // control bytes only: blank
  SetText(home.expiration, "3-9-1995");
  AdRecord waiting = WebAd(4, 2, "03-15-1994", "Waits for the sysop");
  waiting.visible = 'N';
  // The ad that waits for the sysop (visible 'N') is left out of everything. That leaves three
  // ads: one in category 1 and two in category 2.
  WriteWebBoard({WebAd(1, 1, "03-01-1994", "Elsewhere"), home, foreign, waiting});
  const SiteSummary summary = Build();
  EXPECT_EQ(summary.ads, 3);
  EXPECT_EQ(summary.categories, 3);
  // Style sheet, index, feed, and one page for each of the three categories.
  EXPECT_EQ(summary.files, 6);
  EXPECT_EQ(SummaryLine(summary, "www"), "3 ads shown in 3 categories, 6 files written to www");

  const std::string page = ReadFileBytes("site/category-2.html");
  const size_t afar = page.find("<h2>From afar</h2>");
  const size_t here = page.find("<h2>From here</h2>");
  ASSERT_NE(afar, std::string::npos);
  ASSERT_NE(here, std::string::npos);
  // "From afar" (03-14) comes before "From here" (03-13) although its record is later in the file.
  EXPECT_LT(afar, here);
  EXPECT_EQ(page.find("Waits for the sysop"), std::string::npos);
  EXPECT_EQ(page.find("Elsewhere"), std::string::npos);
  // The origin equal to the board's own name, in other case, shows no row.
  EXPECT_EQ(Count(page, "<dt>Ad Origin</dt>"), 1u);
  EXPECT_NE(page.find("<dd>Lakeside Exchange</dd>"), std::string::npos);
  // The empty first line is kept after the <pre> newline, trailing spaces are gone, and the blank
  // lines after "fifth" are dropped.
  EXPECT_NE(page.find("<pre>\n\n  second line, indented\n\n\nfifth\n</pre>"), std::string::npos)
      << page;
  // The unpadded "3-9-1995" is shown as "03-09-1995".
  EXPECT_NE(page.find("<dt>Expires</dt><dd>03-09-1995</dd>"), std::string::npos);
  EXPECT_NE(page.find("<p class=\"board\">2 ads, newest first</p>"), std::string::npos);
  EXPECT_NE(ReadFileBytes("site/category-3.html").find("No ads in this category today."),
            std::string::npos);

  const std::string index = ReadFileBytes("site/index.html");
  for (const char* text : {
           "<h1>Test BBS Swapmarket Ads</h1>",
           "Test BBS &middot; ads current on 03-15-1994",
           "<li><a href=\"category-1.html\">Things 1</a> <span class=\"count\">(1 ad)</span></li>",
           "<li><a href=\"category-2.html\">Things 2</a> <span class=\"count\">(2 ads)</span></li>",
           "<li><a href=\"category-3.html\">Things 3</a> <span class=\"count\">(0 ads)</span></li>",
           "<li><a href=\"category-2.html#ad-2\">From afar</a>",
       })
    EXPECT_NE(index.find(text), std::string::npos) << text;
  // The newest list goes ad 2 (03-14), then ad 3 (03-13), then ad 1 (03-01).
  EXPECT_LT(index.find("#ad-2\">"), index.find("#ad-3\">"));
  EXPECT_LT(index.find("#ad-3\">"), index.find("#ad-1\">"));
}

// Articles are made as the file is read while their memory lasts, the
// others when their page is written: the site is the same either way. Two
// records of one ad share its number; the anchor goes to the newer one.
TEST(PagesTest, ArticlesAreTheSameMadeAheadOrReadAgain) {
  TempDir dir;
  AdRecord copy = WebAd(7, 1, "03-12-1994", "Copy");
  SetText(copy.origin, "Lakeside Exchange");
  SetText(copy.lines[2], "<b>third</b> line");
  WriteWebBoard({WebAd(7, 1, "03-10-1994", "Original"), WebAd(8, 2, "03-11-1994", "Other"), copy,
                 WebAd(9, 1, "03-14-1994", "Newest")},
                2);
  std::vector<std::map<std::string, std::string>> sites;
  // With 16 MiB every article is made ahead. With 1 byte, full() is false until the first article
  // is taken and true after. With 0 it is full from the start.
  for (const int64_t memory : {int64_t{16} << 20, int64_t{1}, int64_t{0}}) {
    SiteOptions options;
    options.out = "site";
    options.article_memory = memory;  // all, the first only, none
    BuildSite(options, FixedClock(kNow));
    sites.push_back(SiteFiles("site"));
  }
  // The site is byte for byte the same whichever way its articles were made.
  EXPECT_EQ(sites[1], sites[0]);
  EXPECT_EQ(sites[2], sites[0]);
  const std::string page = sites[0]["category-1.html"];
  // Two records share number 7, but only one article carries its id.
  EXPECT_EQ(Count(page, " id=\"ad-7\""), 1u);
  EXPECT_NE(page.find("<article id=\"ad-9\">\n<h2>Newest</h2>"), std::string::npos) << page;
  // The newer "Copy" (03-12) carries the anchor and comes before the older "Original" (03-10),
  // which has none.
  EXPECT_LT(page.find("<article id=\"ad-7\">\n<h2>Copy</h2>"),
            page.find("<article>\n<h2>Original</h2>"));
}

TEST(PagesTest, NothingIsLoadedFromElsewhere) {
  TempDir dir;
  WriteWebBoard({WebAd(1, 1, "03-01-1994", "One")}, 1);
  Build();
  for (const char* name : {"index.html", "category-1.html", "style.css"}) {
    const std::string text = ReadFileBytes(std::string("site/") + name);
    // No scripts, absolute or scheme-relative links, CSS imports or url() references on any page
    // or in the style sheet.
    for (const char* outside : {"<script", "http:", "https:", "//", "@import", "url("}) {
      // The only "//" allowed is none at all.
      EXPECT_EQ(text.find(outside), std::string::npos) << name << ": " << outside;
    }
  }
}

}  // namespace
}  // namespace fm

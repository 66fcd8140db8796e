// The site's HTML pages and style sheet.
#ifndef FM_WEB_PAGES_H_
#define FM_WEB_PAGES_H_

#include <string>
#include <string_view>
#include <vector>

#include "common/files/files.h"
#include "web/ad_view.h"

namespace fm {

// What every page carries, as web text.
struct SiteText {
  std::string title;  // --title, or the default
  std::string board;  // the BBS name of the configuration file
  std::string date;   // the day of the run, "mm-dd-yyyy"
};

struct CategoryLink {
  int number = 0;
  std::string name;  // web text
  int ads = 0;
};

void WriteStyleSheet(OutputFile& out);

// A category page: the head, then one WriteAdArticle per ad, then the end.
void BeginCategoryPage(OutputFile& out, const SiteText& site, const CategoryLink& category);
// An ad's article: the opening tag, which carries the anchor `ad-NUMBER`
// when the page gives the ad one, then a body made from the ad alone, so
// it can be made before the page is. Appended to `out`.
void AppendAdArticleBody(std::string& out, const AdView& ad);
void WriteAdArticle(OutputFile& out, std::string_view number, bool anchor, std::string_view body);
void EndCategoryPage(OutputFile& out, const SiteText& site);

// index.html: the categories with their counts and the newest ads.
void WriteIndexPage(OutputFile& out, const SiteText& site,
                    const std::vector<CategoryLink>& categories, const std::vector<AdView>& newest);

}  // namespace fm

#endif  // FM_WEB_PAGES_H_

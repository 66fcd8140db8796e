// feed.xml: an Atom feed of the newest ads.
#ifndef FM_WEB_FEED_H_
#define FM_WEB_FEED_H_

#include <optional>
#include <string>
#include <vector>

#include "common/calendar/calendar.h"
#include "common/files/files.h"
#include "web/ad_view.h"
#include "web/pages.h"

namespace fm {

constexpr int kFeedEntries = 100;

struct FeedEntry {
  AdView ad;
  std::optional<Date> posted;
  std::string category;  // the category's name, web text
};

// The entry of an ad is "urn:fleamart:ad:" + its number, on every run and
// whatever its place in the file, so a feed reader shows each ad once.
std::string FeedEntryId(const AdView& ad);

// `entries` newest first, at most kFeedEntries, one per ad number.
// `base_url` ("" or ending in "/") makes the links absolute; without it
// they are relative to the feed. `today` dates a feed without entries.
void WriteFeed(OutputFile& out, const SiteText& site, const std::string& base_url,
               const std::vector<FeedEntry>& entries, Date today);

}  // namespace fm

#endif  // FM_WEB_FEED_H_

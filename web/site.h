// fmweb's run: the board of the current directory written as a site.
#ifndef FM_WEB_SITE_H_
#define FM_WEB_SITE_H_

#include <cstdint>
#include <string>

#include "common/calendar/calendar.h"

namespace fm {

struct SiteOptions {
  std::string config_file = "FLEAMART.CFG";
  std::string out;       // the site's directory
  std::string title;     // UTF-8; empty: the board's name and "Swapmarket Ads"
  std::string base_url;  // empty, or an http(s) URL ending in "/"
  // Memory for the ads' articles made while FLEAMART.DAT is read; the
  // pages read the ads beyond it from the file once more.
  int64_t article_memory = 16 * 1024 * 1024;
};

struct SiteSummary {
  int ads = 0;
  int categories = 0;
  int files = 0;
};

// Reads the configuration file, FLEAMART.CAT and FLEAMART.DAT (shared,
// never written) and puts the whole site in place of `options.out`.
// Throws FatalError (FileError, CategoryError) with the site unchanged.
SiteSummary BuildSite(const SiteOptions& options, const Clock& clock);

// The one line a run prints.
std::string SummaryLine(const SiteSummary& summary, const std::string& out);

}  // namespace fm

#endif  // FM_WEB_SITE_H_

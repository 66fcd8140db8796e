// The site's directory, replaced as a whole: the new site is written into
// a directory beside it and swapped in by renames, so a web server never
// serves half a site and a failed run leaves the previous one as it was.
// The previous site stays in that directory beside it, for the next run
// to write over.
#ifndef FM_WEB_SITE_DIRECTORY_H_
#define FM_WEB_SITE_DIRECTORY_H_

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "common/files/files.h"

namespace fm {

// index.html, feed.xml, style.css and category-N.html: the only names a
// site directory may hold.
bool IsSiteFileName(std::string_view name);

class SiteDirectory {
 public:
  // Refuses (FatalError) a `dir` that is the board's directory (the
  // current one) or holds it, that is no directory, or that holds anything
  // but site files, and (after the lock wait) one that another run is
  // writing; then makes the new directory beside it, or takes the one the
  // last run left there, holding the previous site, whose files are then
  // written over (anything else in it is removed).
  explicit SiteDirectory(const std::string& dir);
  // Without Commit the new directory goes and `dir` stays as it was.
  ~SiteDirectory();
  SiteDirectory(const SiteDirectory&) = delete;
  SiteDirectory& operator=(const SiteDirectory&) = delete;

  // Where the file `name` of the new site is written.
  std::string PathOf(std::string_view name) const;
  // The new site, of the files `written` (others in the new directory are
  // removed), takes the place of the old one, which stays beside it as the
  // next run's new directory.
  void Commit(const std::set<std::string>& written);

 private:
  std::string target_;  // DIR, absolute, links resolved
  std::string fresh_;   // the new site, beside DIR
  std::string spare_;   // the old site, when it cannot be exchanged at once
  // Two runs on one DIR would share the new directory beside it.
  std::optional<RunLock> one_run_;
  bool committed_ = false;
};

}  // namespace fm

#endif  // FM_WEB_SITE_DIRECTORY_H_

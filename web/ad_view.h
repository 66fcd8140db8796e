// One ad as the pages and the feed show it: every field already turned
// into web text.
#ifndef FM_WEB_AD_VIEW_H_
#define FM_WEB_AD_VIEW_H_

#include <string>
#include <string_view>
#include <vector>

#include "common/records/ad_record.h"

namespace fm {

struct AdView {
  std::string number;  // AdNumberText of the ad number
  int category = 0;
  std::string item, cost, posted, expires, caller, contact;
  std::string origin;              // empty unless the ad came from another board
  std::vector<std::string> lines;  // trailing blanks and blank lines dropped
};

// `board_name` is setting 2 of the configuration file: an ad whose origin
// names another board shows it.
AdView ViewOf(const AdRecord& ad, std::string_view board_name);
// The same into `view`, whose strings keep their memory: for many ads in
// turn without an allocation each.
void FillView(const AdRecord& ad, std::string_view board_name, AdView& view);

// The ad number as the feed's ids and the pages' anchors carry it: whole
// numbers without a point ("101001"), others in the shortest form that
// reads back as the same number ("101001.5").
std::string AdNumberText(double number);

// The page of category `number`: the name comes from the number only.
std::string CategoryPageName(int number);

}  // namespace fm

#endif  // FM_WEB_AD_VIEW_H_

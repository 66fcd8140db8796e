// The mark of a record in the current layout, in ads and messages alike.
#ifndef FM_COMMON_RECORDS_VERSION_MARK_H_
#define FM_COMMON_RECORDS_VERSION_MARK_H_

namespace fm {

constexpr char kVersionMark[] = "V30";

}  // namespace fm

#endif  // FM_COMMON_RECORDS_VERSION_MARK_H_

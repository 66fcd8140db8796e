// The expiration date an approved paid ad gets.
#ifndef FM_ADMIN_REVIEW_DATES_H_
#define FM_ADMIN_REVIEW_DATES_H_

#include <string>

#include "common/calendar/calendar.h"

namespace fm {

// W 7, M 30, Q 90, Y 365 days; any other code (small letters too) 30.
int DaysForLengthCode(char length_code);

// Today plus the days of the code, in the unpadded spelling ("7-22-1993 ").
std::string ApprovalExpiration(Date today, char length_code);

}  // namespace fm

#endif  // FM_ADMIN_REVIEW_DATES_H_

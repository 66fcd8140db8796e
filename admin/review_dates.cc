/*
 * Gives an approved ad its expiration: today plus the days of its length code, written without
 * padding.
 */
#include "admin/review_dates.h"

namespace fm {

int DaysForLengthCode(char length_code) {
  switch (length_code) {
    case 'W': return 7;
    case 'M': return 30;
    case 'Q': return 90;
    case 'Y': return 365;
    default: return 30;
  }
}

std::string ApprovalExpiration(Date today, char length_code) {
  return PlainDate(AddDays(today, DaysForLengthCode(length_code)));
}

}  // namespace fm

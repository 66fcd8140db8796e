// The conversion of an old FLEAMART.DAT (851-byte records) into the current
// ad database, with a new index.
#ifndef FM_UPGRADE_DATABASE_CONVERSION_H_
#define FM_UPGRADE_DATABASE_CONVERSION_H_

#include <cstdint>

#include "common/calendar/calendar.h"
#include "common/console/console.h"

namespace fm {

// Asks first; nothing is changed unless the answer is C. Every converted
// ad expires `days` days from today.
void RunDatabaseConversion(Console& console, const Clock& clock, int16_t days);

}  // namespace fm

#endif  // FM_UPGRADE_DATABASE_CONVERSION_H_

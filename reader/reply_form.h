// The full-screen reply form: entry with word wrap, the Save/Abort/Edit
// menu and the line editor.
#ifndef FM_READER_REPLY_FORM_H_
#define FM_READER_REPLY_FORM_H_

#include "common/calendar/calendar.h"
#include "common/console/console.h"
#include "reader/packet.h"

namespace fm {

// Returns once the reply is saved to the reply file or abandoned.
void RunReplyForm(Console& console, const AdBlock& ad, Generator& generator, const Clock& clock);

}  // namespace fm

#endif  // FM_READER_REPLY_FORM_H_

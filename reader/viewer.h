// FMVIEWER: start-up and the reading loop over the packet's ads.
#ifndef FM_READER_VIEWER_H_
#define FM_READER_VIEWER_H_

#include "common/calendar/calendar.h"
#include "common/console/console.h"
#include "common/printer/printer.h"

namespace fm {

void RunViewer(Console& console, const Clock& clock, Printer& printer);

}  // namespace fm

#endif  // FM_READER_VIEWER_H_

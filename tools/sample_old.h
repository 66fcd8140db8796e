// The sample board as the previous release (1.8/1.9) left it: an old
// FLEAMART.DAT of 851-byte records and old .EXP exchange files, for the
// conversion program's demo, tests and benchmark.
#ifndef FM_TOOLS_SAMPLE_OLD_H_
#define FM_TOOLS_SAMPLE_OLD_H_

#include "tools/fmsample.h"

namespace fm {

// Writes into the current directory, over the board's FLEAMART.DAT/INX:
// options.ads old ads (live and deleted) plus an incomplete last record,
// an index, FLEAMART.USR, and three .EXP files (a mix with an incomplete
// tail, one of deleted ads only, one with a lower-case name).
void WriteOldSample(const SampleOptions& options);

}  // namespace fm

#endif  // FM_TOOLS_SAMPLE_OLD_H_

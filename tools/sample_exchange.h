// Exchange files as other boards send them (.AXP, .MXP), good and bad, and
// the category exclusion list FMEXPORT.CAT, for the demo, tests and the
// exchange benchmark.
#ifndef FM_TOOLS_SAMPLE_EXCHANGE_H_
#define FM_TOOLS_SAMPLE_EXCHANGE_H_

#include "common/records/ad_record.h"
#include "common/records/message_record.h"
#include "tools/fmsample.h"

namespace fm {

// An ad or message of board `board` (1 to 8 of kSampleBoards) with serial
// `serial`, as that board's export wrote it: export flag "Y", version
// mark "V30". Its number is board * 100000 + 50000 + serial, which no
// record of the sample board uses.
AdRecord SampleIncomingAd(SampleRandom& random, Date today, int board, int serial);
MessageRecord SampleIncomingMessage(SampleRandom& random, Date today, int board, int serial);

// Writes into the current directory, after the board's databases:
// two good .AXP/.MXP pairs (with an ad and a message repeated inside a
// file, across the two files and from the board's own databases), a .AXP
// whose second record and a .MXP whose first record carry an old version
// mark, an empty .AXP, and FMEXPORT.CAT keeping back categories 17 and 18.
void WriteSampleExchange(const SampleOptions& options);

// For the benchmark: `files` ad files and `files` message files of
// `per_file` records each; every third record repeats one the board
// already holds or an earlier file brought.
void WriteExchangeLoad(const SampleOptions& options, int files, int per_file);

}  // namespace fm

#endif  // FM_TOOLS_SAMPLE_EXCHANGE_H_

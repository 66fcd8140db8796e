// Packet files for FMVIEWER as the door writes them for a caller to take
// home, each in a directory of its own (the reader reads the first "ADS*"
// of the current directory):
//   READER/ADS0421         ads with and without a remainder, code page 437
//                          letters and control bytes in the texts, CR LF
//   READER/UNIX/ADS0421    the same kind of packet with lone LF line ends
//   READER/BADPKT/ADS      two ads and a short last block
#ifndef FM_TOOLS_SAMPLE_PACKETS_H_
#define FM_TOOLS_SAMPLE_PACKETS_H_

#include "tools/fmsample.h"

namespace fm {

// Writes the packets under READER/ of the current directory.
void WriteSamplePackets(const SampleOptions& options);

}  // namespace fm

#endif  // FM_TOOLS_SAMPLE_PACKETS_H_

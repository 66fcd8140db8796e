// Printing an ad: its fields, a rule and its text lines, then a form feed.
#ifndef FM_READER_PRINT_AD_H_
#define FM_READER_PRINT_AD_H_

#include <string>

#include "common/printer/printer.h"
#include "reader/packet.h"

namespace fm {

// The printed lines, each ended by CR LF: 22 lines, or 42 with the
// remainder.
std::string PrintedAd(const AdBlock& ad, bool remainder);
void PrintAd(Printer& printer, const AdBlock& ad, bool remainder);

}  // namespace fm

#endif  // FM_READER_PRINT_AD_H_

// The boards each fault test starts from.
#ifndef FM_FAULTS_BOARDS_H_
#define FM_FAULTS_BOARDS_H_

#include <string>

namespace fm {

// Ads (some deleted) and messages, with indexes that do not match them.
void WriteReindexBoard();
// Ads, messages and prepaid entries to purge on 25 December 1993; the ad
// file is larger than one write-behind block.
void WritePurgeBoard();
// A configuration file, ads and messages in every export state.
void WriteExportBoard();
// A board of ads 1-10 and messages 1-8 receiving two ad files and two
// message files that overlap it and each other (configuration included).
void WriteImportBoardAndConfig();
// Old-layout ads first..last (every sixth deleted), as an old file holds
// them.
std::string OldAdsFile(int first, int last);
// EAST.EXP and WEST.EXP, and a WEST.AXP received from a current board.
void WriteOldExchangeFiles();
// FLEAMART.CFG, FLEAMART.CAT and the door's DOOR.CFG of 24 lines.
void WriteEditorBoard();

}  // namespace fm

#endif  // FM_FAULTS_BOARDS_H_

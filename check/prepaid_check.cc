// The prepaid file PREPAID.
#include <string>

#include "check/board.h"
#include "common/files/files.h"
#include "common/records/prepaid_entry.h"

namespace fm {

// A missing file is skipped without being counted. Otherwise it is read as fixed-size entries,
// with a finding for a cut tail and for each entry whose count is negative or whose length code is
// not one of the four letters.
void CheckPrepaid(Board& board) {
  if (!FileExists(kPrepaidFile)) return;
  BoardFile stream(kPrepaidFile, kPrepaidEntrySize);
  ++board.files_checked;
  if (stream.tail_bytes() != 0) {
    board.findings.Add(kPrepaidFile,
                       std::to_string(stream.tail_bytes()) + " bytes of a cut entry at the end",
                       "run FMADMIN choice 2 (purge)");
  }
  // Positions start at 1, so the first entry is reported as entry 1.
  int64_t position = 0;
  for (std::span<const uint8_t> bytes = stream.Next(); !bytes.empty(); bytes = stream.Next()) {
    ++position;
    ++board.records_read;
    const PrepaidEntry entry = DecodePrepaid(bytes.first<kPrepaidEntrySize>());
    // The prepaid screens show no entry below 1, so only a hand can mend it.
    if (entry.count < 0) {
      board.findings.Add(kPrepaidFile, position, std::to_string(entry.count) + " prepaid ads",
                         "set the number by hand");
      // An entry with a negative count gets only that finding; its length code is not looked at.
      continue;
    }
    const char code = entry.length_code;
    // The code is checked only when the count is positive, so an entry of zero ads passes with any
    // code.
    if (entry.count > 0 && code != 'W' && code != 'M' && code != 'Q' && code != 'Y') {
      board.findings.Add(kPrepaidFile, position,
                         "ad length code " + Quoted(std::string(1, code)) + ", not W, M, Q or Y",
                         "delete the entry with FMADMIN choice 1 and add it anew");
    }
  }
}

}  // namespace fm

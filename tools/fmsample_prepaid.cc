// PREPAID of the sample board.
#include <string>

#include "tools/fmsample.h"

namespace fm {

void WriteSamplePrepaid(const SampleOptions& options) {
  SampleRandom random(options.seed, "prepaid");
  static const char kCodes[] = {'W', 'M', 'Q', 'Y'};
  std::string previous_name;
  RecordFile file(kPrepaidFile, kPrepaidEntrySize, Share::kPlain, RecordFile::Start::kEmpty);
  for (int n = 1; n <= options.prepaid; ++n) {
    PrepaidEntry entry;
    // A caller who paid twice has two entries.
    std::string name = n > 1 && random.Percent(10) ? previous_name : SampleCallerName(random);
    SetText(entry.caller_name, name);
    entry.length_code = n <= 4 ? kCodes[n - 1] : kCodes[random.Below(4)];
    // Every fourth entry is used up.
    entry.count = static_cast<int16_t>(n % 4 == 0 ? 0 : random.Between(1, 5));
    WritePrepaid(file, n, entry);
    previous_name = name;
  }
  file.Close();
}

}  // namespace fm

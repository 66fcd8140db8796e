// The sample board generator: writes the files the door keeps, filled with
// a realistic, seed-determined mix, for the demo, tests and benchmarks.
#ifndef FM_TOOLS_FMSAMPLE_H_
#define FM_TOOLS_FMSAMPLE_H_

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/calendar/calendar.h"
#include "common/records/ad_record.h"
#include "common/records/message_record.h"
#include "common/records/prepaid_entry.h"

namespace fm {

struct SampleOptions {
  int ads = 200;
  int messages = 100;
  int prepaid = 20;
  uint64_t seed = 1;
  Date today = MakeDate(1994, 3, 9);
  bool overwrite = false;  // replace board files that already exist
};

// The generator's own random numbers (splitmix64): the same seed gives the
// same board on every machine. Each file draws from its own stream so that
// a change to one part leaves the others as they were.
class SampleRandom {
 public:
  SampleRandom(uint64_t seed, std::string_view stream) : state_(seed) {
    for (char c : stream) state_ = (state_ ^ static_cast<uint8_t>(c)) * 0x100000001B3ull;
  }
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 <= result < n (n > 0).
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  // lo <= result <= hi.
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  bool Percent(int percent) { return Below(100) < percent; }
  template <size_t N>
  const char* Pick(const char* const (&list)[N]) {
    return list[Below(N)];
  }

 private:
  uint64_t state_;
};

// Shared sample content.
extern const char* const kSampleBoards[];  // [0] is this board
extern const int kSampleBoardCount;
std::string SampleCallerName(SampleRandom& random);
// Sentences wrapped to `width` columns; at most `max_lines` lines.
std::vector<std::string> SampleTextLines(SampleRandom& random, int sentences, int width,
                                         int max_lines);
// The number of categories FLEAMART.CAT holds.
int SampleCategoryCount();
// A live, visible, not yet exported ad of this board, expiring in a month.
AdRecord SampleAd(SampleRandom& random, Date today);

// Refuses (FatalError) when one of `names` exists in the current directory
// and the options do not allow replacing it.
void CheckNotPresent(const SampleOptions& options, std::initializer_list<std::string_view> names);

// One writer per group of files, each in the current directory.
void WriteSampleConfig(const SampleOptions& options);      // FLEAMART.CFG
void WriteSampleCategories(const SampleOptions& options);  // FLEAMART.CAT
void WriteSampleAds(const SampleOptions& options);         // FLEAMART.DAT/INX
void WriteSampleMessages(const SampleOptions& options);    // FMMSG.DAT/INX
void WriteSamplePrepaid(const SampleOptions& options);     // PREPAID

// The whole board in the current directory.
void WriteSampleBoard(const SampleOptions& options);

}  // namespace fm

#endif  // FM_TOOLS_FMSAMPLE_H_

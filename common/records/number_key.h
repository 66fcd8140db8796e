// The duplicate key of ads and messages.
#ifndef FM_COMMON_RECORDS_NUMBER_KEY_H_
#define FM_COMMON_RECORDS_NUMBER_KEY_H_

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fm {

// Ad and message numbers are reals and are compared as such: 5.4 repeats
// 5.4 but not 5, and numbers beyond 16 bits are no different. Of the
// records with one number, the first keeps it.
class FirstWithNumber {
 public:
  explicit FirstWithNumber(size_t records) : slots_(SlotsFor(records)) {
    numbers_.reserve(records);
    records_.reserve(records);
  }
  // The earlier record with `number`, or 0 when there is none (the number
  // is then this record's).
  int64_t Earlier(double number, int64_t record) {
    if (std::isnan(number)) return 0;  // equal to no number, itself included
    if (2 * (numbers_.size() + 1) > slots_.size()) Grow();
    const uint64_t hash = Hash(number);
    uint64_t& slot = Find(number, hash);
    if (slot != 0) return records_[(slot & kPlace) - 1];
    numbers_.push_back(number);
    records_.push_back(record);
    slot = (hash & ~kPlace) | numbers_.size();
    return 0;
  }
  // Starts bringing what Earlier(number, ...) looks at into the cache, so
  // that a scan does other work for the record meanwhile: the table is
  // large, and a scan's reads keep pushing it out. Always inlined: GCC
  // counts a prefetch as no effect at all and drops a call to it.
  [[gnu::always_inline]] void Prefetch(double number) const {
    __builtin_prefetch(&slots_[Hash(number) & (slots_.size() - 1)]);
  }

 private:
  // An open table at most half full. A slot holds the high half of the
  // number's hash over 1 + the number's place in numbers_ and records_ (0:
  // free), so that a look-up touches one slot of memory, not the number
  // too, unless the hashes agree.
  static constexpr uint64_t kPlace = 0xffffffffull;

  static size_t SlotsFor(size_t records) { return std::bit_ceil(2 * records + 2); }

  static uint64_t Hash(double number) {
    if (number == 0) number = 0;  // -0 is 0
    uint64_t bits = std::bit_cast<uint64_t>(number);
    bits = (bits ^ (bits >> 33)) * 0xff51afd7ed558ccdull;
    bits = (bits ^ (bits >> 33)) * 0xc4ceb9fe1a85ec53ull;
    return bits ^ (bits >> 33);
  }

  uint64_t& Find(double number, uint64_t hash) {
    const size_t mask = slots_.size() - 1;
    for (size_t at = static_cast<size_t>(hash) & mask;; at = (at + 1) & mask) {
      uint64_t& slot = slots_[at];
      if (slot == 0) return slot;
      if ((slot & ~kPlace) == (hash & ~kPlace) && numbers_[(slot & kPlace) - 1] == number) {
        return slot;
      }
    }
  }

  void Grow() {
    slots_.assign(slots_.size() * 2, 0);
    for (size_t i = 0; i < numbers_.size(); ++i) {
      const uint64_t hash = Hash(numbers_[i]);
      Find(numbers_[i], hash) = (hash & ~kPlace) | (i + 1);
    }
  }

  std::vector<uint64_t> slots_;
  std::vector<double> numbers_;
  std::vector<int64_t> records_;
};

}  // namespace fm

#endif  // FM_COMMON_RECORDS_NUMBER_KEY_H_

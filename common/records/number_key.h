// The duplicate key of ads and messages.
#ifndef FM_COMMON_RECORDS_NUMBER_KEY_H_
#define FM_COMMON_RECORDS_NUMBER_KEY_H_

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace fm {

// Ad and message numbers are reals and are compared as such: 5.4 repeats
// 5.4 but not 5, and numbers beyond 16 bits are no different. Of the
// records with one number, the first keeps it.
class FirstWithNumber {
 public:
  explicit FirstWithNumber(size_t records) { first_.reserve(records); }
  // The earlier record with `number`, or 0 when there is none (the number
  // is then this record's).
  int64_t Earlier(double number, int64_t record) {
    const auto [at, added] = first_.emplace(number, record);
    return added ? 0 : at->second;
  }

 private:
  std::unordered_map<double, int64_t> first_;
};

}  // namespace fm

#endif  // FM_COMMON_RECORDS_NUMBER_KEY_H_

// Builds the expected bytes of a record from a table of (offset, bytes)
// rows that must follow each other without gap or overlap.
#ifndef FM_COMMON_RECORDS_LAYOUT_TEST_UTIL_H_
#define FM_COMMON_RECORDS_LAYOUT_TEST_UTIL_H_

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fm {

struct LayoutRow {
  size_t offset;
  std::string bytes;
};

inline std::string Padded(const std::string& text, size_t width) {
  return (text + std::string(width, ' ')).substr(0, width);
}

inline std::string Layout(const std::vector<LayoutRow>& rows, size_t record_size) {
  std::string bytes;
  for (const LayoutRow& row : rows) {
    EXPECT_EQ(row.offset, bytes.size()) << "layout table out of step";
    bytes += row.bytes;
  }
  EXPECT_EQ(bytes.size(), record_size);
  return bytes;
}

template <typename Bytes>
std::string AsString(const Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace fm

#endif  // FM_COMMON_RECORDS_LAYOUT_TEST_UTIL_H_

// The record decoders: decoding any bytes and encoding the result gives
// the same bytes back, for every record layout, and an index entry made
// from a record copies its bytes.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "common/records/ad_record.h"
#include "common/records/message_record.h"
#include "common/records/prepaid_entry.h"
#include "fuzz/check.h"

namespace fm {
namespace {

// The input's first N bytes, zero-filled when it is shorter.
template <size_t N>
std::array<uint8_t, N> RecordBytes(const uint8_t* data, size_t size) {
  std::array<uint8_t, N> bytes{};
  std::memcpy(bytes.data(), data, std::min(size, N));
  return bytes;
}

template <size_t N, typename Record>
void CheckRoundTrip(const std::array<uint8_t, N>& bytes,
                    Record (*decode)(std::span<const uint8_t, N>),
                    void (*encode)(const Record&, std::span<uint8_t, N>), const char* property) {
  std::array<uint8_t, N> again;
  again.fill(0xA5);  // any byte the encoder leaves alone shows up
  encode(decode(bytes), again);
  Check(again == bytes, property);
}

bool SameBytes(const uint8_t* a, const uint8_t* b, size_t n) { return std::memcmp(a, b, n) == 0; }

}  // namespace
}  // namespace fm

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fm;
  const auto ad = RecordBytes<kAdRecordSize>(data, size);
  const auto ad_index = RecordBytes<kAdIndexRecordSize>(data, size);
  const auto message = RecordBytes<kMessageRecordSize>(data, size);
  const auto message_index = RecordBytes<kMessageIndexRecordSize>(data, size);
  const auto prepaid = RecordBytes<kPrepaidEntrySize>(data, size);

  CheckRoundTrip(ad, &DecodeAd, &EncodeAd, "ad record round trip");
  CheckRoundTrip(ad_index, &DecodeAdIndex, &EncodeAdIndex, "ad index round trip");
  CheckRoundTrip(message, &DecodeMessage, &EncodeMessage, "message record round trip");
  CheckRoundTrip(message_index, &DecodeMessageIndex, &EncodeMessageIndex,
                 "message index round trip");
  CheckRoundTrip(prepaid, &DecodePrepaid, &EncodePrepaid, "prepaid entry round trip");

  // Index entries carry the record's caller name / text fields and
  // category byte for byte.
  std::array<uint8_t, kAdIndexRecordSize> entry;
  EncodeAdIndex(MakeAdIndex(DecodeAd(ad), 7, 0), entry);
  Check(entry[0] == 0 && entry[1] == 0 && entry[2] == 7 && entry[3] == 0,
        "ad index deleted flag and record number");
  Check(SameBytes(&entry[4], &ad[2], 25), "ad index caller name from the ad");
  Check(SameBytes(&entry[29], &ad[27], 2), "ad index category from the ad");

  std::array<uint8_t, kMessageIndexRecordSize> message_entry;
  EncodeMessageIndex(MakeMessageIndex(DecodeMessage(message), -2, 1), message_entry);
  Check(message_entry[0] == 1 && message_entry[1] == 0 && message_entry[2] == 0xFE &&
            message_entry[3] == 0xFF,
        "message index deleted flag and record number");
  Check(SameBytes(&message_entry[4], &message[27], 25), "message index field B from offset 27");
  Check(SameBytes(&message_entry[29], &message[2], 25), "message index field A from offset 2");
  Check(std::all_of(message_entry.begin() + 54, message_entry.end(),
                    [](uint8_t b) { return b == ' '; }),
        "message index ends in 50 blanks");
  return 0;
}

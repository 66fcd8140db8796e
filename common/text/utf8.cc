#include "common/text/utf8.h"

namespace fm {

int Utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xC2) return 0;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead <= 0xF4) return 4;
  return 0;
}

bool IsUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

char32_t Utf8LeadBits(unsigned char lead, int length) {
  return length <= 1 ? lead : lead & (0x7F >> length);
}

}  // namespace fm

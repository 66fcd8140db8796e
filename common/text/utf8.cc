/*
 * Walks UTF-8 text one sequence at a time, keeping whole printable sequences and turning each
 * broken or control byte into '?'.
 */
#include "common/text/utf8.h"

#include <string>
#include <string_view>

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

// 0x7F >> length masks the payload bits of a lead byte: 0x1F for two bytes, 0x0F for three, 0x07
// for four, so 0xE2 gives 0x02.
char32_t Utf8LeadBits(unsigned char lead, int length) {
  return length <= 1 ? lead : lead & (0x7F >> length);
}

std::string PrintableText(std::string_view text) {
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    unsigned char first = static_cast<unsigned char>(text[at]);
    const int length = Utf8SequenceLength(first);
    const int extra = length - 1;
    char32_t code = Utf8LeadBits(first, length);
    bool sound = length > 0 && at + extra < text.size();
    for (int i = 1; sound && i <= extra; ++i) {
      unsigned char next = static_cast<unsigned char>(text[at + i]);
      sound = IsUtf8Continuation(next);
      code = (code << 6) | (next & 0x3F);
    }
    if (!sound || code < 0x20 || code == 0x7f || (code >= 0x80 && code < 0xA0)) {
      out += '?';
      ++at;
      continue;
    }
    out.append(text.substr(at, extra + 1));
    at += extra + 1;
  }
  return out;
}

}  // namespace fm

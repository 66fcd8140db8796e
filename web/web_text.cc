#include "web/web_text.h"

#include <array>

#include "common/console/cp437.h"
#include "common/text/utf8.h"

namespace fm {

namespace {

constexpr bool IsMarkup(char c) {
  return c == '<' || c == '>' || c == '&' || c == '"' || c == '\'';
}

// Bytes that go onto a page as they are, looked up rather than tested, as
// every byte of every ad passes here.
constexpr std::array<bool, 256> kPlainBytes = [] {
  std::array<bool, 256> plain{};
  for (int byte = 0x20; byte < 0x7F; ++byte) plain[byte] = !IsMarkup(static_cast<char>(byte));
  return plain;
}();

bool IsPlain(char c) { return kPlainBytes[static_cast<uint8_t>(c)]; }

void AppendCharacter(std::string& out, char32_t ch) {
  switch (ch) {
    case U'<': out += "&lt;"; return;
    case U'>': out += "&gt;"; return;
    case U'&': out += "&amp;"; return;
    case U'"': out += "&quot;"; return;
    case U'\'': out += "&#39;"; return;
  }
  if (ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0)) ch = U' ';
  AppendUtf8(out, ch);
}

// The code point of the UTF-8 sequence at `at` and its length; nothing
// (length 0) for a byte that starts no valid sequence.
std::pair<char32_t, size_t> DecodeUtf8(std::string_view text, size_t at) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  const int length = Utf8SequenceLength(lead);
  if (length == 0 || at + length > text.size()) return {0, 0};
  char32_t code = Utf8LeadBits(lead, length);
  for (int i = 1; i < length; ++i) {
    const unsigned char next = static_cast<unsigned char>(text[at + i]);
    if (!IsUtf8Continuation(next)) return {0, 0};
    code = (code << 6) | (next & 0x3F);
  }
  const size_t extra = static_cast<size_t>(length - 1);
  // Overlong forms, surrogates and values past U+10FFFF are no UTF-8.
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[extra] || (code >= 0xD800 && code < 0xE000) || code > 0x10FFFF)
    return {0, 0};
  return {code, extra + 1};
}

}  // namespace

std::string WebText(std::string_view cp437) {
  std::string out;
  AppendWebText(out, cp437);
  return out;
}

void AppendWebText(std::string& out, std::string_view cp437) {
  out.reserve(out.size() + cp437.size());
  size_t at = 0;
  while (at < cp437.size()) {
    // Runs of plain characters, most of an ad, go as they are.
    size_t end = at;
    while (end < cp437.size() && IsPlain(cp437[end])) ++end;
    out.append(cp437, at, end - at);
    if (end == cp437.size()) break;
    // The PC draws symbols for control bytes; a page shows blanks.
    const uint8_t byte = static_cast<uint8_t>(cp437[end]);
    AppendCharacter(out, byte < 0x20 || byte == 0x7F ? U' ' : Cp437Glyph(byte));
    at = end + 1;
  }
}

std::string WebTextFromUtf8(std::string_view utf8) {
  std::string out;
  size_t at = 0;
  while (at < utf8.size()) {
    const auto [code, length] = DecodeUtf8(utf8, at);
    if (length == 0) {
      AppendUtf8(out, U'\uFFFD');
      ++at;
      continue;
    }
    AppendCharacter(out, code);
    at += length;
  }
  return out;
}

std::string_view TrimBlanks(std::string_view field) {
  const size_t end = field.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : field.substr(0, end + 1);
}

}  // namespace fm

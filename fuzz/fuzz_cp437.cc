// The code page 437 display mapping: whatever bytes a data file holds, the
// text sent to a terminal is valid UTF-8 without a C0 or C1 control
// character, ESC and DEL included, one glyph per byte; a typed character
// is stored as the byte whose glyph it is.
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>

#include "common/console/console.h"
#include "common/console/cp437.h"
#include "common/console/headless_terminal.h"
#include "fuzz/check.h"

namespace fm {
namespace {

bool IsControl(char32_t ch) { return ch < 0x20 || (ch >= 0x7F && ch <= 0x9F); }

// Decodes UTF-8 strictly; every code point goes to `visit`. False when the
// text is not valid UTF-8.
template <typename Visit>
bool DecodeUtf8(std::string_view text, Visit visit) {
  size_t i = 0;
  while (i < text.size()) {
    const auto first = static_cast<uint8_t>(text[i]);
    int extra = first < 0x80 ? 0 : first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : -1;
    if (extra < 0 || first > 0xF4 || i + extra >= text.size()) return false;
    char32_t ch = extra == 0 ? first : first & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<uint8_t>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      ch = (ch << 6) | (next & 0x3F);
    }
    static const char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (ch < kSmallest[extra] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return false;
    visit(ch);
    i += extra + 1;
  }
  return true;
}

void CheckDisplayText(std::string_view bytes) {
  const std::string text = Cp437ToUtf8(bytes);
  size_t glyphs = 0;
  bool control = false;
  Check(DecodeUtf8(text,
                   [&](char32_t ch) {
                     ++glyphs;
                     control |= IsControl(ch);
                   }),
        "display text is valid UTF-8");
  Check(!control, "display text holds no control character");
  Check(glyphs == bytes.size(), "one glyph per byte");
}

// The headless terminal's screen dump: only its row ends are control
// characters.
void CheckHeadlessScreen(std::string_view bytes) {
  std::istringstream in;
  std::ostringstream out;
  HeadlessTerminal terminal(in, out);
  Console console(terminal);
  console.SetColor(14, 1);
  console.MoveCursor(1, 1);
  console.Write(bytes);
  terminal.Finish(console.screen());
  const std::string dump = out.str();
  size_t rows = 0;
  bool control = false;
  Check(DecodeUtf8(dump,
                   [&](char32_t ch) {
                     if (ch == '\n')
                       ++rows;
                     else
                       control |= IsControl(ch);
                   }),
        "screen dump is valid UTF-8");
  Check(!control, "screen dump holds no control character but its row ends");
  Check(rows == kScreenRows + 1, "25 rows and the separator line");
}

// Keys typed as UTF-8 to the headless terminal become a line of printable
// code page 437 bytes.
void CheckTypedLine(std::string_view keys) {
  std::istringstream in{std::string(keys)};
  std::ostringstream out;
  HeadlessTerminal terminal(in, out);
  Console console(terminal);
  std::string line;
  try {
    line = console.ReadLine();
  } catch (const InputEnded&) {
    return;
  }
  Check(line.size() <= Console::kMaxLineLength, "a line is at most 255 characters");
  for (char c : line) {
    const auto byte = static_cast<uint8_t>(c);
    Check(byte >= 0x20 && byte != 0x7F, "a typed line holds printable bytes only");
  }
}

}  // namespace
}  // namespace fm

// Does not depend on the input: checked once for all 256 bytes.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using namespace fm;
  for (int byte = 0x20; byte <= 0xFF; ++byte)
    if (byte != 0x7F)
      Check(Cp437FromUnicode(Cp437Glyph(static_cast<uint8_t>(byte))) == byte,
            "a printable byte's glyph types as it");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fm;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckDisplayText(bytes);
  CheckHeadlessScreen(bytes);
  CheckTypedLine(bytes);

  for (size_t i = 0; i + 4 <= size; i += 4) {
    uint32_t raw;
    std::memcpy(&raw, data + i, 4);
    const auto ch = static_cast<char32_t>(raw % 0x110000);
    if (const std::optional<uint8_t> byte = Cp437FromUnicode(ch)) {
      Check(*byte >= 0x20 && *byte != 0x7F, "typed characters become printable bytes");
      Check(Cp437Glyph(*byte) == ch, "a typed character is the byte whose glyph it is");
    }
  }
  return 0;
}

#include "reader/ad_pages.h"

#include <string>

#include "common/console/console.h"

namespace fm {

namespace {

constexpr std::string_view kTitle =
    " HALCYON DOOR SOFTWARE's   Swapmarket Ads Offline Reader     v3.0   04/21/93 ";
constexpr std::string_view kFirstPrompt =
    " (ENTER) Remainder of Ad  (R)eply   (N)ext Ad   (P)rint Ad   (Q)uit ";
constexpr std::string_view kSecondPrompt =
    " (R)eply   (Q)uit to DOS   (N)ext Ad   (P)rint Ad   (A)gain ";

// An ad is shown as its fields' values and its text lines.
constexpr Style kAdValue{14, 0};
constexpr Style kAdText{11, 0};
// The rule under the fields, and the mark of a continued ad.
constexpr Style kRule{10, 0};
constexpr Style kContinuedMark{15, 5};
// The keys an ad page offers, on the bottom row.
constexpr Style kPromptBar{14, 1};

// Each field and text line keeps to its own width on its own row: a
// longer one would run on over the next field or the prompt bar, and an
// ad could paint fields of its own there.
void WriteField(Console& console, int row, int line, const AdBlock& ad) {
  console.MoveCursor(row, 1);
  console.SetColor(kFieldLabel);
  console.Write(kFieldLabels[line - 1]);
  console.SetColor(kAdValue);
  console.Write(FieldValue(ad.Line(line)).substr(0, kFieldWidths[line - 1]));
}

// Text lines are drawn as they stand; the console shows every byte as
// its code page 437 glyph, so nothing in a packet acts on the terminal.
void WriteTextLines(Console& console, const AdBlock& ad, int first_line, int last_line,
                    int first_row) {
  console.SetColor(kAdText);
  for (int n = first_line; n <= last_line; ++n) {
    console.MoveCursor(first_row + n - first_line, 1);
    console.Write(std::string_view(ad.Line(n)).substr(0, kPacketLineWidth));
  }
}

std::string AskAt(Console& console, std::string_view prompt) {
  console.SetColor(kPromptBar);
  CenterText(console, kScreenRows, prompt);
  console.SetColor(kPlainText);
  return UpperCase(console.ReadLine());
}

}  // namespace

void DrawFirstPage(Console& console, const AdBlock& ad) {
  console.ClearScreen();
  console.SetColor(kTitleBar);
  CenterText(console, 1, kTitle);
  for (int line = 1; line <= 8; ++line) WriteField(console, line + 3, line, ad);
  console.MoveCursor(12, 1);
  console.SetColor(kRule);
  console.Write(std::string(kScreenColumns - 1, '_'));
  WriteTextLines(console, ad, 10, 19, 13);
}

void DrawContinuationPage(Console& console, const AdBlock& ad) {
  console.ClearScreen();
  WriteField(console, 1, 6, ad);
  WriteField(console, 2, 4, ad);
  console.MoveCursor(2, 60);
  console.SetColor(kContinuedMark);
  console.Write(" Message Continued ");
  WriteTextLines(console, ad, 20, 39, 4);
}

AdChoice FirstPromptChoice(std::string_view answer) {
  if (answer == "R") return AdChoice::kReply;
  if (answer == "Q") return AdChoice::kQuit;
  if (answer == "N") return AdChoice::kNext;
  if (answer == "A") return AdChoice::kAgain;
  if (answer == "P") return AdChoice::kPrint;
  if (answer.empty()) return AdChoice::kRemainder;
  return AdChoice::kSecondPrompt;
}

AdChoice SecondPromptChoice(std::string_view answer) {
  if (answer == "R") return AdChoice::kReply;
  if (answer == "Q") return AdChoice::kQuit;
  if (answer == "A") return AdChoice::kAgain;
  if (answer == "P") return AdChoice::kPrint;
  return AdChoice::kNext;
}

AdChoice AskFirstPrompt(Console& console) {
  return FirstPromptChoice(AskAt(console, kFirstPrompt));
}

AdChoice AskSecondPrompt(Console& console) {
  return SecondPromptChoice(AskAt(console, kSecondPrompt));
}

}  // namespace fm

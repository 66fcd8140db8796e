/*
 * Prepaid file maintenance (main menu choice 1) loops on a four-item menu and sends the sysop
 * either to the add screen or to a walk over the live entries with an option to delete. Choices 2
 * and 3 run the same walk. Each step opens the prepaid file shared, reads or writes by 1-based
 * record number, and closes it before the menu returns. Deleting sets an entry's count to 0 in
 * place, so nothing here shrinks the file, and the walk skips counts below 1.
 */
#include <optional>
#include <string>

#include "admin/admin.h"
#include "admin/functions.h"
#include "common/console/console.h"
#include "common/files/files.h"
#include "common/records/prepaid_entry.h"

namespace fm {

namespace {

// The prepaid menu's items, each with its number.
constexpr Style kNumberedItem{14, 0};

// A new screen on a black background.
void ClearOnBlack(Console& console) {
  // Keeping the current foreground and setting background 0 first makes ClearScreen leave a black
  // screen.
  console.SetColor(console.screen().fg, 0);
  console.ClearScreen();
}

std::optional<int16_t> AskPrepaidChoice(Console& console) {
  console.SetColor(kPlainText);
  console.ClearScreen();
  console.SetColor(kTitleBar);
  CenterText(console, 1, " PREPAID File Maintenance ");
  console.SetColor(kNumberedItem);
  CenterText(console, 4, "(1) Add an Entry     ");
  CenterText(console, 5, "(2) View All Entries ");
  CenterText(console, 6, "(3) Delete an Entry  ");
  CenterText(console, 7, "(4) Exit to Main Menu");
  console.SetColor(kPrompt);
  console.MoveCursor(9, 28);
  console.Write("Your Choice: ");
  console.SetColor(kAnswer);
  // Returns nothing when the answer is no 16-bit number, and MaintainPrepaidFile then redraws the
  // menu.
  return ToInt16(ReadNumber(console.ReadLine()));
}

bool IsAdLengthCode(const std::string& answer) {
  // Callers upper-case the answer first, so w is accepted, while WX or an empty answer is not.
  return answer == "W" || answer == "M" || answer == "Q" || answer == "Y";
}

void AppendEntry(const PrepaidEntry& entry) {
  RecordFile file(kPrepaidFile, kPrepaidEntrySize, Share::kShared);
  // Record numbers start at 1, so Count() + 1 appends: with one entry on file, the new one becomes
  // record 2.
  WritePrepaid(file, file.Count() + 1, entry);
  file.Close();
}

// Every refusal returns to the prepaid menu without a word, except a wrong
// ad length code, which asks again from the name.
void AddEntry(Console& console) {
  for (;;) {
    ClearOnBlack(console);
    console.SetColor(kTitleBar);
    CenterText(console, 1, " ADD a Prepaid Entry ");
    console.MoveCursor(3, 1);
    std::string name = console.ReadLine("Caller's Name (Max: 25 char.): ");
    if (name.empty() || name.size() > 25) return;
    console.MoveCursor(5, 1);
    std::string code = UpperCase(console.ReadLine("Ad Length: W, M, Q, or Y     : "));
    // Continue restarts the whole screen, so the name is asked again too.
    if (!IsAdLengthCode(code)) continue;
    console.MoveCursor(7, 1);
    double number = ReadNumber(console.ReadLine("Number of Prepaid Ads        : "));
    std::optional<int16_t> count = ToInt16(number);
    // A number that does not fit the 16-bit field is refused like one
    // below 1.
    if (number < 1 || !count) return;
    // Only Y or N ends this loop; any other answer, an empty one included, asks again on the same
    // row.
    for (;;) {
      console.MoveCursor(10, 1);
      std::string answer = UpperCase(console.ReadLine("Save this Entry? <Y/N>       : "));
      if (answer == "N") return;
      if (answer == "Y") break;
    }
    PrepaidEntry entry;
    SetText(entry.caller_name, name);
    // IsAdLengthCode passed only one-letter codes, so code[0] is the whole answer.
    entry.length_code = code[0];
    entry.count = *count;
    AppendEntry(entry);
    return;
  }
}

void ShowEntry(Console& console, const PrepaidEntry& entry) {
  ClearOnBlack(console);
  console.SetColor(kTitleBar);
  CenterText(console, 1, " View and/or Delete a Prepaid Entry ");
  console.MoveCursor(3, 1);
  console.SetColor(kFieldLabel);
  console.Write("Caller's Name: ");
  console.SetColor(kFieldValue);
  console.Write(GetText(entry.caller_name));
  console.MoveCursor(5, 1);
  console.SetColor(kFieldLabel);
  console.Write("Ad Length    : ");
  console.SetColor(kFieldValue);
  console.Write(std::string(1, entry.length_code));
  console.MoveCursor(7, 1);
  console.SetColor(kFieldLabel);
  console.Write("Number of Ads:");
  console.SetColor(kFieldValue);
  console.Write(NumberText(entry.count));
}

// Entries with a count below 1 are used up or deleted and are not shown.
void ViewAndDeleteEntries(Console& console) {
  RecordFile file(kPrepaidFile, kPrepaidEntrySize, Share::kShared);
  int count = file.Count();
  for (int i = 1; i <= count; ++i) {
    PrepaidEntry entry = ReadPrepaid(file, i);
    if (entry.count < 1) continue;
    ShowEntry(console, entry);
    console.MoveCursor(9, 1);
    console.SetColor(kQuestion);
    std::string answer =
        UpperCase(console.ReadLine(" (D)elete,  e(X)it to Menu,  (C/R) to Bypass "));
    // Any answer but X or D, an empty one included, passes on to the next live entry.
    if (answer == "X") break;
    if (answer == "D") {
      entry.count = 0;
      WritePrepaid(file, i, entry);
    }
  }
  file.Close();
}

}  // namespace

void MaintainPrepaidFile(AdminState& state) {
  Console& console = state.console;
  for (;;) {
    std::optional<int16_t> choice = AskPrepaidChoice(console);
    // Numbers other than 1 to 4 match no case, so they also redraw the menu.
    if (!choice) continue;
    switch (*choice) {
      case 1: AddEntry(console); break;
      case 2:
      case 3: ViewAndDeleteEntries(console); break;
      case 4: return;
    }
  }
}

}  // namespace fm

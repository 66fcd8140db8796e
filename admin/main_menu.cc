#include "admin/main_menu.h"

#include <optional>
#include <string>

#include "admin/admin.h"
#include "admin/command_line.h"
#include "admin/config_editor.h"
#include "admin/functions.h"
#include "common/config/category.h"
#include "common/console/program.h"
#include "common/files/files.h"
#include "common/files/pending_pair.h"

namespace fm {

namespace {

const char* const kMenuItems[] = {
    "( ) Maintain PREPAID Ads File                  ",
    "( ) Purge Swapmarket Ads Files                 ",
    "( ) Maintain Paid Ads (View/Make Visible/Delete)",
    "( ) Setup Swapmarket Ads Configuration File     ",
    "( ) Reset Export Flag in ALL Ads                ",
    "( ) Reset Export Flag in ALL Messages           ",
    "( ) Check for Duplicate Ads                     ",
    "( ) Re-Index ALL Databases                      ",
    "( ) Exit to Dos                                 ",
};
constexpr int kExitChoice = 9;

void ShowErrorScreen(Console& console) {
  console.ClearScreen();
  console.SetColor(kNoticeBar);
  console.WriteLine();
  CenterText(console, 12, " CONFIGURATION  FILE  NAME  MISSING or NOT FOUND ");
  CenterText(console, 14, " Example:   FMADMIN FLEAMART.CFG ");
  CenterText(console, 15, "              or                 ");
  CenterText(console, 16, "     FMADMIN FLEAMART.CFG /EVENT ");
  console.WriteLine();
  console.SetColor(kPlainText);
}

// Why a name that names no file was given: a word after an existing file
// is a switch we do not know ("FLEAMART.CFG EVENT", "FLEAMART.CFG /PURGE").
std::string CommandLineProblem(const std::string& name) {
  if (name.empty()) return "no configuration file named";
  // A path such as /home/bbs/fm.cfg is a file, not a switch.
  const bool switch_word =
      name[0] == '-' || (name[0] == '/' && name.find('/', 1) == std::string::npos);
  if (switch_word) return "unknown switch " + name + " (only /EVENT)";
  const size_t blank = name.find(' ');
  if (blank != std::string::npos && FileExists(name.substr(0, blank))) {
    return "unknown switch " + name.substr(name.find_first_not_of(' ', blank)) + " (only /EVENT)";
  }
  return "no configuration file " + name;
}

// Draws the menu and reads one answer; nothing when it is no 16-bit number.
std::optional<int16_t> AskMenuChoice(Console& console) {
  console.SetColor(kPlainText);
  console.ClearScreen();
  console.SetColor(kTitleBar);
  CenterText(console, 1, " Swapmarket Ads Maintenance Module ");
  CenterText(console, 2, VersionLine());
  console.SetColor(kMenuItem);
  int row = 4;
  for (const char* item : kMenuItems) CenterText(console, row++, item);
  console.SetColor(kMenuNumber);
  for (int choice = 1; choice <= kExitChoice; ++choice) {
    console.MoveCursor(3 + choice, 18);
    console.Write(std::to_string(choice));
  }
  console.SetColor(kPrompt);
  console.MoveCursor(14, 20);
  console.Write(" Your Choice: ");
  console.SetColor(kAnswer);
  return ToInt16(ReadNumber(console.ReadLine()));
}

void RunChoice(AdminState& state, int choice) {
  switch (choice) {
    case 1: MaintainPrepaidFile(state); break;
    case 2: Purge(state); break;
    case 3: ReviewPaidAds(state); break;
    case 4: RunConfigEditor(state); break;
    case 5: ResetAdExportFlags(state); break;
    case 6: ResetMessageExportFlags(state); break;
    case 7: CheckDuplicateAds(state); break;
    case 8: ReindexDatabases(state); break;
  }
}

// A file another program holds in a mode that excludes ours stops the
// function before it changes anything; the sysop sees which file and is
// back at the menu. (In event mode the purge runs without the menu, and the
// same refusal is an error stop that the scheduler sees.)
void RunChoiceReportingBusyFiles(AdminState& state, int choice) {
  try {
    RunChoice(state, choice);
  } catch (const FileInUse& busy) {
    Console& console = state.console;
    NoticeBar(console, 23, busy.what());
    console.Pause(3);
  }
}

void RunMainMenu(AdminState& state) {
  for (;;) {
    std::optional<int16_t> choice = AskMenuChoice(state.console);
    if (!choice || *choice < 1 || *choice > kExitChoice) continue;
    if (*choice == kExitChoice) return;
    RunChoiceReportingBusyFiles(state, *choice);
  }
}

}  // namespace

void RunAdmin(Console& console, const Clock& clock, std::string_view tail) {
  CommandLine command_line = ParseCommandTail(tail);
  const std::string& name = command_line.config_file_name;
  if (name.empty() || !FileExists(name)) {
    ShowErrorScreen(console);
    // A scheduled purge that never finds its file must not pass unseen.
    throw WrongCommandLine(CommandLineProblem(name));
  }
  if (ReadWholeFile(name).empty()) {
    throw WrongCommandLine("configuration file " + name + " is empty");
  }
  CompletePendingPair();

  AdminState state{console,          clock, command_line.event_mode, command_line.config_file_name,
                   LoadCategories(), {}};

  if (state.event_mode) {
    Purge(state);
    return;
  }
  RunMainMenu(state);
}

}  // namespace fm

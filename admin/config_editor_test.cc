#include "admin/config_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "admin/admin.h"
#include "common/files/files.h"
#include "common/testing/screen_text.h"
#include "common/testing/temp_dir.h"

namespace fm {
namespace {

// Keeps the screen of every pause, where the length message stands.
class PausingTerminal : public ScriptedTerminal {
 public:
  using ScriptedTerminal::ScriptedTerminal;
  // The base class counts the seconds first, then a copy of the screen is kept; ReadEntry pauses
  // once, for 3 seconds, after each refused entry, so the number of screens kept equals the number
  // of refusals.
  void Wait(const Screen& screen, int seconds) override {
    ScriptedTerminal::Wait(screen, seconds);
    paused_screens.push_back(screen);
  }
  std::vector<Screen> paused_screens;
};

// Members are built in declared order: the console binds to the terminal, and the state to the
// console and clock, so none may move above what it refers to. The state starts with an empty file
// name and an EditorState whose defaults come from DefaultConfig.
struct EditorRun {
  explicit EditorRun(std::string keys) : terminal(std::move(keys)) {}
  TempDir dir;
  PausingTerminal terminal;
  Console console{terminal};
  FixedClock clock{LocalTime{1993, 7, 15, 10, 0, 0}};
  AdminState state{console, clock, false, {}, {}, {}};
  const Screen& screen() const { return console.screen(); }
};

// Every line, the last included, ends in CR LF, so the result is compared byte for byte with what
// the editor writes.
std::string FileText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The 22 settings of a new file by line number (entry 0 unused).
std::vector<std::string> DefaultEntries() {
  const Config defaults = DefaultConfig();
  return {"",
          "C:\\BBS\\DOOR.SYS",
          "Halcyon-80 BBS",
          "Jo",
          "Hartwell",
          "1",
          "1",
          defaults.line[7],
          "2",
          "NONE",
          "Y",
          "N",
          "0",
          "0",
          "0",
          "0",
          defaults.line[16],
          "FLEAMART",
          "WELCOME",
          "GOODBYE",
          " ",
          "SYSOP",
          "Y"};
}

// The file's lines by the GT rule: 22 with the GT lines, else 20.
std::vector<std::string> FileLines(const std::vector<std::string>& entries, bool gt_lines) {
  std::vector<std::string> lines;
  for (int k = 1; k <= kConfigLines; ++k) {
    // Twenty lines keep settings 1 to 4 and 7 to 22, so in that form the file's 18th line holds
    // setting 20.
    if ((k == 5 || k == 6) && !gt_lines) continue;
    lines.push_back(entries[k]);
  }
  return lines;
}

const std::string kDefaultFile = FileText(FileLines(DefaultEntries(), false));

TEST(ConfigEditor, EditingScreenOfALoadedFile) {
  EditorRun run("fleamart.cfg\n");  // input ends at the command prompt
  WriteFileBytes("FLEAMART.CFG", kDefaultFile);
  EXPECT_THROW(RunConfigEditor(run.state), InputEnded);
  const Screen& screen = run.screen();
  EXPECT_EQ(RowText(screen, 1), " 1 System File            : C:\\BBS\\DOOR.SYS");
  // Columns 1 and 2 hold the line number in 15 on 0, columns 3 to 27 the label, and the 50-cell
  // value area from column 29 is 14 on 0.
  EXPECT_TRUE(HasColors(screen, 1, 1, 2, 15, 0));
  EXPECT_TRUE(HasColors(screen, 1, 3, 25, 13, 0));
  EXPECT_TRUE(HasColors(screen, 1, 29, 50, 14, 0));
  EXPECT_EQ(RowText(screen, 5), " 5 GT Comm Port Number    :");
  EXPECT_EQ(RowText(screen, 6), " 6 GT Node Number         :");
  EXPECT_EQ(RowText(screen, 7), "");
  EXPECT_EQ(RowText(screen, 16), "");
  // The file's 15th line is setting 17.
  EXPECT_EQ(RowText(screen, 17), "17 FMSWAP EXPORT File Name: FLEAMART");
  EXPECT_EQ(RowText(screen, 22), "22 Allow Downloading <Y/N>: Y");
  EXPECT_EQ(TextAt(screen, 23, 1, 30), "Change (#)   (Q)uit   (S)ave: ");
  // The input and help rows are 0 on 7 across all 80 columns.
  EXPECT_TRUE(HasColors(screen, 23, 1, 80, 0, 7));
  EXPECT_TRUE(HasColors(screen, 24, 1, 80, 0, 7));
  // The 37-character row is centered as 41 - (37 + 1) / 2 = 22, and it shows the name on disk,
  // FLEAMART.CFG, not the fleamart.cfg typed.
  EXPECT_EQ(TextAt(screen, 25, 22, 37), " Configuration FileName: FLEAMART.CFG");
  EXPECT_TRUE(HasColors(screen, 25, 22, 37, 10, 0));
}

// A value read from a file may be longer than its area: it is written as
// it stands and carries on at the start of the next row.
TEST(ConfigEditor, ValueLongerThanItsAreaIsShownWholeAndSavedWhole) {
  EditorRun run("F.CFG\n");
  std::vector<std::string> entries = DefaultEntries();
  entries[2] = "The Halcyon-80 Bulletin Board System of " + std::string(22, 'B');
  // This is 40 characters of text and 22 B's. From column 29 a row has 52 cells, so 10 characters
  // spill into row 3 over the 10 cells of " 3 Sysop's".
  ASSERT_EQ(entries[2].size(), 62u);
  WriteFileBytes("F.CFG", FileText(FileLines(entries, false)));
  EXPECT_THROW(RunConfigEditor(run.state), InputEnded);
  const Screen& screen = run.screen();
  EXPECT_EQ(TextAt(screen, 2, 29, 52), entries[2].substr(0, 52));
  EXPECT_EQ(RowText(screen, 3), entries[2].substr(52) + " First Name     : Jo");
  EXPECT_TRUE(HasColors(screen, 3, 1, 10, 14, 0));
  EXPECT_EQ(RowText(screen, 4), " 4 Sysop's Last Name      : Hartwell");

  // Starting the same run again reloads the file and saves it unchanged, and the spilled value
  // comes back whole, not cut to its 50-cell area.
  run.terminal.AddKeys("F.CFG\nS\nN\n");
  RunConfigEditor(run.state);
  EXPECT_EQ(ReadFileBytes("F.CFG"), FileText(FileLines(entries, false)));

  // While it is being changed it is highlighted whole.
  EditorRun changing("F.CFG\n2\n");
  WriteFileBytes("F.CFG", FileText(FileLines(entries, false)));
  EXPECT_THROW(RunConfigEditor(changing.state), InputEnded);
  // Highlighting writes the whole value too, so the spill on row 3 is also black on cyan.
  EXPECT_TRUE(HasColors(changing.screen(), 2, 29, 52, 0, 3));
  EXPECT_TRUE(HasColors(changing.screen(), 3, 1, 10, 0, 3));
}

// The bottom row names the file as it stands on disk, or as a new one will
// be created, never a spelling of its own.
TEST(ConfigEditor, FileNameRowShowsTheNameOnDisk) {
  struct Case {
    const char* on_disk;  // nullptr: a new file
    const char* typed;
    const char* shown;
  } cases[] = {
      {"Board.Cfg", "board.cfg", "Board.Cfg"},
      {"door.cfg", "DOOR.CFG", "door.cfg"},
      {nullptr, "new.cfg", "NEW.CFG"},
  };
  for (const Case& c : cases) {
    // A new file needs C at the not-found question before the editing screen and its name row are
    // drawn.
    EditorRun run(std::string(c.typed) + "\n" + (c.on_disk ? "" : "C\n"));
    if (c.on_disk) WriteFileBytes(c.on_disk, kDefaultFile);
    EXPECT_THROW(RunConfigEditor(run.state), InputEnded);
    const std::string row = std::string(" Configuration FileName: ") + c.shown;
    // The 25-character prefix plus Board.Cfg is 34 long, and 41 - (34 + 1) / 2 = 24.
    const int column = 41 - (static_cast<int>(row.size()) + 1) / 2;
    EXPECT_EQ(TextAt(run.screen(), 25, column, static_cast<int>(row.size())), row)
        << ScreenDump(run.screen());
  }
}

TEST(ConfigEditor, NewFileFromTheDefaults) {
  // The keys are the name, C for a new file from the defaults, S to save, and n to stop after it,
  // which leads to the closing screen.
  EditorRun run("new.cfg\nC\nS\nn\n");
  RunConfigEditor(run.state);
  EXPECT_EQ(run.terminal.KeysLeft(), 0u);
  const std::string text = ReadFileBytes("NEW.CFG");
  EXPECT_EQ(text, kDefaultFile);
  const std::vector<std::string> lines = SplitLines(text);
  ASSERT_EQ(lines.size(), 20u);
  // Index 14 is the 15th line, setting 17, and index 17 is setting 20, whose default is one blank.
  EXPECT_EQ(lines[14], "FLEAMART");
  EXPECT_EQ(lines[17], " ");
  // The 32-character closing text is centered at 41 - (32 + 1) / 2 = 25.
  EXPECT_EQ(TextAt(run.screen(), 9, 25, 32), " Configuration Setup Complete ! ");
  EXPECT_TRUE(HasColors(run.screen(), 9, 25, 32, 13, 0));
}

TEST(ConfigEditor, NotFoundQuestion) {
  {
    // Input ends at the not-found question. The typed name follows the 25-character prompt on row
    // 5, so it starts at column 26.
    EditorRun run("x.cfg\n");
    EXPECT_THROW(RunConfigEditor(run.state), InputEnded);
    const Screen& screen = run.screen();
    EXPECT_EQ(RowText(screen, 5), "Configuration File Name: x.cfg");
    EXPECT_TRUE(HasColors(screen, 5, 26, 5, 14, 0));
    EXPECT_EQ(TextAt(screen, 7, 14, 53), " Configuration File Not Found!     Creating New One! ");
    EXPECT_TRUE(HasColors(screen, 7, 14, 53, 4, 0));
    EXPECT_EQ(TextAt(screen, 9, 23, 35), "(C)ontinue    (Q)uit    (R)estart  ");
    EXPECT_TRUE(HasColors(screen, 9, 23, 35, 3, 0));
  }
  struct Case {
    const char* keys;
    bool closing;
  };
  // Anything but C or Q asks for the name again; an empty name goes back
  // to the main menu.
  for (const Case& c : {Case{"x.cfg\n\n\n", false}, Case{"x.cfg\nr\n\n", false},
                        Case{"x.cfg\nwhat\n\n", false}, Case{"x.cfg\nq\n", true}}) {
    SCOPED_TRACE(c.keys);
    EditorRun run(c.keys);
    RunConfigEditor(run.state);
    EXPECT_EQ(run.terminal.KeysLeft(), 0u);
    // Without C and a save no file is written, so X.CFG is absent in every case.
    EXPECT_FALSE(FileExists("X.CFG"));
    // Only the Q case draws the closing text; an empty name returns without it.
    EXPECT_EQ(TextAt(run.screen(), 9, 25, 32) == " Configuration Setup Complete ! ", c.closing);
  }
}

TEST(ConfigEditor, CommandsAndEntries) {
  struct Case {
    const char* keys;  // after the file name
    std::function<void(std::vector<std::string>&)> change;
  };
  const Case cases[] = {
      // An empty entry keeps the value.
      {"2\n\nS\nN\n", nullptr},
      // Numbers that are not offered, and 5 and 6 without the GT lines.
      {"7\n16\n0\n23\n-1\nX\n\n5\n6\nS\nN\n", nullptr},
      {"3abc\nMary Lou\ns\nno\n", [](auto& e) { e[3] = "Mary Lou"; }},
      {" 18\nHELLO\n2.5\nNew Name BBS\nS\nN\n",
       [](auto& e) {
         e[18] = "HELLO";
         e[2] = "New Name BBS";
       }},
      // Q leaves without saving.
      {"2\nLost BBS\nq\n", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    EditorRun run(std::string("FLEAMART.CFG\n") + c.keys);
    WriteFileBytes("FLEAMART.CFG", kDefaultFile);
    RunConfigEditor(run.state);
    EXPECT_EQ(run.terminal.KeysLeft(), 0u);
    std::vector<std::string> entries = DefaultEntries();
    if (c.change) c.change(entries);
    // With Q the file stays as written, equal to the defaults.
    EXPECT_EQ(ReadFileBytes("FLEAMART.CFG"), FileText(FileLines(entries, false)));
  }
}

TEST(ConfigEditor, GtLinesFollowLineOne) {
  struct Case {
    const char* line1;
    bool gt_lines;
  };
  for (const Case& c : {Case{"C:\\GT\\GTUSER.BBS", true}, Case{"c:\\gt\\gtuser.bbs", true},
                        Case{"C:\\GT\\GTUSER.SYS", false}}) {
    SCOPED_TRACE(c.line1);
    EditorRun run(std::string("F.CFG\nC\n1\n") + c.line1 + (c.gt_lines ? "\n5\n2" : "") +
                  "\nS\nN\n");
    RunConfigEditor(run.state);
    EXPECT_EQ(run.terminal.KeysLeft(), 0u);
    std::vector<std::string> entries = DefaultEntries();
    entries[1] = c.line1;
    if (c.gt_lines) entries[5] = "2";
    EXPECT_EQ(ReadFileBytes("F.CFG"), FileText(FileLines(entries, c.gt_lines)));
  }
}

TEST(ConfigEditor, GtValuesAppearAsSoonAsLineOneNamesGtUserBbs) {
  EditorRun run("F.CFG\nC\n5\n1\nC:\\GTUSER.BBS\n");
  EXPECT_THROW(RunConfigEditor(run.state), InputEnded);
  const Screen& screen = run.screen();
  EXPECT_EQ(RowText(screen, 5), " 5 GT Comm Port Number    : 1");
  EXPECT_EQ(RowText(screen, 6), " 6 GT Node Number         : 1");
  EXPECT_EQ(TextAt(screen, 23, 1, 30), "Change (#)   (Q)uit   (S)ave: ");
}

TEST(ConfigEditor, TwentyTwoLineFilesAndLongerOnes) {
  std::vector<std::string> entries = DefaultEntries();
  entries[5] = "3";
  entries[6] = "4";
  struct Case {
    const char* line1;
    std::vector<std::string> extra;
    bool gt_lines_kept;
  };
  const Case cases[] = {
      {"C:\\BBS\\DOOR.SYS", {}, false},  // loses its lines 5 and 6
      {"C:\\GT\\GTUSER.BBS", {}, true},
      // Lines beyond 22 are kept as they are behind a 22-line file; behind
      // the 20-line form they would shift every setting when read back.
      {"C:\\GT\\GTUSER.BBS", {"line 23", "", " line 25 "}, true},
      {"C:\\BBS\\DOOR.SYS", {"line 23"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line1 + std::to_string(c.extra.size()));
    EditorRun run("OLD.CFG\n3\nAnn\nS\nN\n");
    entries[1] = c.line1;
    std::vector<std::string> lines = FileLines(entries, true);
    lines.insert(lines.end(), c.extra.begin(), c.extra.end());
    WriteFileBytes("OLD.CFG", FileText(lines));
    RunConfigEditor(run.state);
    std::vector<std::string> expected_entries = entries;
    expected_entries[3] = "Ann";
    std::vector<std::string> expected = FileLines(expected_entries, c.gt_lines_kept);
    if (c.gt_lines_kept) expected.insert(expected.end(), c.extra.begin(), c.extra.end());
    EXPECT_EQ(ReadFileBytes("OLD.CFG"), FileText(expected));
    // Read back, the file holds the settings that were saved.
    EXPECT_EQ(ConfigFromLines(SplitLines(ReadFileBytes("OLD.CFG")), Config{}, "3", "4").line[17],
              expected_entries[17]);
  }
}

TEST(ConfigEditor, TwentyLineFileTakesTheGtValuesOfTheRun) {
  // Port 3 typed for one file fills entry 5 of a 20-line file loaded later.
  EditorRun run("G.CFG\nC\n1\nGTUSER.BBS\n5\n3\nS\n\nH.CFG\nS\nN\n");
  std::vector<std::string> entries = DefaultEntries();
  entries[1] = "D:\\GTUSER.BBS";
  entries[5] = "9";  // not in the 20-line file
  WriteFileBytes("H.CFG", FileText(FileLines(entries, false)));
  // G.CFG is new and gets GTUSER.BBS and port 3. S and an empty answer save it and ask for another
  // name, then H.CFG is loaded and saved, and N ends the run.
  RunConfigEditor(run.state);
  EXPECT_EQ(run.terminal.KeysLeft(), 0u);
  entries[5] = "3";
  entries[6] = "1";
  EXPECT_EQ(ReadFileBytes("H.CFG"), FileText(FileLines(entries, true)));
}

TEST(ConfigEditor, EntryStep) {
  struct Case {
    const char* keys;
    int line;
    int squares;
    const char* help;
  };
  const Case cases[] = {
      {"10\n", 10, 1,
       " Y = Display Originating BBS Name on Each Ad Displayed, N = Do not Display "},
      {"1\n", 1, 45, " Drive\\Path\\Filename of System File (Door.Sys, PCBoard.Sys, etc.) "},
      {"12\n", 12, 4, " Minimum Security Level Required to use the ADD option "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EditorRun run(std::string("FLEAMART.CFG\n") + c.keys);
    WriteFileBytes("FLEAMART.CFG", kDefaultFile);
    EXPECT_THROW(RunConfigEditor(run.state), InputEnded);
    const Screen& screen = run.screen();
    // The 16-character label comes first, then the squares, then the first cell past them, blank.
    EXPECT_EQ(TextAt(screen, 23, 1, 16 + c.squares + 1),
              "Enter New Data: " + std::string(c.squares, '\xFE') + " ");
    EXPECT_TRUE(HasColors(screen, 23, 1, 80, 0, 7));
    const std::string help = c.help;
    const int column = 41 - (static_cast<int>(help.size()) + 1) / 2;
    EXPECT_EQ(TextAt(screen, 24, column, static_cast<int>(help.size())), help);
    EXPECT_TRUE(HasColors(screen, 24, column, static_cast<int>(help.size()), 15, 4));
    // The value being changed is black on cyan.
    const std::string value = DefaultEntries()[c.line];
    EXPECT_EQ(TextAt(screen, c.line, 29, static_cast<int>(value.size())), value);
    EXPECT_TRUE(HasColors(screen, c.line, 29, static_cast<int>(value.size()), 0, 3));
    // The cursor waits right after the label, at column 17 of row 23, in the entry colors.
    EXPECT_EQ(screen.row, 23);
    EXPECT_EQ(screen.column, 17);
    EXPECT_EQ(screen.fg, 15);
    EXPECT_EQ(screen.bg, 4);
  }
}

TEST(ConfigEditor, EntryTooLongShowsTheLengthMessageAndAsksAgain) {
  const std::string too_long(46, 'A');
  const std::string longest(45, 'B');
  EditorRun run("FLEAMART.CFG\n1\n" + too_long + "\n" + longest + "\nS\nN\n");
  WriteFileBytes("FLEAMART.CFG", kDefaultFile);
  RunConfigEditor(run.state);
  EXPECT_EQ(run.terminal.KeysLeft(), 0u);
  ASSERT_EQ(run.terminal.paused_screens.size(), 1u);
  EXPECT_EQ(run.terminal.waited_seconds, 3);
  const Screen& screen = run.terminal.paused_screens[0];
  // The 49-character notice starts at 41 - (49 + 1) / 2 = 16 and ends at 64. Row 24 was blanked
  // from column 1 to 79 in 15 on 4, so column 80 keeps 0 on 7.
  EXPECT_EQ(TextAt(screen, 24, 16, 49), " ENTRY LENGTH TOO LONG !  -  Max = 45 Characters ");
  EXPECT_TRUE(HasColors(screen, 24, 16, 49, 1, 7));
  EXPECT_TRUE(HasColors(screen, 24, 1, 15, 15, 4));
  EXPECT_TRUE(HasColors(screen, 24, 65, 15, 15, 4));
  EXPECT_TRUE(HasColors(screen, 24, 80, 1, 0, 7));
  // The old value stays until an entry fits.
  EXPECT_EQ(RowText(screen, 1), " 1 System File            : C:\\BBS\\DOOR.SYS");

  std::vector<std::string> entries = DefaultEntries();
  entries[1] = longest;
  EXPECT_EQ(ReadFileBytes("FLEAMART.CFG"), FileText(FileLines(entries, false)));
}

// Setting 17 names FMSWAP's exchange files; a name FMSWAP would refuse at
// night is refused as it is typed, and the old value stays.
TEST(ConfigEditor, ExportFileNameIsCheckedAsItIsTyped) {
  // My Board and ../OUT are refused, each with a 3-second pause, 6 seconds in all; BOARDX is then
  // taken and saved.
  EditorRun run("FLEAMART.CFG\n17\nMy Board\n../OUT\nBOARDX\nS\nN\n");
  WriteFileBytes("FLEAMART.CFG", kDefaultFile);
  RunConfigEditor(run.state);
  EXPECT_EQ(run.terminal.KeysLeft(), 0u);
  ASSERT_EQ(run.terminal.paused_screens.size(), 2u);
  EXPECT_EQ(run.terminal.waited_seconds, 6);
  const std::string notice =
      " NOT A DOS FILE NAME !  -  Letters, Digits and !#$%&'()-@^_`{}~. Only ";
  const int column = 41 - (static_cast<int>(notice.size()) + 1) / 2;
  for (const Screen& screen : run.terminal.paused_screens) {
    EXPECT_EQ(TextAt(screen, 24, column, static_cast<int>(notice.size())), notice)
        << ScreenDump(screen);
    EXPECT_TRUE(HasColors(screen, 24, column, static_cast<int>(notice.size()), 1, 7));
    // During each pause row 17 still shows the old value, as a refused entry never reaches the
    // settings.
    EXPECT_EQ(RowText(screen, 17), "17 FMSWAP EXPORT File Name: FLEAMART");
  }
  std::vector<std::string> entries = DefaultEntries();
  entries[17] = "BOARDX";
  EXPECT_EQ(ReadFileBytes("FLEAMART.CFG"), FileText(FileLines(entries, false)));
}

TEST(ConfigEditor, CreateAnotherStartsFromTheFileJustSaved) {
  EditorRun run("A.CFG\nC\n2\nMy BBS\n7\nS\n\nB.CFG\nC\nS\ny\n\n");
  RunConfigEditor(run.state);
  EXPECT_EQ(run.terminal.KeysLeft(), 0u);
  std::vector<std::string> entries = DefaultEntries();
  entries[2] = "My BBS";
  const std::string saved = FileText(FileLines(entries, false));
  EXPECT_EQ(ReadFileBytes("A.CFG"), saved);
  EXPECT_EQ(ReadFileBytes("B.CFG"), saved);
  // An empty name at the file name step went back to the menu without the
  // closing step.
  EXPECT_EQ(RowText(run.screen(), 9), "");

  // A later visit in the same run still starts new files from them.
  run.terminal.AddKeys("C.CFG\nC\nS\nN\n");
  RunConfigEditor(run.state);
  EXPECT_EQ(ReadFileBytes("C.CFG"), saved);
}

TEST(ConfigEditor, DirectoryNameIsRefused) {
  EditorRun run("SubDir\n");
  std::filesystem::create_directory("SubDir");
  // The name is refused before anything is read or written. The next prompt shows the notice on
  // row 12, its middle cell at column 41 in 15 on 4.
  EXPECT_THROW(RunConfigEditor(run.state), InputEnded);
  const Screen& screen = run.screen();
  EXPECT_NE(RowText(screen, 12).find(" SubDir is a directory"), std::string::npos)
      << ScreenDump(screen);
  EXPECT_TRUE(HasColors(screen, 12, 41, 1, 15, 4));
  EXPECT_EQ(RowText(screen, 5), "Configuration File Name:");
  EXPECT_TRUE(std::filesystem::is_directory("SubDir"));
  EXPECT_TRUE(std::filesystem::is_empty("SubDir"));

  run.terminal.AddKeys("\n");
  // The notice lives only within one call, so the next call clears the screen and leaves row 12
  // blank.
  RunConfigEditor(run.state);
  EXPECT_EQ(RowText(run.screen(), 12), "");
}

TEST(ConfigEditor, FailedSaveKeepsTheSettingsForAnotherName) {
  // NoDir does not exist, so the save fails, and the system's message for the error number shows
  // at the next name prompt, where input ends.
  EditorRun run("NoDir/A.CFG\nC\n2\nKept BBS\nS\n");
  EXPECT_THROW(RunConfigEditor(run.state), InputEnded);
  const Screen& screen = run.screen();
  EXPECT_NE(RowText(screen, 12).find(" Cannot save NoDir/A.CFG: No such file or directory"),
            std::string::npos)
      << ScreenDump(screen);
  EXPECT_EQ(RowText(screen, 5), "Configuration File Name:");
  EXPECT_FALSE(std::filesystem::exists("NODIR"));

  // The failed save made the typed settings the defaults, so a new GOOD.CFG starts with Kept BBS.
  run.terminal.AddKeys("GOOD.CFG\nC\nS\nN\n");
  RunConfigEditor(run.state);
  std::vector<std::string> entries = DefaultEntries();
  entries[2] = "Kept BBS";
  EXPECT_EQ(ReadFileBytes("GOOD.CFG"), FileText(FileLines(entries, false)));
}

}  // namespace
}  // namespace fm

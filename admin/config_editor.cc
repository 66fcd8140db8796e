// The configuration setup editor: the sysop names a configuration file,
// changes its settings one by one and saves it, perhaps several files in a
// row.
#include "admin/config_editor.h"

#include <string>
#include <system_error>

#include "admin/admin.h"
#include "admin/config_editor_screen.h"
#include "common/console/console.h"
#include "common/files/files.h"

namespace fm {
namespace {

enum class Step { kFileName, kEditing, kClosing, kMainMenu };

// A new file: the warning and the choices under it.
constexpr Style kNotFoundWarning{4, 0};
constexpr Style kNotFoundChoices{3, 0};
constexpr Style kClosingText{13, 0};

// What went wrong, in words, without the temporary names of the file layer.
std::string Reason(const FileError& error) {
  if (error.error_number != 0) {
    return std::generic_category().message(error.error_number);
  }
  return error.what();
}

void LoadFile(EditorState& editor) {
  const std::vector<std::string> lines = ReadTextLines(editor.file_name);
  editor.config = ConfigFromLines(lines, editor.config, editor.gt_port, editor.gt_node);
  editor.extra_lines.clear();
  if (lines.size() > kConfigLines) {
    editor.extra_lines.assign(lines.begin() + kConfigLines, lines.end());
  }
}

// The door reads this file at any time: it is written anew beside the old
// one and then takes its place. Lines beyond the 22nd stay behind a 22-line
// file only: behind the 20-line form they would make the file read back
// with its settings shifted.
void SaveFile(const EditorState& editor) {
  WriteFileAtomically(editor.file_name, ConfigFileText(editor.config, editor.extra_lines));
}

// `notice` is what went wrong with the name typed before; it stands on
// row 12 while the next name is typed.
Step FileNameStep(AdminState& state, std::string& notice) {
  Console& console = state.console;
  EditorState& editor = state.editor;
  console.SetColor(kPlainText);
  console.ClearScreen();
  if (!notice.empty()) NoticeBar(console, 12, notice);
  console.MoveCursor(5, 1);
  console.SetColor(kPlainText);
  console.Write("Configuration File Name: ");
  console.SetColor(kTypedAnswer);
  const std::string name = console.ReadLine();
  console.SetColor(kPlainText);
  if (!notice.empty()) {
    BlankSpan(console, 12, 1, kScreenColumns);
    notice.clear();
  }
  if (name.empty()) return Step::kMainMenu;
  editor.file_name = name;

  if (FileLength(name) >= 0 && !FileExists(name)) {
    notice = name + " is a directory, not a file - choose another name";
    return Step::kFileName;
  }
  if (FileExists(name)) {
    try {
      LoadFile(editor);
    } catch (const FileError& error) {
      notice = "Cannot read " + name + ": " + Reason(error);
      return Step::kFileName;
    }
    return Step::kEditing;
  }

  console.SetColor(kNotFoundWarning);
  CenterText(console, 7, " Configuration File Not Found!     Creating New One! ");
  console.SetColor(kNotFoundChoices);
  CenterText(console, 9, "(C)ontinue    (Q)uit    (R)estart  ");
  const std::string answer = UpperCase(console.ReadLine());
  console.SetColor(kPlainText);
  if (answer == "Q") return Step::kClosing;
  if (answer == "C") {
    editor.config = editor.defaults;
    editor.extra_lines.clear();
    return Step::kEditing;
  }
  return Step::kFileName;
}

void ChangeField(Console& console, EditorState& editor, const ConfigField& field) {
  HighlightValue(console, editor.config, field.line);
  const std::string entry = ReadEntry(console, field, editor.config);
  if (!entry.empty()) {
    editor.config.line[field.line] = entry;
    if (field.line == kGtPortSetting) editor.gt_port = entry;
    if (field.line == kGtNodeSetting) editor.gt_node = entry;
  }
  RedrawValues(console, editor.config);
}

Step SaveStep(AdminState& state, std::string& notice) {
  Console& console = state.console;
  EditorState& editor = state.editor;
  try {
    SaveFile(editor);
  } catch (const FileError& error) {
    // The file on disk is as it was. The settings typed here become the
    // start of a new file, so that they can be saved under another name.
    editor.defaults = editor.config;
    notice = "Cannot save " + editor.file_name + ": " + Reason(error);
    return Step::kFileName;
  }
  ClearInputRows(console);
  CenterText(console, 21, "Create Another Configuration File? <Y/n> ");
  const std::string answer = UpperCase(console.ReadLine());
  if (answer == "Y" || answer.empty()) {
    editor.defaults = editor.config;
    return Step::kFileName;
  }
  return Step::kClosing;
}

Step EditingStep(AdminState& state, std::string& notice) {
  Console& console = state.console;
  EditorState& editor = state.editor;
  DrawEditingScreen(console, editor.config, editor.file_name);
  for (;;) {
    ClearInputRows(console);
    console.MoveCursor(23, 1);
    const std::string answer = UpperCase(console.ReadLine("Change (#)   (Q)uit   (S)ave: "));
    if (answer == "Q") return Step::kClosing;
    if (answer == "S") return SaveStep(state, notice);
    const std::optional<int16_t> line = ToInt16(ReadNumber(answer));
    const ConfigField* field = line ? EditableField(*line) : nullptr;
    if (field == nullptr) continue;
    if (IsGtSetting(field->line) && !HasGtLines(editor.config)) {
      RedrawValues(console, editor.config);
      continue;
    }
    ChangeField(console, editor, *field);
  }
}

void ClosingStep(Console& console) {
  console.ClearScreen();
  console.SetColor(kClosingText);
  CenterText(console, 9, " Configuration Setup Complete ! ");
  console.SetColor(kPlainText);
}

}  // namespace

void RunConfigEditor(AdminState& state) {
  std::string notice;
  Step step = Step::kFileName;
  for (;;) {
    switch (step) {
      case Step::kFileName: step = FileNameStep(state, notice); break;
      case Step::kEditing: step = EditingStep(state, notice); break;
      case Step::kClosing: ClosingStep(state.console); return;
      case Step::kMainMenu: return;
    }
  }
}

}  // namespace fm

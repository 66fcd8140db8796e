#include "admin/config_editor_screen.h"

#include <string>

#include "common/console/console.h"
#include "common/files/files.h"

namespace fm {
namespace {

constexpr int kValueColumn = 29;
constexpr int kValueWidth = 50;
constexpr char kSmallSquare = '\xFE';

constexpr Style kFileNameRow{10, 0};
constexpr Style kLineNumber{15, 0};
constexpr Style kSettingValue{14, 0};
// The value being changed, and what is typed in its place.
constexpr Style kHighlightedValue{0, 3};
constexpr Style kEntry{15, 4};
// Why an entry was refused.
constexpr Style kRefusalNotice{1, 7};

}  // namespace

const ConfigField* EditableField(int line) {
  for (const ConfigField& field : ConfigFields()) {
    if (field.line == line) return &field;
  }
  return nullptr;
}

void DrawEditingScreen(Console& console, const Config& config, const std::string& file_name) {
  console.SetColor(kFileNameRow);
  // The file as it stands on disk, or as a new one will be created there.
  CenterText(console, kScreenRows, " Configuration FileName: " + DosName(file_name));
  console.SetColor(kPlainText);
  for (int row = 5; row <= 9; ++row) BlankSpan(console, row, 1, kScreenColumns);
  for (const ConfigField& field : ConfigFields()) {
    console.MoveCursor(field.line, 1);
    console.SetColor(kLineNumber);
    console.Write(field.line < 10 ? " " + std::to_string(field.line) : std::to_string(field.line));
    console.SetColor(kFieldLabel);
    console.WriteLine(field.label);
  }
  console.SetColor(kPlainText);
  RedrawValues(console, config);
}

void RedrawValues(Console& console, const Config& config) {
  const bool gt_lines = HasGtLines(config);
  console.SetColor(kSettingValue);
  for (const ConfigField& field : ConfigFields()) {
    console.MoveCursor(field.line, kValueColumn);
    console.Write(std::string(kValueWidth, ' '));
    console.MoveCursor(field.line, kValueColumn);
    if (IsGtSetting(field.line) && !gt_lines) continue;
    // A longer value read from a file carries on into the next row, as
    // any write does.
    console.Write(config.line[field.line]);
  }
  console.SetColor(kPlainText);
}

void HighlightValue(Console& console, const Config& config, int line) {
  console.SetColor(kHighlightedValue);
  console.MoveCursor(line, kValueColumn);
  console.Write(config.line[line]);
}

std::string ReadEntry(Console& console, const ConfigField& field, const Config& config) {
  const size_t max_length = static_cast<size_t>(field.max_length);
  for (;;) {
    ClearInputRows(console);
    console.SetColor(kNoticeBar);
    CenterText(console, 24, field.help);
    console.MoveCursor(23, 1);
    console.SetColor(kInputBar);
    console.Write("Enter New Data: " + std::string(max_length, kSmallSquare));
    console.MoveCursor(23, 17);
    console.SetColor(kEntry);
    std::string entry = console.ReadLine();
    std::string refusal;
    if (entry.size() > max_length) {
      refusal = " ENTRY LENGTH TOO LONG !  -  Max = " + std::to_string(max_length) + " Characters ";
    } else if (field.line == kExportFileSetting && !IsDosNameText(entry)) {
      // FMSWAP refuses such a name at night; better to hear it now.
      refusal = " NOT A DOS FILE NAME !  -  Letters, Digits and !#$%&'()-@^_`{}~. Only ";
    } else {
      return entry;
    }

    BlankSpan(console, 24, 1, kScreenColumns - 1);
    console.SetColor(kRefusalNotice);
    CenterText(console, 24, refusal);
    RedrawValues(console, config);
    console.Pause(3);
  }
}

}  // namespace fm

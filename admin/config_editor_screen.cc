#include "admin/config_editor_screen.h"

#include <string>

#include "common/console/console.h"

namespace fm {
namespace {

constexpr int kValueColumn = 29;
constexpr int kValueWidth = 50;
constexpr char kSmallSquare = '\xFE';
constexpr int kExportFileLine = 17;  // FMSWAP EXPORT File Name

// A value read from a file may be longer than its area; what does not fit
// is not drawn, so it cannot spill into the next row.
std::string_view Shown(const std::string& value) {
  return std::string_view(value).substr(0, kValueWidth);
}

}  // namespace

const ConfigField* EditableField(int line) {
  for (const ConfigField& field : ConfigFields()) {
    if (field.line == line) return &field;
  }
  return nullptr;
}

void DrawEditingScreen(Console& console, const Config& config,
                       const std::string& file_name) {
  console.SetColor(10, 0);
  const std::string title = " Configuration FileName: " + UpperCase(file_name);
  CenterText(console, 25, std::string_view(title).substr(0, kScreenColumns));
  console.SetColor(7, 0);
  for (int row = 5; row <= 9; ++row) {
    console.MoveCursor(row, 1);
    console.Write(std::string(kScreenColumns, ' '));
  }
  for (const ConfigField& field : ConfigFields()) {
    console.MoveCursor(field.line, 1);
    console.SetColor(15, 0);
    console.Write(field.line < 10 ? " " + std::to_string(field.line)
                                  : std::to_string(field.line));
    console.SetColor(13, 0);
    console.WriteLine(field.label);
  }
  console.SetColor(7, 0);
  RedrawValues(console, config);
}

void RedrawValues(Console& console, const Config& config) {
  const bool gt_lines = HasGtLines(config);
  console.SetColor(14, 0);
  for (const ConfigField& field : ConfigFields()) {
    console.MoveCursor(field.line, kValueColumn);
    console.Write(std::string(kValueWidth, ' '));
    console.MoveCursor(field.line, kValueColumn);
    if ((field.line == 5 || field.line == 6) && !gt_lines) continue;
    console.Write(Shown(config.line[field.line]));
  }
  console.SetColor(7, 0);
}

void HighlightValue(Console& console, const Config& config, int line) {
  console.SetColor(0, 3);
  console.MoveCursor(line, kValueColumn);
  console.Write(Shown(config.line[line]));
}

std::string ReadEntry(Console& console, const ConfigField& field,
                      const Config& config) {
  const size_t max_length = static_cast<size_t>(field.max_length);
  for (;;) {
    ClearInputRows(console);
    console.SetColor(15, 4);
    CenterText(console, 24, field.help);
    console.MoveCursor(23, 1);
    console.SetColor(0, 7);
    console.Write("Enter New Data: " + std::string(max_length, kSmallSquare));
    console.MoveCursor(23, 17);
    console.SetColor(15, 4);
    std::string entry = console.ReadLine();
    std::string refusal;
    if (entry.size() > max_length) {
      refusal = " ENTRY LENGTH TOO LONG !  -  Max = " + std::to_string(max_length) +
                " Characters ";
    } else if (field.line == kExportFileLine && !IsDosNameText(entry)) {
      // FMSWAP refuses such a name at night; better to hear it now.
      refusal = " NOT A DOS FILE NAME !  -  Letters, Digits and !#$%&'()-@^_`{}~. Only ";
    } else {
      return entry;
    }

    console.MoveCursor(24, 1);
    console.Write(std::string(79, ' '));
    console.SetColor(1, 7);
    CenterText(console, 24, refusal);
    RedrawValues(console, config);
    console.Pause(3);
  }
}

}  // namespace fm

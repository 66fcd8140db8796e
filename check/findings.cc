/*
 * Collects finding lines per file, grouped in the order files are first named. It keeps at most
 * kLinesPerFile lines per file and counts the rest, while count_ includes both. Print writes each
 * group's lines, then one summary line for its unshown findings. Shown and Quoted escape file
 * bytes for display.
 */
#include "check/findings.h"

#include <cstdio>
#include <utility>

namespace fm {

// A linear search over the groups, adding a group the first time a file is named. The reference
// returned can be invalidated by a later new group, so no caller keeps it across calls.
Findings::Group& Findings::GroupOf(std::string_view file) {
  for (Group& group : groups_) {
    if (group.file == file) return group;
  }
  groups_.push_back(Group{std::string(file), {}, 0});
  return groups_.back();
}

bool Findings::Shows(std::string_view file) {
  // This also creates the file's group, which fixes its place in the print order even before any
  // line is kept.
  return GroupOf(file).lines.size() < static_cast<size_t>(kLinesPerFile);
}

void Findings::CountUnshown(std::string_view file) {
  ++count_;
  ++GroupOf(file).more;
}

// Past the limit a line is counted but dropped. With kLinesPerFile 20, a 25th finding for one file
// raises that group's more to 5.
void Findings::AddLine(std::string_view file, std::string line) {
  if (!Shows(file)) {
    CountUnshown(file);
    return;
  }
  ++count_;
  GroupOf(file).lines.push_back(std::move(line));
}

void Findings::Add(std::string_view file, std::string_view what, std::string_view remedy) {
  AddLine(file, std::string(file) + ": " + std::string(what) + "; " + std::string(remedy));
}

void Findings::Add(std::string_view file, int64_t record, std::string_view what,
                   std::string_view remedy) {
  AddLine(file, std::string(file) + ":" + std::to_string(record) + ": " + std::string(what) + "; " +
                    std::string(remedy));
}

void Findings::Print(std::ostream& out) const {
  for (const Group& group : groups_) {
    for (const std::string& line : group.lines) out << line << '\n';
    if (group.more > 0) {
      out << group.file << ": " << group.more
          << " more findings like those above; fix them and run fmcheck again\n";
    }
  }
}

std::string Shown(std::string_view bytes) {
  std::string shown;
  for (const char ch : bytes) {
    const auto byte = static_cast<unsigned char>(ch);
    // Backslash is escaped too, so every backslash in the output starts an escape. A tab becomes
    // \x09 and a backslash \x5C.
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      shown += ch;
    } else {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02X", byte);
      shown += code;
    }
  }
  return shown;
}

std::string Quoted(std::string_view bytes) {
  // Exact matches only. A blank inside a longer text stays a plain space within the quotes.
  if (bytes == " ") return "\" \" (a blank)";
  if (bytes == std::string_view("\0", 1)) return "\\x00 (a zero byte)";
  return "\"" + Shown(bytes) + "\"";
}

}  // namespace fm

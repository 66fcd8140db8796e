// What the board check found: one line per finding,
// "FILE[:RECORD]: what is wrong; what to do", grouped by file.
#ifndef FM_CHECK_FINDINGS_H_
#define FM_CHECK_FINDINGS_H_

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

// A broken file can hold thousands of faults of one kind; after this many
// lines of one file the rest are counted in one line, so cron mail stays
// readable.
constexpr int kLinesPerFile = 20;

class Findings {
 public:
  void Add(std::string_view file, std::string_view what, std::string_view remedy);
  void Add(std::string_view file, int64_t record, std::string_view what, std::string_view remedy);
  // For faults a file can hold once per record: `make_what()` builds the
  // text only when the line will be shown, and a finding past the shown
  // lines is only counted, so a badly broken file stays quick to check.
  template <typename MakeWhat>
  void AddEach(std::string_view file, int64_t record, MakeWhat make_what, std::string_view remedy) {
    if (Shows(file)) {
      Add(file, record, make_what(), remedy);
    } else {
      CountUnshown(file);
    }
  }
  template <typename MakeWhat>
  void AddEach(std::string_view file, MakeWhat make_what, std::string_view remedy) {
    if (Shows(file)) {
      Add(file, make_what(), remedy);
    } else {
      CountUnshown(file);
    }
  }

  int64_t count() const { return count_; }
  // The lines, grouped by file in the order the files were first named.
  void Print(std::ostream& out) const;

 private:
  struct Group {
    std::string file;
    std::vector<std::string> lines;
    int64_t more = 0;
  };
  Group& GroupOf(std::string_view file);
  bool Shows(std::string_view file);
  void CountUnshown(std::string_view file);
  void AddLine(std::string_view file, std::string line);

  std::vector<Group> groups_;
  int64_t count_ = 0;
};

// Bytes from a file as they may be shown: printable ASCII kept, anything
// else (control bytes, code page 437 letters) as \xNN, so nothing from a
// file can drive the terminal.
std::string Shown(std::string_view bytes);
// `Shown` in double quotes, with names for the blank and the zero byte
// when they stand alone.
std::string Quoted(std::string_view bytes);

}  // namespace fm

#endif  // FM_CHECK_FINDINGS_H_

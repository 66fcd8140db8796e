// Files a run left behind: work files of a run that stopped, exchange files
// an import refused or kept, and an exchange log whose last run stopped.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/board.h"
#include "common/config/exchange_names.h"
#include "common/files/files.h"
#include "common/files/pending_pair.h"
#include "common/records/ad_record.h"
#include "common/records/message_record.h"
#include "common/records/prepaid_entry.h"

namespace fm {
namespace {

constexpr int kDateWidth = 10;
// FMSWAP's log lines are short; a longer one is none of its own.
constexpr size_t kLongestLogLine = 64 * 1024;

void CheckWorkFiles(Board& board) {
  for (const char* name :
       {kAdNewFile, kAdNewIndexFile, kMessageNewFile, kMessageNewIndexFile, kPrepaidNewFile}) {
    if (FileExists(name)) {
      board.findings.Add(name, "work copy of a purge, re-index or conversion that stopped",
                         "delete it by hand; the file it was to replace is whole");
    }
  }
  if (FileExists(kPairMarkerFile)) {
    // Every program but this one and FMWEB completes the pair as it starts.
    board.findings.Add(kPairMarkerFile,
                       "a data file and its index were being replaced when a run stopped",
                       "start FMADMIN (or FMSWAP, FMUPGRD, FMVIEWER), which completes it first");
  }
  for (const char* pattern : {"*.AX$", "*.MX$"}) {
    for (const std::string& name : FindFiles(pattern)) {
      board.findings.Add(Shown(name), "work copy of an export that stopped",
                         "the next FMSWAP EXPORT removes this board's own and sends their "
                         "records again; delete any other by hand");
    }
  }
  for (const std::string& name : FindFiles("*.EXP")) {
    board.findings.Add(Shown(name), "exchange file of the previous release", "run FMUPGRD /EXP");
  }
}

// What the log says last about an exchange file still present.
struct LastWord {
  enum Kind { kNone, kRefused, kKept, kUnreadable, kUndeletable } kind = kNone;
  std::string date;
  std::string detail;  // the full file (kKept), or why (kUnreadable, kUndeletable)
};

// A log text that carries the system's reason for a file, split where the
// reason goes.
struct AroundReason {
  std::string before;
  std::string after;
};

AroundReason SplitAtReason(std::string (*text)(std::string_view, std::string_view),
                           const std::string& name) {
  const std::string marked = text(name, "\n");
  const size_t at = marked.find('\n');
  return {marked.substr(0, at), marked.substr(at + 1)};
}

// The reason when `text` is the line `around` makes with one.
std::optional<std::string> ReasonIn(const std::string& text, const AroundReason& around) {
  if (text.size() < around.before.size() + around.after.size() ||
      !text.starts_with(around.before) || !text.ends_with(around.after)) {
    return std::nullopt;
  }
  return text.substr(around.before.size(),
                     text.size() - around.before.size() - around.after.size());
}

void CheckLog(Board& board) {
  if (!FileExists(kSwapLogFile)) return;
  // Every entry the import would try, a pipe or a directory included.
  std::vector<std::string> exchange_files = FindEntries("*.AXP");
  for (std::string& name : FindEntries("*.MXP")) exchange_files.push_back(std::move(name));

  // The log lines that would speak of the files present, built by the same
  // texts the import writes.
  struct Said {
    size_t file;
    LastWord::Kind kind;
    std::string database;
  };
  std::map<std::string, Said> texts;
  for (size_t i = 0; i < exchange_files.size(); ++i) {
    const std::string& name = exchange_files[i];
    texts[InvalidFileText(name)] = {i, LastWord::kRefused, ""};
    for (const char* database : {kAdDataFile, kAdIndexFile, kMessageDataFile, kMessageIndexFile}) {
      texts[DatabaseFullText(database, name)] = {i, LastWord::kKept, database};
    }
  }

  std::vector<AroundReason> unreadable, undeletable;
  for (const std::string& name : exchange_files) {
    unreadable.push_back(SplitAtReason(UnreadableFileText, name));
    undeletable.push_back(SplitAtReason(UndeletableFileText, name));
  }
  std::vector<LastWord> last(exchange_files.size());
  const std::string taken_prefix = " IMPORT File: ";
  // A log of years of runs: read a line at a time, keeping the last one.
  TextLineReader log(kSwapLogFile, kLongestLogLine);
  ++board.files_checked;
  std::string line, last_line;
  while (log.ReadLine(line)) {
    if (!line.empty()) last_line = line;
    if (line.size() < kDateWidth) continue;
    const std::string date = line.substr(0, kDateWidth);
    const std::string text = line.substr(kDateWidth);
    if (const auto said = texts.find(text); said != texts.end()) {
      last[said->second.file] = {said->second.kind, date, said->second.database};
    } else if (text.starts_with(taken_prefix)) {
      for (size_t i = 0; i < exchange_files.size(); ++i) {
        if (text.starts_with(taken_prefix + exchange_files[i] + "   ")) last[i] = {};
      }
    } else {
      for (size_t i = 0; i < exchange_files.size(); ++i) {
        if (auto reason = ReasonIn(text, unreadable[i])) {
          last[i] = {LastWord::kUnreadable, date, *reason};
        } else if (auto why = ReasonIn(text, undeletable[i])) {
          last[i] = {LastWord::kUndeletable, date, *why};
        }
      }
    }
  }
  for (size_t i = 0; i < exchange_files.size(); ++i) {
    const std::string name = Shown(exchange_files[i]);
    const std::string date = Shown(last[i].date);
    if (last[i].kind == LastWord::kRefused) {
      board.findings.Add(
          name, "refused by the import of " + date + ": empty, or a record without the V30 mark",
          "delete it by hand");
    } else if (last[i].kind == LastWord::kKept) {
      board.findings.Add(name,
                         "kept by the import of " + date + ", " + last[i].detail + " was full",
                         "run FMADMIN choice 2 (purge), then FMSWAP IMPORT");
    } else if (last[i].kind == LastWord::kUnreadable) {
      board.findings.Add(name,
                         "passed over by the import of " + date + ": " + Shown(last[i].detail),
                         "mend that, then the next FMSWAP IMPORT takes it; or delete it by hand");
    } else if (last[i].kind == LastWord::kUndeletable) {
      board.findings.Add(
          name, "taken by the import of " + date + " but not deleted: " + Shown(last[i].detail),
          "delete it by hand; its records are in the database");
    }
  }

  const std::string stopped = StoppedText("");
  if (last_line.size() > kDateWidth && last_line.substr(kDateWidth).starts_with(stopped)) {
    board.findings.Add(kSwapLogFile,
                       "the last FMSWAP run, on " + Shown(last_line.substr(0, kDateWidth)) +
                           ", stopped: " + Shown(last_line.substr(kDateWidth + stopped.size())),
                       "mend the cause and run FMSWAP again");
  }
}

}  // namespace

void CheckLeftBehind(Board& board) {
  CheckLog(board);
  CheckWorkFiles(board);
}

}  // namespace fm

// Files a run left behind: work files of a run that stopped, exchange files
// an import refused or kept, and an exchange log whose last run stopped.
#include <map>
#include <string>
#include <vector>

#include "check/board.h"
#include "common/config/exchange_names.h"
#include "common/files/files.h"
#include "common/records/ad_record.h"
#include "common/records/message_record.h"
#include "common/records/prepaid_entry.h"

namespace fm {
namespace {

// The marker a replace of a data file and its index leaves while it runs.
constexpr char kPairMarker[] = "FMPAIR.PND";
constexpr int kDateWidth = 10;

void CheckWorkFiles(Board& board) {
  for (const char* name : {kAdNewFile, kAdNewIndexFile, kMessageNewFile, kMessageNewIndexFile,
                           kPrepaidNewFile}) {
    if (FileExists(name)) {
      board.findings.Add(name, "work copy of a purge, re-index or conversion that stopped",
                         "delete it by hand; the file it was to replace is whole");
    }
  }
  if (FileExists(kPairMarker)) {
    // Every program but this one and FMWEB completes the pair as it starts.
    board.findings.Add(kPairMarker, "a data file and its index were being replaced when a run stopped",
                       "start FMADMIN (or FMSWAP, FMUPGRD, FMVIEWER), which completes it first");
  }
  for (const char* pattern : {"*.AX$", "*.MX$"}) {
    for (const std::string& name : FindFiles(pattern)) {
      board.findings.Add(Shown(name), "work copy of an export that stopped",
                         "delete it by hand; the next export sends its records again");
    }
  }
  for (const std::string& name : FindFiles("*.EXP")) {
    board.findings.Add(Shown(name), "exchange file of the previous release", "run FMUPGRD /EXP");
  }
}

// What the log says last about an exchange file still present.
struct LastWord {
  enum Kind { kNone, kRefused, kKept } kind = kNone;
  std::string date;
  std::string database;  // the full file, for kKept
};

void CheckLog(Board& board) {
  std::vector<std::string> exchange_files = FindFiles("*.AXP");
  for (std::string& name : FindFiles("*.MXP")) exchange_files.push_back(std::move(name));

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

  if (!FileExists(kSwapLogFile)) return;
  const std::vector<std::string> lines = ReadTextLines(kSwapLogFile);
  ++board.files_checked;
  std::vector<LastWord> last(exchange_files.size());
  const std::string taken_prefix = " IMPORT File: ";
  for (const std::string& line : lines) {
    if (line.size() < kDateWidth) continue;
    const std::string text = line.substr(kDateWidth);
    if (const auto said = texts.find(text); said != texts.end()) {
      last[said->second.file] = {said->second.kind, line.substr(0, kDateWidth),
                                 said->second.database};
    } else if (text.starts_with(taken_prefix)) {
      for (size_t i = 0; i < exchange_files.size(); ++i) {
        if (text.starts_with(taken_prefix + exchange_files[i] + "   ")) last[i] = {};
      }
    }
  }
  for (size_t i = 0; i < exchange_files.size(); ++i) {
    const std::string name = Shown(exchange_files[i]);
    const std::string date = Shown(last[i].date);
    if (last[i].kind == LastWord::kRefused) {
      board.findings.Add(name,
                         "refused by the import of " + date +
                             ": empty, or a record without the V30 mark",
                         "delete it by hand");
    } else if (last[i].kind == LastWord::kKept) {
      board.findings.Add(name,
                         "kept by the import of " + date + ", " + last[i].database + " was full",
                         "run FMADMIN choice 2 (purge), then FMSWAP IMPORT");
    }
  }

  const std::string stopped = StoppedText("");
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    if (line->empty()) continue;
    if (line->size() > kDateWidth && line->substr(kDateWidth).starts_with(stopped)) {
      board.findings.Add(kSwapLogFile,
                         "the last FMSWAP run, on " + Shown(line->substr(0, kDateWidth)) +
                             ", stopped: " + Shown(line->substr(kDateWidth + stopped.size())),
                         "mend the cause and run FMSWAP again");
    }
    break;
  }
}

}  // namespace

void CheckLeftBehind(Board& board) {
  CheckLog(board);
  CheckWorkFiles(board);
}

}  // namespace fm

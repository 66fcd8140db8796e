#include "exchange/swap.h"

#include <optional>
#include <string>
#include <vector>

#include "common/config/category.h"
#include "common/console/program.h"
#include "common/files/files.h"
#include "common/files/pending_pair.h"
#include "common/records/ad_record.h"
#include "exchange/command_line.h"
#include "exchange/export.h"
#include "exchange/import_ads.h"
#include "exchange/import_messages.h"
#include "exchange/swap_log.h"
#include "exchange/swap_setup.h"

namespace fm {

namespace {

constexpr Style kUsageText{10, 0};

void ShowUsage(Console& console) {
  console.ClearScreen();
  console.SetColor(kNoticeBar);
  CenterText(console, 6, ">>>>> INVALID COMMAND LINE ENTRY! <<<<<");
  console.SetColor(kUsageText);
  CenterText(console, 11, "Valid Command Line Entries:");
  CenterText(console, 12, "^^^^^^^^^^^^^^^^^^^^^^^^^^^");
  CenterText(console, 14, "FMSWAP IMPORT FLEAMART.CFG");
  CenterText(console, 15, "FMSWAP EXPORT FLEAMART.CFG");
  CenterText(console, 16, "FMSWAP IMPEXP FLEAMART.CFG");
  CenterText(console, 18, "FMSWAP HUBIMPORT FLEAMART.CFG");
  CenterText(console, 19, "FMSWAP HUBEXPORT FLEAMART.CFG");
  CenterText(console, 20, "FMSWAP HUBIMPEXP FLEAMART.CFG");
  console.WriteLine();
}

void ShowStartup(Console& console) {
  console.ClearScreen();
  console.SetColor(kTitleBar);
  CenterText(console, 1, " Swapmarket Ads/Messages  IMPORT/EXPORT  System ");
  CenterText(console, 2, " v3.0    07/14/93 ");
  console.MoveCursor(4, 1);
  console.SetColor(kProgressLabel);
  console.Write("Command Line Validation: ");
  console.SetColor(kPlainText);
  console.Write("COMPLETE");
  console.MoveCursor(5, 1);
  console.SetColor(kProgressLabel);
  console.Write("Config  File Validation: ");
  console.SetColor(kPlainText);
}

// The export file setting of the configuration file; stops the run when
// the file cannot be read or ends before it.
std::string ReadExportFileSetting(const std::string& config_name) {
  const std::string unreadable = "Configuration File " + config_name + " Cannot be Read";
  if (!FileExists(config_name)) {
    throw WrongCommandLine("no configuration file " + config_name);
  }
  std::vector<std::string> lines;
  try {
    lines = ReadTextLines(config_name);
  } catch (const FileError&) {
    throw FatalError(unreadable);
  }
  if (lines.empty()) throw WrongCommandLine("configuration file " + config_name + " is empty");
  std::optional<std::string> setting = ExportFileSetting(lines);
  if (!setting) {
    throw FatalError("Configuration File " + config_name +
                     " Ends Before its FMSWAP EXPORT File Name");
  }
  return *setting;
}

SwapRun StartRun(Console& console, const Clock& clock, const SwapCommand& command) {
  SwapRun run;
  run.mode = command.mode;
  run.config_name = command.config_name;

  const std::string setting = ReadExportFileSetting(run.config_name);
  console.MoveCursor(5, 26);
  console.Write("COMPLETE");

  // The name comes from a text file anyone with the sysop's editor can
  // change; it must never lead outside this directory.
  if (!IsDosNameText(setting)) {
    throw FatalError(UnsafeExportNameText(setting, run.config_name));
  }
  // Without its ad database and its category file a directory is no
  // board: a run here would make empty databases and take in (and delete)
  // exchange files meant for a board.
  if (!FileExists(kAdDataFile) && !FileExists(kCategoryFile)) {
    throw FatalError(std::string("Neither ") + kAdDataFile + " nor " + kCategoryFile +
                     " Here: Not a Board Directory");
  }
  run.base_name = ExportBaseName(setting);
  Generator generator;
  std::optional<std::string> suffix = ChooseSuffix(generator, clock, run.base_name);
  if (!suffix) {
    throw FatalError("No Free Exchange File Name for \"" + run.base_name + "\" After " +
                     std::to_string(kSuffixTries) + " Tries");
  }
  run.suffix = *suffix;
  run.ad_file = run.base_name + run.suffix + ".AXP";
  run.message_file = run.base_name + run.suffix + ".MXP";

  run.exclusion_present = FileExists(kExclusionFile);
  if (run.exclusion_present) run.excluded_categories = LoadExclusionList(clock);
  return run;
}

void RunPasses(Console& console, const Clock& clock, const SwapRun& run) {
  console.SetColor(kPlainText);
  if (RunsImport(run.mode)) {
    ImportAds(console, clock, run.mode, run.base_name);
    ImportMessages(console, clock, run.mode, run.base_name);
  }
  if (RunsExport(run.mode)) {
    ExportAds(console, clock, run);
    ExportMessages(console, clock, run);
  }
}

void ShowStopReason(Console& console, const std::string& reason) {
  // Cut so that the bar keeps its blank at the right end.
  NoticeBar(console, 18, reason.substr(0, kScreenColumns - 2));
  console.SetColor(kPlainText);
  console.MoveCursor(22, 1);
}

// The sysop reads the log the next morning, so a stop is noted there as
// well as on the screen.
void ReportStop(Console& console, const Clock& clock, const std::string& reason) {
  try {
    AppendLogLine(clock, StoppedText(reason));
  } catch (const FatalError&) {
    // The stop itself is reported all the same.
  }
  ShowStopReason(console, reason);
}

}  // namespace

void RunSwap(Console& console, const Clock& clock, std::string_view command_tail) {
  std::string problem;
  const std::optional<SwapCommand> command = ParseSwapCommand(command_tail, &problem);
  if (!command) {
    ShowUsage(console);
    throw WrongCommandLine(problem);
  }
  ShowStartup(console);
  try {
    CompletePendingPair();
    const SwapRun run = StartRun(console, clock, *command);
    RunPasses(console, clock, run);
  } catch (const WrongCommandLine& wrong) {
    // Nothing was done, so nothing goes into the log either.
    ShowStopReason(console, wrong.what());
    throw;
  } catch (const FatalError& error) {
    ReportStop(console, clock, error.what());
    throw;
  }
  console.MoveCursor(22, 1);
}

}  // namespace fm

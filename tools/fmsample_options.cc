// The command line of fmsample.
#include "tools/fmsample_options.h"

#include <cerrno>
#include <cstdlib>

namespace fm {

const char kSampleUsage[] =
    "usage: fmsample DIR [--ads N] [--messages N] [--prepaid N] [--seed S]\n"
    "                    [--today mm-dd-yyyy] [--overwrite] [--old]\n"
    "\n"
    "Writes a sample board into DIR (created if missing): FLEAMART.CFG with the\n"
    "default settings, FLEAMART.CAT, FLEAMART.DAT/INX, FMMSG.DAT/INX and PREPAID.\n"
    "Also exchange files (.AXP, .MXP, FMEXPORT.CAT) and reader packets under\n"
    "READER/. The same seed and date always give the same files.\n"
    "\n"
    "  --ads N          ads to write, 0 to 32767 (default 200)\n"
    "  --messages N     messages to write, 0 to 32767 (default 100)\n"
    "  --prepaid N      prepaid entries to write, 0 to 32767 (default 20)\n"
    "  --seed S         seed of the random mix, a whole number (default 1)\n"
    "  --today DATE     the day the board is dated from, mm-dd-yyyy or m-d-yyyy\n"
    "                   (default: today's date of the system clock)\n"
    "  --overwrite      replace board files already in DIR (without it an\n"
    "                   existing board is left alone and nothing is written)\n"
    "  --old            also the files of the previous release: an old-layout\n"
    "                   FLEAMART.DAT and old .EXP exchange files, for fmupgrd\n";

namespace {

// True, with `value` set, when text is only decimal digits giving a number no greater than max.
// The first-character check rejects "-1", "+1" and leading blanks, which strtoull would otherwise
// take. errno catches overflow, and *end catches trailing characters as in "12x".
bool ReadWhole(const std::string& text, unsigned long long max, unsigned long long& value) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  errno = 0;
  char* end = nullptr;
  value = std::strtoull(text.c_str(), &end, 10);
  return errno == 0 && *end == '\0' && value <= max;
}

}  // namespace

bool ParseSampleArguments(const std::vector<std::string>& args, const Clock& clock,
                          SampleArguments& result, std::string& error) {
  // Resets everything, so a reused result carries nothing over from an earlier call.
  result = SampleArguments{};
  // The clock's date comes first, and a later --today replaces it.
  result.options.today = TodayDate(clock);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--overwrite") {
      result.options.overwrite = true;
      continue;
    }
    // Help stops parsing at once and succeeds, even with no directory or with bad arguments after
    // it.
    if (arg == "--help" || arg == "-h") {
      error.clear();
      result.help = true;
      return true;
    }
    // Every other word starting with "--" takes the next argument as its value whatever it looks
    // like, so "--ads --overwrite" fails on the count.
    if (arg.rfind("--", 0) == 0) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return false;
      }
      const std::string& value = args[++i];
      unsigned long long number = 0;
      if (arg == "--ads" || arg == "--messages" || arg == "--prepaid") {
        if (!ReadWhole(value, kMaxRecords, number)) {
          error = arg + " takes a count from 0 to 32767, not \"" + value + "\"";
          return false;
        }
        // Binds to the field the option names, so one parse serves all three counts.
        int& count = arg == "--ads"        ? result.options.ads
                     : arg == "--messages" ? result.options.messages
                                           : result.options.prepaid;
        count = static_cast<int>(number);
      } else if (arg == "--seed") {
        // Accepts any 64-bit value.
        if (!ReadWhole(value, ~0ull, number)) {
          error = "--seed takes a whole number, not \"" + value + "\"";
          return false;
        }
        result.options.seed = number;
      } else if (arg == "--today") {
        std::optional<Date> date = ParseDate(value);
        if (!date) {
          error = "--today takes a date as mm-dd-yyyy, not \"" + value + "\"";
          return false;
        }
        result.options.today = *date;
      } else {
        error = "unknown option " + arg;
        return false;
      }
      continue;
    }
    // A word that is not an option names the directory, and a second such word is an error.
    if (!result.directory.empty()) {
      error = "only one directory, please: \"" + result.directory + "\" and \"" + arg + "\"";
      return false;
    }
    result.directory = arg;
  }
  if (result.directory.empty()) {
    error = "no directory given";
    return false;
  }
  return true;
}

}  // namespace fm

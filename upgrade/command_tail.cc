#include "upgrade/command_tail.h"

#include <optional>
#include <string>

#include "common/console/console.h"
#include "common/console/program.h"

namespace fm {

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// A sign, digits with perhaps a point, perhaps an exponent: a word that is
// a number as a whole, not one that merely begins with one.
bool IsNumberWord(std::string_view word) {
  size_t at = 0;
  if (at < word.size() && (word[at] == '+' || word[at] == '-')) ++at;
  bool digits = false;
  while (at < word.size() && IsDigit(word[at])) ++at, digits = true;
  if (at < word.size() && word[at] == '.') {
    ++at;
    while (at < word.size() && IsDigit(word[at])) ++at, digits = true;
  }
  if (!digits) return false;
  if (at < word.size() && (word[at] == 'E' || word[at] == 'D')) {
    ++at;
    if (at < word.size() && (word[at] == '+' || word[at] == '-')) ++at;
    if (at == word.size() || !IsDigit(word[at])) return false;
    while (at < word.size() && IsDigit(word[at])) ++at;
  }
  return at == word.size();
}

// Whatever the tail holds besides the switches and one number, which would
// otherwise start a database conversion no one asked for.
std::optional<std::string> StrayWord(std::string text) {
  for (const char* name : {"/EXPOFF", "/EXP"}) {
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at)) {
      text.replace(at, std::string_view(name).size(), " ");
    }
  }
  bool number_seen = false;
  size_t at = text.find_first_not_of(' ');
  while (at != std::string::npos) {
    const size_t end = std::min(text.find(' ', at), text.size());
    const std::string word = text.substr(at, end - at);
    if (!IsNumberWord(word) || number_seen) return word;
    number_seen = true;
    at = text.find_first_not_of(' ', end);
  }
  return std::nullopt;
}

}  // namespace

UpgradeTail ParseUpgradeTail(std::string_view tail) {
  std::string upper = UpperCase(std::string(tail));
  upper.erase(0, upper.find_first_not_of(' '));

  if (std::optional<std::string> stray = StrayWord(upper)) {
    throw WrongCommandLine("unknown switch or number of days " + *stray + "; nothing was changed");
  }
  UpgradeTail result;
  std::optional<int16_t> days = ToInt16(ReadNumber(upper));
  if (!days) {
    throw WrongCommandLine("days must be between -32768 and 32767; nothing was changed");
  }
  result.days = *days == 0 ? 30 : *days;
  result.exchange_files = upper.find("/EXP") != std::string::npos;
  result.ask = upper.find("/EXPOFF") == std::string::npos;
  return result;
}

}  // namespace fm

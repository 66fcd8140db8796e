/*
 * Parses fmweb's arguments into SiteOptions and holds the usage text printed for --help.
 * ParseWebCommand walks the arguments once. A "--name=value" is split at its first '='; a named
 * option otherwise takes the following argument; anything not starting with '-' is the
 * configuration file. After the loop it requires --out, then checks --base-url with UsableBaseUrl
 * and gives it a trailing slash. Each problem is thrown as WrongCommandLine with a message that
 * starts by naming the argument, which the tests match on.
 */
#include "web/command_line.h"

#include "common/console/program.h"

namespace fm {

const char kWebUsage[] =
    "Usage: fmweb [FLEAMART.CFG] --out DIR [--title TEXT] [--base-url URL]\n"
    "Writes the board's current ads as a static web site into DIR: index.html,\n"
    "one page per category, style.css and the Atom feed feed.xml. Run it in\n"
    "the board's directory; it reads the configuration file (FLEAMART.CFG when\n"
    "none is named), FLEAMART.CAT and FLEAMART.DAT and changes none of them.\n"
    "  --out DIR       the site's directory, replaced as a whole; not the\n"
    "                  board's directory\n"
    "  --title TEXT    the site's title (default: the BBS name and\n"
    "                  \"Swapmarket Ads\")\n"
    "  --base-url URL  where the site is served (http:// or https://), for\n"
    "                  absolute links in the feed\n"
    "  --help          this text\n"
    "  --version       the program's version\n";

namespace {

// A URL that can stand in an attribute and a feed as it is.
bool UsableBaseUrl(const std::string& url) {
  const bool scheme = url.starts_with("http://") || url.starts_with("https://");
  // host is the index just past "://". It is read only after the scheme test, so "://" is then
  // known to be present.
  const size_t host = url.find("://") + 3;
  if (!scheme || host >= url.size() || url[host] == '/') return false;
  for (char c : url) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7f ||
        std::string_view("\"'<>\\`{}|^").find(c) != std::string_view::npos)
      return false;
  }
  return true;
}

}  // namespace

SiteOptions ParseWebCommand(const std::vector<std::string>& arguments) {
  SiteOptions options;
  bool config_named = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    // A copy, so resize below can cut the name off without changing arguments[i]. The
    // unknown-option message at 135 quotes the full original text.
    std::string argument = arguments[i];
    std::string value;
    bool has_value = false;
    // Only "--" arguments are split at '=', so a configuration file name holding '=' stays whole.
    if (argument.starts_with("--")) {
      const size_t equals = argument.find('=');
      if (equals != std::string::npos) {
        value = argument.substr(equals + 1);
        argument.resize(equals);
        has_value = true;
      }
    }
    // Each starts empty and takes no empty value, so a set one was given.
    struct Option {
      const char* name;
      std::string* target;
    } option_table[] = {
        {"--out", &options.out}, {"--title", &options.title}, {"--base-url", &options.base_url}};
    Option* option = nullptr;
    for (Option& candidate : option_table)
      if (argument == candidate.name) option = &candidate;
    if (option) {
      if (!option->target->empty()) throw WrongCommandLine(argument + " is given twice");
      if (!has_value) {
        // An option given as the last argument, such as a lone "--out", has nothing to take.
        if (i + 1 >= arguments.size()) throw WrongCommandLine(argument + " needs a value");
        // The next argument is taken whatever it is: "--title --out" sets the title to "--out".
        value = arguments[++i];
      }
      if (value.empty()) throw WrongCommandLine(argument + " needs a value");
      *option->target = value;
      continue;
    }
    // Single-dash arguments are refused as well, so "-o" is reported as unknown rather than taken
    // as a file name.
    if (argument.starts_with("-")) throw WrongCommandLine("unknown option " + arguments[i]);
    if (config_named) throw WrongCommandLine("more than one configuration file: " + argument);
    options.config_file = argument;
    config_named = true;
  }
  // config_file keeps its SiteOptions default ("FLEAMART.CFG" in the tests) when none is named,
  // but --out has no default.
  if (options.out.empty()) throw WrongCommandLine("--out DIR is missing");
  if (!options.base_url.empty()) {
    if (!UsableBaseUrl(options.base_url))
      throw WrongCommandLine(
          "--base-url needs an http:// or https:// URL without blanks or quotes");
    if (!options.base_url.ends_with('/')) options.base_url += '/';
  }
  return options;
}

}  // namespace fm

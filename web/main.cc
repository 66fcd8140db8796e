// FMWEB: the board's current ads as a static web site and an Atom feed.
#include <iostream>

#include "common/calendar/calendar.h"
#include "common/console/program.h"
#include "web/command_line.h"
#include "web/site.h"

int main(int argc, char** argv) {
  const fm::ProgramInfo program{"fmweb", fm::kWebUsage};
  return fm::RunProgramWithoutScreen(
      program, argc, argv, [](const std::vector<std::string>& arguments) {
        const fm::SiteOptions options = fm::ParseWebCommand(arguments);
        fm::SystemClock clock;
        const fm::SiteSummary summary = fm::BuildSite(options, clock);
        std::cout << fm::SummaryLine(summary, options.out) << std::endl;
      });
}

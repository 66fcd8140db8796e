// fmsample: writes a sample board directory.
#include "tools/fmsample.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tools/fmsample_options.h"
#include "tools/sample_exchange.h"
#include "tools/sample_old.h"
#include "tools/sample_packets.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // --old: the board as the previous release left it, for FMUPGRD.
  const bool old_board = std::erase(args, std::string("--old")) > 0;
  fm::SampleArguments arguments;
  std::string error;
  fm::SystemClock clock;
  // Bad arguments exit with status 2 after the usage text; help exits 0 before any directory is
  // made.
  if (!fm::ParseSampleArguments(args, clock, arguments, error)) {
    std::fprintf(stderr, "fmsample: %s\n\n%s", error.c_str(), fm::kSampleUsage);
    return 2;
  }
  if (arguments.help) {
    std::fputs(fm::kSampleUsage, stdout);
    return 0;
  }
  try {
    std::filesystem::create_directories(arguments.directory);
    // The directory is made and entered first, so the writers below work in it; --old adds
    // WriteOldSample after the other three.
    std::filesystem::current_path(arguments.directory);
    fm::WriteSampleBoard(arguments.options);
    fm::WriteSampleExchange(arguments.options);
    fm::WriteSamplePackets(arguments.options);
    if (old_board) fm::WriteOldSample(arguments.options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fmsample: %s\n", e.what());
    return 1;
  }
  return 0;
}

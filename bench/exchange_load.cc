// fmbench_exchange: the files of the exchange benchmark, in the current
// directory of a sample board.
//   fmbench_exchange import FILES PER_FILE   FILES .AXP and .MXP files of
//                                            PER_FILE records, a third repeats
//   fmbench_exchange export ADS MESSAGES     databases where every record
//                                            is still to be sent
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "common/files/files.h"
#include "tools/sample_exchange.h"

namespace {

void WriteExportBoard(int ads, int messages) {
  fm::SampleOptions options;
  fm::SampleRandom random(options.seed, "export load");
  fm::RecordFile ad_file(fm::kAdDataFile, fm::kAdRecordSize, fm::Share::kPlain,
                         fm::RecordFile::Start::kEmpty);
  for (int n = 1; n <= ads; ++n) {
    fm::AdRecord ad = fm::SampleIncomingAd(random, options.today, 1 + n % 8, n);
    ad.export_flag = ' ';
    fm::WriteAd(ad_file, n, ad);
  }
  ad_file.Close();
  fm::RecordFile message_file(fm::kMessageDataFile, fm::kMessageRecordSize, fm::Share::kPlain,
                              fm::RecordFile::Start::kEmpty);
  for (int n = 1; n <= messages; ++n) {
    fm::MessageRecord message = fm::SampleIncomingMessage(random, options.today, 1 + n % 8, n);
    message.export_flag = ' ';
    fm::WriteMessage(message_file, n, message);
  }
  message_file.Close();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: fmbench_exchange import FILES PER_FILE | export ADS MESSAGES\n", stderr);
    return 2;
  }
  const std::string what = argv[1];
  const int first = std::atoi(argv[2]);
  const int second = std::atoi(argv[3]);
  try {
    if (what == "import") {
      fm::SampleOptions options;
      options.ads = fm::kMaxRecords;  // repeats drawn from every stored record
      options.messages = fm::kMaxRecords;
      fm::WriteExchangeLoad(options, first, second);
    } else if (what == "export") {
      WriteExportBoard(first, second);
    } else {
      std::fputs("fmbench_exchange: import or export\n", stderr);
      return 2;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fmbench_exchange: %s\n", e.what());
    return 1;
  }
  return 0;
}

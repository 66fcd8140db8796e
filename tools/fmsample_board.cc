// The board's text files and the order in which the sample is written.
#include <string>

#include "common/config/category.h"
#include "common/config/config.h"
#include "common/files/files.h"
#include "tools/fmsample.h"

namespace fm {

namespace {

// One line of FLEAMART.CAT each: number, name, days an ad runs, whether the
// category is paid, fee, whether ads need the sysop, fixed or variable run.
// Some names are quoted (a few hold commas), some are not.
const char* const kCategoryLines[] = {
    "1,\"Autos, Trucks & Vans\",30,\"Y\",5.00,\"N\",\"F\"",
    "2,\"Motorcycles\",30,\"Y\",5.00,\"N\",\"F\"",
    "3,\"Boats, Motors & Trailers\",60,\"Y\",5.00,\"N\",\"F\"",
    "4,Computers,30,N,0,N,V",
    "5,\"Computer Software\",30,\"N\",0.00,\"N\",\"V\"",
    "6,\"Modems, Terminals & Printers\",30,\"N\",0.00,\"N\",\"V\"",
    "7,\"Electronics\",30,\"N\",0.00,\"N\",\"V\"",
    "8,\"Stereo, TV & Video\",30,\"N\",0.00,\"N\",\"V\"",
    "9,Appliances,30,N,0,N,V",
    "10,\"Furniture\",30,\"N\",0.00,\"N\",\"V\"",
    "11,\"Antiques & Collectibles\",60,\"N\",0.00,\"N\",\"V\"",
    "12, \"Sporting Goods\", 30, \"N\", 0.00, \"N\", \"V\"",
    "13,\"Musical Instruments\",30,\"N\",0.00,\"N\",\"V\"",
    "14,\"Tools & Equipment\",30,\"N\",0.00,\"N\",\"V\"",
    "15,\"Pets & Supplies\",14,\"N\",0.00,\"N\",\"F\"",
    "16,\"Real Estate\",90,\"Y\",10.00,\"Y\",\"F\"",
    "17,\"Help Wanted\",30,\"Y\",7.50,\"Y\",\"F\"",
    "18,\"Services\",90,\"Y\",7.50,\"Y\",\"F\"",
    "19,\"Garage Sales\",7,\"N\",0.00,\"N\",\"F\"",
    "20,\"Wanted to Buy\",30,\"N\",0.00,\"N\",\"V\"",
    "21,\"Free Stuff\",14,\"N\",0.00,\"N\",\"F\"",
    "22,\"Miscellaneous\",30,\"N\",0.00,\"N\",\"V\"",
};
constexpr int kCategoryCount = sizeof kCategoryLines / sizeof kCategoryLines[0];

}  // namespace

int SampleCategoryCount() { return kCategoryCount; }

void CheckNotPresent(const SampleOptions& options, std::initializer_list<std::string_view> names) {
  if (options.overwrite) return;
  for (std::string_view name : names) {
    if (FileExists(name))
      throw FatalError(DosName(name) +
                       " already exists here; give --overwrite to replace the board's files");
  }
}

void WriteSampleConfig(const SampleOptions&) {
  WriteFileAtomically("FLEAMART.CFG", ConfigFileText(DefaultConfig()));
}

void WriteSampleCategories(const SampleOptions&) {
  std::string text;
  for (const char* line : kCategoryLines) {
    text += line;
    text += "\r\n";
  }
  WriteFileAtomically(kCategoryFile, text);
}

void WriteSampleBoard(const SampleOptions& options) {
  CheckNotPresent(options, {"FLEAMART.CFG", kCategoryFile, kAdDataFile, kAdIndexFile,
                            kMessageDataFile, kMessageIndexFile, kPrepaidFile});
  // One line per part of the board; parts added later go at the end.
  WriteSampleConfig(options);
  WriteSampleCategories(options);
  WriteSampleAds(options);
  WriteSampleMessages(options);
  WriteSamplePrepaid(options);
}

}  // namespace fm

#include "tools/sample_packets.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/files/files.h"

namespace fm {

namespace {

// The door's own label column; the reader prints its labels over it.
const char* const kDoorLabels[8] = {
    "Message     : ", "Category    : ", "Ad Origin   : ", "Caller Name : ",
    "Date        : ", "Item        : ", "Item Cost   : ", "Contact Info: ",
};

const char* const kCategoryNames[] = {
    "Autos, Trucks & Vans",
    "Motorcycles",
    "Boats, Motors & Trailers",
    "Computers",
    "Computer Software",
    "Modems, Terminals & Printers",
    "Electronics",
    "Stereo, TV & Video",
    "Appliances",
    "Furniture",
    "Antiques & Collectibles",
    "Sporting Goods",
    "Musical Instruments",
    "Tools & Equipment",
    "Pets & Supplies",
    "Real Estate",
    "Help Wanted",
    "Services",
    "Garage Sales",
    "Wanted to Buy",
    "Free Stuff",
    "Miscellaneous",
};

// Text lines typed by callers on other boards: code page 437 letters and
// symbols, and control bytes that must only ever show as glyphs (CR and LF
// end a packet line wherever they stand, so they never stand inside one).
const char* const kOddLines[] = {
    "Caf\x82 table, ni\xA4o's bicycle and a cr\x8Ame br\x96l\x82"
    "e set, \x9C"
    "20 the lot.",
    "Gr\x94\xE1"
    "e 42, M\x81nchen \xAF \xAE"
    "Ex-Stra\xE1"
    "e \xAF\xAF J\x94rg \x84 Co.",
    "\xC9\xCD\xCD\xCD\xCD\xBB  Boxed like new  \xC9\xCD\xCD\xCD\xCD\xBB  \x01 \x02 \x03 \x04 \x05 "
    "\x06",
    "Call now!\x07\x07\x07 Tabs\there\tand there, a shift-out\x0Ein the middle.",
    "\x1B[2J\x1B[HScreen cleared? \x1B]0;Window title\x07 \x1B[31mred\x1B[0m \x9B"
    "6n",
    "Form feed \x0C vertical tab \x0B backspace \x08 delete \x7F escape \x1B end.",
};

std::string Padded(std::string text, size_t width) {
  text.resize(std::max(width, text.size()), ' ');
  return text;
}

std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// One ad block of 40 lines as the door writes it.
std::vector<std::string> AdBlock(const AdRecord& ad, const std::vector<std::string>& text) {
  const int category = ad.category >= 1 && ad.category <= 22 ? ad.category : 22;
  const std::string values[8] = {
      "Ad #" + std::to_string(static_cast<long>(std::floor(ad.ad_number))),
      kCategoryNames[category - 1],
      Trimmed(GetText(ad.origin)),
      GetText(ad.caller_name),
      GetText(ad.posted_date),
      GetText(ad.item),
      Trimmed(GetText(ad.item_cost)),
      Trimmed(GetText(ad.contact_info)),
  };
  std::vector<std::string> block;
  for (int n = 0; n < 8; ++n) block.push_back(kDoorLabels[n] + values[n]);
  block.push_back(std::string(75, '-'));
  for (int k = 0; k < 30; ++k)
    block.push_back(k < static_cast<int>(text.size()) ? text[k] : std::string(75, ' '));
  block.push_back(std::string(75, '='));
  return block;
}

// The text lines of the ad, with a remainder when `long_text` is set, and
// now and then an odd line from kOddLines.
std::vector<std::string> AdText(SampleRandom& random, const AdRecord& ad, bool long_text,
                                int& odd) {
  std::vector<std::string> text;
  for (const auto& line : ad.lines) text.push_back(GetText(line));
  while (!text.empty() && text.back() == std::string(75, ' ')) text.pop_back();
  if (long_text) {
    for (const std::string& line : SampleTextLines(random, random.Between(16, 26), 75, 30))
      if (text.size() < 30) text.push_back(Padded(line, 75));
    if (text.size() <= 10) text.resize(11, Padded("(continued)", 75));
  }
  if (random.Percent(40) && text.size() < 30) {
    text.push_back(Padded(kOddLines[odd % (sizeof kOddLines / sizeof kOddLines[0])], 75));
    ++odd;
  }
  return text;
}

std::string PacketText(const std::vector<std::vector<std::string>>& blocks, const char* line_end,
                       int short_block_lines = 0) {
  std::string packet;
  for (const auto& block : blocks)
    for (const std::string& line : block) packet += line + line_end;
  // A short last block, as a broken download leaves it.
  if (short_block_lines > 0 && !blocks.empty())
    for (int n = 0; n < short_block_lines; ++n) packet += blocks.front()[n] + line_end;
  return packet;
}

std::vector<std::vector<std::string>> Blocks(SampleRandom& random, const SampleOptions& options,
                                             int count, int& odd) {
  std::vector<std::vector<std::string>> blocks;
  for (int number = 1; number <= count; ++number) {
    const AdRecord ad = SampleAd(random, options.today);
    // Every third ad runs past its tenth line.
    std::vector<std::string> text = AdText(random, ad, number % 3 == 2, odd);
    blocks.push_back(AdBlock(ad, text));
  }
  return blocks;
}

}  // namespace

void WriteSamplePackets(const SampleOptions& options) {
  CheckNotPresent(options, {"READER/ADS0421", "READER/UNIX/ADS0421", "READER/BADPKT/ADS"});
  std::filesystem::create_directories("READER/UNIX");
  std::filesystem::create_directories("READER/BADPKT");
  SampleRandom random(options.seed, "packets");
  int odd = 0;

  std::vector<std::vector<std::string>> blocks = Blocks(random, options, 12, odd);
  // Every odd line at least once, in an ad of its own.
  std::vector<std::string> odd_text;
  for (const char* line : kOddLines) odd_text.push_back(Padded(line, 75));
  blocks.push_back(AdBlock(SampleAd(random, options.today), odd_text));
  // Looks empty past line 10, but an empty line is not 75 blanks: the
  // reader offers the remainder.
  std::vector<std::string> almost_blank(11, std::string(75, ' '));
  almost_blank[0] = Padded("Only one line of text here.", 75);
  almost_blank[10] = "";
  blocks.push_back(AdBlock(SampleAd(random, options.today), almost_blank));
  WriteFileAtomically("READER/ADS0421", PacketText(blocks, "\r\n"));

  WriteFileAtomically("READER/UNIX/ADS0421", PacketText(Blocks(random, options, 4, odd), "\n"));
  WriteFileAtomically("READER/BADPKT/ADS", PacketText(Blocks(random, options, 2, odd), "\r\n", 17));
}

}  // namespace fm

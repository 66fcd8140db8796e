// FLEAMART.DAT and FLEAMART.INX of the sample board.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/fmsample.h"

namespace fm {

namespace {

// Goods for one category: SampleAd picks one of the four items at random and a whole-dollar price
// from low to high inclusive. When high is 0 the fixed price text is used instead and low is
// ignored.
struct CategoryGoods {
  const char* items[4];
  int low, high;      // price range in dollars
  const char* price;  // instead of a range, when high is 0
};

// Indexed by category number - 1, in the order of FLEAMART.CAT.
const CategoryGoods kGoods[] = {
    {{"1987 Ford Ranger XLT", "1984 Chevy Citation", "Dodge Caravan LE 1989", "Toyota Pickup 4x4"},
     900,
     8500,
     nullptr},
    {{"Honda CB750 Nighthawk", "Yamaha Virago 535", "Kawasaki KZ440", "Moped, runs"},
     300,
     3500,
     nullptr},
    {{"16 ft bass boat", "Evinrude 9.9 HP outboard", "Boat trailer, galvanized",
      "Canoe, 17 ft aluminum"},
     150,
     6000,
     nullptr},
    {{"IBM PC/AT 286, 40MB", "386SX-16 with VGA", "Amiga 500 with 1MB", "Laptop 286, 20MB HD"},
     200,
     1800,
     nullptr},
    {{"WordPerfect 5.1, sealed", "Lotus 1-2-3 rel. 2.3", "Flight Simulator 4.0",
      "Turbo Pascal 6.0"},
     15,
     250,
     nullptr},
    {{"US Robotics 14.4 modem", "2400 baud internal modem", "Epson LX-810 printer",
      "Wyse 50 terminal"},
     25,
     450,
     nullptr},
    {{"Radio Shack scanner", "Oscilloscope, 20 MHz", "CB radio with antenna", "Soldering station"},
     20,
     400,
     nullptr},
    {{"25 inch color TV", "VCR, 4 head HiFi", "Technics receiver 100W", "CD player, 5 disc"},
     40,
     600,
     nullptr},
    {{"Kenmore washer & dryer", "Microwave oven, 1.2 cu ft", "Chest freezer 15 cu ft",
      "Window air conditioner"},
     30,
     500,
     nullptr},
    {{"Oak dining table, 6 chairs", "Sleeper sofa, blue", "Waterbed, king size",
      "Computer desk with hutch"},
     25,
     900,
     nullptr},
    {{"Baseball cards 1950s lot", "Depression glass set", "Antique wall clock",
      "Lionel trains, O gauge"},
     20,
     1500,
     nullptr},
    {{"Golf clubs, full set", "Exercise bike", "Mountain bike 21 speed", "Bowling ball and bag"},
     20,
     450,
     nullptr},
    {{"Fender Stratocaster", "Yamaha keyboard PSR", "Drum set, 5 piece", "Trumpet, student model"},
     90,
     900,
     nullptr},
    {{"Table saw, 10 inch", "Air compressor 5 HP", "Craftsman tool chest", "Generator 4000 watt"},
     40,
     900,
     nullptr},
    {{"AKC Labrador puppies", "Aquarium 55 gal complete", "Bird cage, large",
      "Dog house, insulated"},
     10,
     350,
     nullptr},
    {{"3 BR ranch on 2 acres", "Lake lot with dock", "Duplex, both sides rented",
      "Mobile home 14x70"},
     9000,
     32000,
     nullptr},
    {{"Part time data entry", "Experienced mechanic", "Babysitter, weekends",
      "Paper route available"},
     0,
     0,
     "$5.25/hr"},
    {{"Lawn mowing and trimming", "PC repair and upgrades", "Resume typing service",
      "Piano lessons"},
     10,
     60,
     nullptr},
    {{"Garage sale Saturday 8-2", "Moving sale, everything", "Multi-family yard sale",
      "Church rummage sale"},
     0,
     0,
     "Bargains!"},
    {{"Wanted: 386 motherboard", "Wanted: pickup topper", "Wanted: old ham radios",
      "Wanted: Commodore 64"},
     0,
     0,
     "Will pay cash"},
    {{"Free firewood, you haul", "Free kittens to good home", "Free piano, needs tuning",
      "Free magazines, 10 years"},
     0,
     0,
     "Free"},
    {{"Misc. household items", "Box of paperback novels", "Sewing machine",
      "Christmas decorations"},
     5,
     150,
     nullptr},
};

// Contact lines for snprintf, each with one %04d slot for a number from 100 to 9999, so 100 prints
// as 0100.
const char* const kContactForms[] = {
    "Call 555-%04d evenings",
    "Voice (612) 555-%04d",
    "Leave E-mail on this board, or call 555-%04d",
    "555-%04d after 6 PM, ask for the owner",
    "Pager 555-%04d",
};

// Kinds of ad the sample must contain. kRandom gets RandomStatus's random mix, each other value is
// applied by ApplyCase to an otherwise ordinary ad, and the non-whole and duplicate cases act
// through the number WriteSampleAds chooses.
enum class Case {
  kRandom,
  kPaddedFuture,
  kPlainFuture,
  kDeletedOne,
  kDeletedTwo,
  kExpiredYesterdayPadded,
  kExpiredLongAgoPlain,
  kExpiresTodayPadded,
  kExpiresTodayPlain,
  kZeroCategory,
  kWaitingW,
  kWaitingM,
  kWaitingQ,
  kWaitingY,
  kWaitingSmallW,
  kWaitingSmallM,
  kWaitingOther,
  kWaitingBlank,
  kExported,
  kExportZeroByte,
  kExportSmallY,
  kVisibleBlank,
  kVisibleZeroByte,
  kUnreadableBlank,
  kUnreadableMonth,
  kUnreadableWord,
  kLongText,
  kLongName,
  kNonWholeNumber,
  kDuplicate,
  kDuplicateNonWhole,
};

// Every case above shows at least once when the board has enough ads,
// spread evenly through the file; the duplicates come last so that they
// have something to repeat.
constexpr Case kRequired[] = {
    Case::kPaddedFuture,
    Case::kPlainFuture,
    Case::kDeletedOne,
    Case::kDeletedTwo,
    Case::kExpiredYesterdayPadded,
    Case::kExpiredLongAgoPlain,
    Case::kExpiresTodayPadded,
    Case::kExpiresTodayPlain,
    Case::kZeroCategory,
    Case::kWaitingW,
    Case::kWaitingM,
    Case::kWaitingQ,
    Case::kWaitingY,
    Case::kWaitingSmallW,
    Case::kWaitingSmallM,
    Case::kWaitingOther,
    Case::kWaitingBlank,
    Case::kExported,
    Case::kExportZeroByte,
    Case::kExportSmallY,
    Case::kVisibleBlank,
    Case::kVisibleZeroByte,
    Case::kUnreadableBlank,
    Case::kUnreadableMonth,
    Case::kUnreadableWord,
    Case::kLongText,
    Case::kLongName,
    Case::kNonWholeNumber,
    Case::kDuplicate,
    Case::kDuplicateNonWhole,
};
// PlanCases spreads this many cases over the file.
constexpr int kRequiredCount = sizeof kRequired / sizeof kRequired[0];

// Returns a 1-based plan in which entry n is the case of ad n and entry 0 is never used. With at
// least kRequiredCount ads the cases sit at 1 + j*ads/kRequiredCount, so 200 ads put them at 1, 7,
// 14 ... 194, all distinct. With fewer ads only the first `ads` cases fit, at positions 1 to ads,
// so a 10-ad board has no duplicate case.
std::vector<Case> PlanCases(int ads) {
  std::vector<Case> plan(ads + 1, Case::kRandom);
  // With no ads the plan is only the unused entry 0.
  if (ads <= 0) return plan;
  int count = std::min(ads, kRequiredCount);
  for (int j = 0; j < count; ++j) {
    int position = ads >= kRequiredCount ? 1 + j * ads / kRequiredCount : j + 1;
    plan[position] = kRequired[j];
  }
  return plan;
}

// Writes the date in padded or plain form as asked; RandomStatus and ApplyCase use both, so the
// file holds each form.
std::string Expiration(Date date, bool padded) {
  return padded ? PaddedDate(date) : PlainDate(date);
}

// Fills the ad's text lines from `sentences` sentences. SampleTextLines caps the result at
// kAdTextLines, so k never runs past ad.lines, and lines after the result keep what they held.
void AddText(SampleRandom& random, AdRecord& ad, int sentences) {
  std::vector<std::string> lines = SampleTextLines(random, sentences, kAdLineWidth, kAdTextLines);
  for (size_t k = 0; k < lines.size(); ++k) SetText(ad.lines[k], lines[k]);
}

// The door's status fields of an ad not picked for a particular case.
void RandomStatus(SampleRandom& random, Date today, AdRecord& ad) {
  // Out of 100 rolls, 5 set deleted to 1 and 2 set it to 2; the rest keep SampleAd's value.
  int roll = random.Below(100);
  if (roll < 5)
    ad.deleted = 1;
  else if (roll < 7)
    ad.deleted = 2;
  // About one ad in a hundred gets category 0, which no line of FLEAMART.CAT uses.
  if (random.Percent(1)) ad.category = 0;

  // This is drawn before the expiration roll, so whichever band is chosen below writes the same
  // form for this ad.
  bool padded = random.Percent(55);
  // Expiration bands out of 100: 78 up to a year ahead, 5 within a week, 10 up to 400 days past
  // and 4 today. One each gets a blank, an impossible date or a word, and none of these three is a
  // date.
  roll = random.Below(100);
  if (roll < 78)
    SetText(ad.expiration, Expiration(AddDays(today, random.Between(1, 365)), padded));
  else if (roll < 83)
    SetText(ad.expiration, Expiration(AddDays(today, random.Between(1, 7)), padded));
  else if (roll < 93)
    SetText(ad.expiration, Expiration(AddDays(today, -random.Between(1, 400)), padded));
  else if (roll < 97)
    SetText(ad.expiration, Expiration(today, padded));
  else if (roll < 98)
    SetText(ad.expiration, "          ");
  else if (roll < 99)
    SetText(ad.expiration, "02-30-1994");
  else
    SetText(ad.expiration, "NONE");

  // The length code of an approved ad is drawn uniformly from these seven entries, so 'M' comes
  // three times in seven.
  static const char kApprovedCodes[] = {'M', 'M', 'M', 'W', 'Q', 'Y', ' '};
  ad.length_code = kApprovedCodes[random.Below(sizeof kApprovedCodes)];
  // Visibility out of 100: 6 are waiting ('N') with a code from kWaitingCodes, 2 are blank and 1
  // is a zero byte. The rest keep SampleAd's 'Y'.
  roll = random.Below(100);
  if (roll < 6) {
    // Besides the four upper-case codes there are lower-case ones, an unknown letter and a blank,
    // with 'M' listed twice.
    static const char kWaitingCodes[] = {'W', 'M', 'Q', 'Y', 'M', 'w', 'm', 'q', 'y', ' ', 'X'};
    ad.visible = 'N';
    ad.length_code = kWaitingCodes[random.Below(sizeof kWaitingCodes)];
  } else if (roll < 8) {
    ad.visible = ' ';
  } else if (roll < 9) {
    ad.visible = '\0';
  }

  // Export flag out of 100: 40 'Y', 45 blank, 7 zero byte, 4 'y' and 4 'N'.
  roll = random.Below(100);
  if (roll < 40)
    ad.export_flag = 'Y';
  else if (roll < 85)
    ad.export_flag = ' ';
  else if (roll < 92)
    ad.export_flag = '\0';
  else if (roll < 96)
    ad.export_flag = 'y';
  else
    ad.export_flag = 'N';
}

// Imposes a required case on an ad built by SampleAd. kPaddedFuture and the number cases change
// nothing here: SampleAd already dates the ad 30 days ahead in padded form, and WriteSampleAds
// sets the number. Only kLongText draws from `random`.
void ApplyCase(Case c, Date today, SampleRandom& random, AdRecord& ad) {
  switch (c) {
    case Case::kRandom:
    case Case::kNonWholeNumber:
    case Case::kDuplicate:
    case Case::kDuplicateNonWhole:
    case Case::kPaddedFuture: break;
    // 45 days ahead, in plain form.
    case Case::kPlainFuture: SetText(ad.expiration, PlainDate(AddDays(today, 45))); break;
    case Case::kDeletedOne: ad.deleted = 1; break;
    case Case::kDeletedTwo: ad.deleted = 2; break;
    case Case::kExpiredYesterdayPadded:
      SetText(ad.expiration, PaddedDate(AddDays(today, -1)));
      break;
    // 400 days in the past, in plain form.
    case Case::kExpiredLongAgoPlain: SetText(ad.expiration, PlainDate(AddDays(today, -400))); break;
    case Case::kExpiresTodayPadded: SetText(ad.expiration, PaddedDate(today)); break;
    case Case::kExpiresTodayPlain: SetText(ad.expiration, PlainDate(today)); break;
    case Case::kZeroCategory: ad.category = 0; break;
    case Case::kWaitingW:
      ad.visible = 'N';
      ad.length_code = 'W';
      break;
    case Case::kWaitingM:
      ad.visible = 'N';
      ad.length_code = 'M';
      break;
    case Case::kWaitingQ:
      ad.visible = 'N';
      ad.length_code = 'Q';
      break;
    case Case::kWaitingY:
      ad.visible = 'N';
      ad.length_code = 'Y';
      break;
    case Case::kWaitingSmallW:
      ad.visible = 'N';
      ad.length_code = 'w';
      break;
    case Case::kWaitingSmallM:
      ad.visible = 'N';
      ad.length_code = 'm';
      break;
    case Case::kWaitingOther:
      ad.visible = 'N';
      ad.length_code = 'X';
      break;
    case Case::kWaitingBlank:
      ad.visible = 'N';
      ad.length_code = ' ';
      break;
    case Case::kExported: ad.export_flag = 'Y'; break;
    case Case::kExportZeroByte: ad.export_flag = '\0'; break;
    case Case::kExportSmallY: ad.export_flag = 'y'; break;
    case Case::kVisibleBlank: ad.visible = ' '; break;
    case Case::kVisibleZeroByte: ad.visible = '\0'; break;
    case Case::kUnreadableBlank: SetText(ad.expiration, ""); break;
    case Case::kUnreadableMonth: SetText(ad.expiration, "13-45-1994"); break;
    case Case::kUnreadableWord: SetText(ad.expiration, "NEVER"); break;
    // Every line but the last is filled from 60 sentences. The last line is then written full of
    // '=', so the text reaches the final line, and the item gets a long name.
    case Case::kLongText: {
      std::vector<std::string> lines = SampleTextLines(random, 60, kAdLineWidth, kAdTextLines - 1);
      for (size_t k = 0; k < lines.size(); ++k) SetText(ad.lines[k], lines[k]);
      SetText(ad.lines[kAdTextLines - 1], std::string(kAdLineWidth, '='));
      SetText(ad.item, "Complete home office: computer, printer, desk and more");
      break;
    }
    case Case::kLongName: SetText(ad.caller_name, "Frankie J. Vanderbilt-Ashcombe"); break;
  }
}

}  // namespace

// Builds one ad only from `random`, drawing in a fixed order, so two generators made from the same
// seed and stream give equal ads. WriteSampleAds relies on this to repeat an ad from its content
// seed alone.
AdRecord SampleAd(SampleRandom& random, Date today) {
  AdRecord ad = BlankAd();
  SetText(ad.caller_name, SampleCallerName(random));
  ad.category = static_cast<int16_t>(random.Between(1, SampleCategoryCount()));
  // kGoods is indexed by category - 1. The modulo keeps the index inside kGoods if there are more
  // categories than goods: category 23 with 22 entries would take entry 0.
  const CategoryGoods& goods = kGoods[(ad.category - 1) % (sizeof kGoods / sizeof kGoods[0])];
  // Posted from 0 to 60 days before today.
  SetText(ad.posted_date, PaddedDate(AddDays(today, -random.Between(0, 60))));
  SetText(ad.item, goods.items[random.Below(4)]);

  // One buffer serves first the price and then the contact line; snprintf cuts output longer than
  // 80 bytes.
  char text[80];
  if (goods.high == 0) {
    SetText(ad.item_cost, goods.price);
  } else {
    int dollars = random.Between(goods.low, goods.high);
    const char* form = random.Pick({"$%d", "$%d OBO", "$%d or best offer", "$%d firm"});
    std::snprintf(text, sizeof text, form, dollars);
    // One priced ad in twenty offers a trade. The price draws have already been made, so the order
    // of later draws does not change.
    SetText(ad.item_cost, random.Percent(5) ? "Trade" : text);
  }
  std::snprintf(text, sizeof text, random.Pick(kContactForms), random.Between(100, 9999));
  SetText(ad.contact_info, text);
  AddText(random, ad, random.Between(1, 7));
  // This board is the origin; WriteSampleAds replaces it when the number belongs to another board.
  SetText(ad.origin, kSampleBoards[0]);
  ad.ad_number = random.Between(100000, 999999);
  // The defaults of a live ad: visible, expiring 30 days after today in padded form, length code
  // 'M' and not exported. RandomStatus and ApplyCase change these afterwards.
  ad.visible = 'Y';
  SetText(ad.expiration, PaddedDate(AddDays(today, 30)));
  ad.length_code = 'M';
  ad.export_flag = ' ';
  return ad;
}

// Writes options.ads ads and an index record for each, record n for ad n. The "ads" stream decides
// each ad's case, duplication, number and status. The ad's content comes from its own stream,
// seeded by a value drawn here, so reusing that seed repeats the content.
void WriteSampleAds(const SampleOptions& options) {
  SampleRandom random(options.seed, "ads");
  std::vector<Case> plan = PlanCases(options.ads);
  // What a later duplicate needs to repeat an earlier ad: its content seed
  // and number.
  struct Earlier {
    // Seed of the content stream that the earlier ad was built from.
    uint64_t content_seed;
    double number;
  };
  // Holds only original ads, split by whether the number is whole, so a non-whole duplicate can
  // repeat a fractional number.
  std::vector<Earlier> whole, non_whole;

  // Both files start empty, and records are then written in order from 1.
  RecordFile data(kAdDataFile, kAdRecordSize, Share::kPlain, RecordFile::Start::kEmpty);
  RecordFile index(kAdIndexFile, kAdIndexRecordSize, Share::kPlain, RecordFile::Start::kEmpty);
  for (int n = 1; n <= options.ads; ++n) {
    Case c = plan[n];
    bool duplicate = c == Case::kDuplicate || c == Case::kDuplicateNonWhole;
    // After the first ten ads, two random ads in a hundred also repeat an earlier one.
    if (c == Case::kRandom && n > 10 && random.Percent(2)) duplicate = true;
    // A random ad draws from the non-whole list 30 times in 100. Because of the short-circuit,
    // that Percent draw happens only for kRandom ads.
    bool from_non_whole =
        c == Case::kDuplicateNonWhole || (c == Case::kRandom && random.Percent(30));
    // Falls back to the whole list while no fractional number exists yet.
    std::vector<Earlier>& source = from_non_whole && !non_whole.empty() ? non_whole : whole;
    // With nothing earlier to repeat, the ad becomes an original, as a duplicate case would at ad
    // 1.
    duplicate = duplicate && !source.empty();

    // Drawn for every ad before the branch, even when a duplicate then replaces it.
    uint64_t content_seed = random.Next();
    double number = 0;
    if (duplicate) {
      // A duplicate takes both the seed and the number of a randomly chosen original, so its
      // content matches. Its status can still differ, because RandomStatus and ApplyCase run
      // again.
      const Earlier& earlier = source[random.Below(static_cast<int>(source.size()))];
      content_seed = earlier.content_seed;
      number = earlier.number;
    } else {
      // 70 ads in 100 come from this board (0); the rest come from boards 1 to kSampleBoardCount -
      // 1.
      int board = random.Percent(70) ? 0 : random.Between(1, kSampleBoardCount - 1);
      // Board times 100000 plus 1000 plus n. Since n is at most 32767, the part below 100000 never
      // reaches the next board, so originals are distinct: board 3 with ad 5 gives 301005.
      number = board * 100000.0 + 1000 + n;
      // Every kNonWholeNumber ad and 8 in 100 other originals get a fraction, so 301005 might
      // become 301005.5.
      if (c == Case::kNonWholeNumber || random.Percent(8)) {
        static const double kFractions[] = {0.5, 0.25, 0.75, 0.125, 0.1};
        number += kFractions[random.Below(5)];
      }
    }

    // Every ad uses the stream name "ad", so only the seed tells them apart.
    SampleRandom content(content_seed, "ad");
    AdRecord ad = SampleAd(content, options.today);
    ad.ad_number = number;
    // The integer part divided by 100000 recovers the board, so 301005.5 gives 3. Board 0 keeps
    // SampleAd's origin.
    int board = static_cast<int>(number / 100000);
    if (board > 0 && board < kSampleBoardCount) SetText(ad.origin, kSampleBoards[board]);
    // Only ads without a required case get the random status mix.
    if (c == Case::kRandom) RandomStatus(random, options.today, ad);
    ApplyCase(c, options.today, random, ad);

    // Only originals are recorded, so every duplicate repeats an original's number.
    if (!duplicate) {
      (number == std::floor(number) ? whole : non_whole).push_back({content_seed, number});
    }
    WriteAd(data, n, ad);
    WriteAdIndex(index, n, MakeAdIndex(ad, static_cast<int16_t>(n), ad.deleted));
  }
  data.Close();
  index.Close();
}

}  // namespace fm

// Names, boards, items and sentences of the sample board.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "tools/fmsample.h"

namespace fm {

// Index 0 is the origin WriteOldSample gives the board's own old ads. The exchange code takes its
// sending boards from indexes 1 and up.
const char* const kSampleBoards[] = {
    "Halcyon-80 BBS",     "The Swap Shop BBS", "Lakeside Exchange",
    "Midnight Modem BBS", "Channel 9 Online",  "Blue Ridge Connection",
    "Prairie Dog BBS",    "The Attic BBS",     "Harbor Lights Data Systems",
};
// Derived from the array, so adding a name changes the count. WriteExchangeLoad cycles its boards
// through 1 to kSampleBoardCount - 1.
const int kSampleBoardCount = sizeof kSampleBoards / sizeof kSampleBoards[0];

namespace {

const char* const kFirstNames[] = {
    "Jo",     "Pat",    "Dale",  "Terry",  "Lou",     "Kim",     "Chris",
    "Robin",  "Lee",    "Jesse", "Marion", "Frankie", "Sandy",   "Morgan",
    "Leslie", "Billie", "Casey", "Jody",   "Kelly",   "Shannon", "Tracy",
    "Bernie", "Gale",   "Merle", "Carol",  "Dana",    "Glen",    "Jean",
};
const char* const kLastNames[] = {
    "Hartwell",
    "Okafor",
    "Lindqvist",
    "Moreau",
    "Baptiste",
    "Kowalski",
    "Ferreira",
    "Nakamura",
    "Oyelaran",
    "Delacroix",
    "Abernathy",
    "Szabo",
    "Whitlock",
    "Castellano",
    "Brennan",
    "Haugen",
    "Petrakis",
    "Quintero",
    "Vanderbilt-Ashcombe",
    "Marchetti",
    "Sorensen",
    "Tremblay",
    "Yilmaz",
};
const char* const kInitials[] = {"A.", "B.", "J.", "M.", "R.", "T.", "W."};

const char* const kSentences[] = {
    "Runs great, always garaged and serviced on time.",
    "Selling because I am moving out of state at the end of the month.",
    "Asking price is firm, no trades please.",
    "Will consider reasonable offers or trades for computer equipment.",
    "Comes with the original box, manuals and all the cables.",
    "Some light scratches on the case but works perfectly.",
    "Only used a handful of times, like new.",
    "Cash only, buyer picks up.",
    "Can deliver within 20 miles for a small fee.",
    "Leave me a message on the board or call after 6 PM.",
    "Serious inquiries only please.",
    "Includes a spare set of tires, chains and a roof rack.",
    "Upgraded memory, new power supply and a quiet fan.",
    "Smoke-free home, no pets.",
    "First come, first served; no holds without a deposit.",
    "Will ship anywhere in the continental US at buyer's expense.",
    "Receipts available for all work done in the last two years.",
    "Great starter setup for a student or a beginner.",
    "Also have matching accessories, ask for the list.",
    "Must sell this week, price reduced again!",
    "Pictures available for download in the file area.",
    "Works with both 110 and 220 volt power.",
    "Battery is new, everything else is original.",
    "Looking for a good home for it; it served me well for years.",
};

}  // namespace

// First name, then a middle initial in about 15% of calls, then a last name, as in "Pat M. Szabo"
// or "Jo Haugen".
std::string SampleCallerName(SampleRandom& random) {
  std::string name = random.Pick(kFirstNames);
  if (random.Percent(15)) name += std::string(" ") + random.Pick(kInitials);
  name += std::string(" ") + random.Pick(kLastNames);
  return name;
}

// Greedy word wrap of `sentences` random sentences into lines of at most `width` characters, with
// single blanks between words. It stops at `max_lines` lines, and any text past that point is
// dropped.
std::vector<std::string> SampleTextLines(SampleRandom& random, int sentences, int width,
                                         int max_lines) {
  std::vector<std::string> lines;
  std::string line;
  constexpr int kCount = sizeof kSentences / sizeof kSentences[0];
  // Per-call flags, so a sentence is avoided only within one text.
  bool used[kCount] = {};
  for (int i = 0; i < sentences; ++i) {
    // No sentence twice in one text, until all have been used.
    int pick = random.Below(kCount);
    // Steps forward to the next unused sentence, wrapping around. For example, if 5 and 6 are used
    // and 5 is drawn, 7 is taken.
    for (int tries = 0; used[pick] && tries < kCount; ++tries) pick = (pick + 1) % kCount;
    // All kCount sentences were used: the flags are cleared so the cycle can start again, and this
    // pick counts as the first of it.
    if (used[pick]) std::fill(std::begin(used), std::end(used), false);
    used[pick] = true;
    std::string sentence = kSentences[pick];
    size_t start = 0;
    while (start < sentence.size()) {
      size_t end = sentence.find(' ', start);
      // The last word has no blank after it and runs to the end of the sentence.
      if (end == std::string::npos) end = sentence.size();
      std::string word = sentence.substr(start, end - start);
      start = end + 1;
      // A word on an empty line needs only its own length. Otherwise one more character goes to
      // the separating blank: a 70-character line plus " cash" needs 75.
      size_t needed = line.empty() ? word.size() : line.size() + 1 + word.size();
      if (needed > static_cast<size_t>(width)) {
        lines.push_back(line);
        // Returns at once when the limit is reached, dropping the rest of the word stream.
        if (static_cast<int>(lines.size()) == max_lines) return lines;
        line.clear();
      }
      if (!line.empty()) line += ' ';
      line += word;
    }
  }
  // The unfinished last line is kept only while there is still room under `max_lines`.
  if (!line.empty() && static_cast<int>(lines.size()) < max_lines) lines.push_back(line);
  return lines;
}

}  // namespace fm

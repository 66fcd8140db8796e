// The two pages of an ad and the prompts below them.
#ifndef FM_READER_AD_PAGES_H_
#define FM_READER_AD_PAGES_H_

#include "common/console/console.h"
#include "reader/packet.h"

namespace fm {

// What the caller asked for at a prompt.
enum class AdChoice {
  kReply,
  kQuit,
  kNext,
  kAgain,  // the first page of the same ad again
  kPrint,
  kRemainder,     // the continuation page
  kSecondPrompt,  // the second prompt without the continuation page
};

void DrawFirstPage(Console& console, const AdBlock& ad);
void DrawContinuationPage(Console& console, const AdBlock& ad);

// Asked when the ad has a remainder.
AdChoice AskFirstPrompt(Console& console);
AdChoice AskSecondPrompt(Console& console);

// The answers of the two prompts' tables, apart from the screen.
AdChoice FirstPromptChoice(std::string_view answer);
AdChoice SecondPromptChoice(std::string_view answer);

}  // namespace fm

#endif  // FM_READER_AD_PAGES_H_

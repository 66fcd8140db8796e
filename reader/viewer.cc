#include "reader/viewer.h"

#include <string>

#include "common/console/console.h"
#include "common/errors.h"
#include "common/files/files.h"
#include "common/files/pending_pair.h"
#include "reader/ad_pages.h"
#include "reader/packet.h"
#include "reader/print_ad.h"
#include "reader/reply_form.h"

namespace fm {

namespace {

// What the run holds from start to end.
struct Viewer {
  Console& console;
  const Clock& clock;
  Printer& printer;
  Generator generator;  // names the reply file; one sequence per run
  std::string notice;   // why the last ad was not printed, for the next screen
};

constexpr int kNoticeRow = 23;  // free on the first page and the end screen

// The question about reply files left from an earlier run.
constexpr Style kReplyFileText{15, 1};
constexpr Style kBadPacketNotice{14, 4};

// Shown on the screen drawn after a print failed, so the caller sees it
// beside the next ad instead of losing it with the page that is left.
void ShowNotice(Viewer& viewer) {
  if (viewer.notice.empty()) return;
  Console& console = viewer.console;
  NoticeBar(console, kNoticeRow, viewer.notice);
  console.SetColor(kPlainText);
  console.Beep();
  viewer.notice.clear();
}

// A missing or broken printer costs the caller this printout, not their
// place in the packet.
void Print(Viewer& viewer, const AdBlock& ad, bool remainder) {
  try {
    PrintAd(viewer.printer, ad, remainder);
  } catch (const FatalError& error) {
    viewer.notice = std::string("Not printed: ") + error.what();
  }
}

void AskAboutReplyFiles(Console& console) {
  console.ClearScreen();
  console.SetColor(kReplyFileText);
  CenterText(console, 10, " You have a .REP file in the current directory. If you have already  ");
  CenterText(console, 11, " uploaded it to the Swapmarket Ads Door, then signal us to delete it ");
  CenterText(console, 12, " for you. If you do not delete it, any messages you enter will be    ");
  CenterText(console, 13, " appended to the file.                                               ");
  console.SetColor(kInputBar);
  CenterText(console, 16, " (D)elete .REP file     (ENTER) to leave it and continue ");
  if (UpperCase(console.ReadLine()) == "D")
    for (const std::string& name : FindFiles("*.REP")) DeleteFile(name);
  console.SetColor(kPlainText);
}

// Shows one ad until the caller leaves it; false when the caller quits.
bool ShowAd(Viewer& viewer, const AdBlock& ad) {
  Console& console = viewer.console;
  for (;;) {
    DrawFirstPage(console, ad);
    ShowNotice(viewer);
    const bool remainder = HasRemainder(ad);
    AdChoice choice = remainder ? AskFirstPrompt(console) : AskSecondPrompt(console);
    if (choice == AdChoice::kRemainder) {
      DrawContinuationPage(console, ad);
      choice = AskSecondPrompt(console);
    } else if (choice == AdChoice::kSecondPrompt) {
      choice = AskSecondPrompt(console);
    }
    switch (choice) {
      case AdChoice::kAgain: continue;
      case AdChoice::kReply: RunReplyForm(console, ad, viewer.generator, viewer.clock); return true;
      case AdChoice::kPrint: Print(viewer, ad, remainder); return true;
      case AdChoice::kQuit: console.ClearScreen(); return false;
      default:  // next ad
        return true;
    }
  }
}

}  // namespace

void RunViewer(Console& console, const Clock& clock, Printer& printer) {
  CompletePendingPair();
  Viewer viewer{console, clock, printer, Generator{}, {}};
  console.ClearScreen();
  const std::string packet_name = FindPacketFile();
  if (packet_name.empty()) {
    console.SetColor(kNoticeBar);
    console.Beep();
    console.Beep();
    CenterText(console, 13, " No ADS to Read ");
    return;
  }
  if (!FindFiles("*.REP").empty()) AskAboutReplyFiles(console);
  Packet packet(packet_name);

  for (;;) {
    console.SetColor(kPlainText);
    if (AtEnd(packet)) {
      console.ClearScreen();
      console.SetColor(kNoticeBar);
      CenterText(console, 12, " All Swapmarket Ads Have Been Processed ");
      console.SetColor(kPlainText);
      ShowNotice(viewer);
      return;
    }
    AdBlock ad;
    if (!ReadAdBlock(packet, ad)) {
      console.ClearScreen();
      console.SetColor(kBadPacketNotice);
      CenterText(console, 12, " Bad Packet of Ads -- Ensure that you have defined the right file ");
      ShowNotice(viewer);
      return;
    }
    if (!ShowAd(viewer, ad)) return;
  }
}

}  // namespace fm

// A data file and its index change as a pair: the door reads an ad through
// the index, so a new data file beside the old index (or the other way
// round) shows it the wrong records.
#ifndef FM_COMMON_FILES_PENDING_PAIR_H_
#define FM_COMMON_FILES_PENDING_PAIR_H_

#include <string>
#include <utility>
#include <vector>

#include "common/files/descriptor.h"

namespace fm {

// Written before the first file of a pair is replaced; one line "WORKNAME
// TARGETNAME" per file, CR LF ended; removed once both are in place.
constexpr char kPairMarkerFile[] = "FMPAIR.PND";

// SIGINT, SIGTERM and SIGHUP wait while one of these lives and take effect
// when the last one ends: the program then ends as the signal would have
// ended it (terminal restored, exit status 128 + signal).
class DeferEndingSignals {
 public:
  DeferEndingSignals();
  ~DeferEndingSignals();
  DeferEndingSignals(const DeferEndingSignals&) = delete;
  DeferEndingSignals& operator=(const DeferEndingSignals&) = delete;
};

// The replace of a pair. Made once the work files are complete and synced:
// it defers the ending signals and writes the marker, which it holds
// locked until it is done, so that no other program completes the same
// pair meanwhile.
class PairReplace {
 public:
  // Each pair is (work file, file it replaces), in the order of replacing.
  explicit PairReplace(std::vector<std::pair<std::string, std::string>> files);
  // Leaves the marker when neither Complete nor Cancel ran to its end: the
  // next run finishes the pair.
  ~PairReplace();
  PairReplace(const PairReplace&) = delete;
  PairReplace& operator=(const PairReplace&) = delete;

  // Every work file takes its place, then the marker goes.
  void Complete();
  // Nothing is replaced; the marker goes (the work files are to change).
  void Cancel();

 private:
  void Release();

  DeferEndingSignals signals_;
  std::vector<std::pair<std::string, std::string>> files_;
  Descriptor marker_;
};

// What every program does before anything else: when a stopped run left a
// marker, the work files it names that still exist take their places and
// the marker goes. Waits (the usual lock wait) while another program is
// replacing its pair; FileInUse after that.
void CompletePendingPair();

}  // namespace fm

#endif  // FM_COMMON_FILES_PENDING_PAIR_H_

#include "common/files/pending_pair.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "common/files/files.h"
#include "common/files/posix_io.h"

namespace fm {
namespace {

int deferring = 0;  // live DeferEndingSignals
sigset_t mask_before;

sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

// The marker's lock is the plain share lock of every other file: a writer
// holds it from before the marker has its name until it is gone again.
bool LockMarker(int fd, const std::string& name) {
  return SetRangeLock(fd, F_WRLCK, kShareLockByte, 1, name);
}

// Only names of the current directory are taken from a marker.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

}  // namespace

DeferEndingSignals::DeferEndingSignals() {
  if (deferring++ > 0) return;
  const sigset_t ending = EndingSignals();
  ::sigprocmask(SIG_BLOCK, &ending, &mask_before);
}

DeferEndingSignals::~DeferEndingSignals() {
  if (--deferring > 0) return;
  // A signal that came meanwhile is delivered here.
  ::sigprocmask(SIG_SETMASK, &mask_before, nullptr);
}

PairReplace::PairReplace(std::vector<std::pair<std::string, std::string>> files)
    : files_(std::move(files)) {
  std::string lines;
  for (const auto& [work, target] : files_) lines += DosName(work) + " " + DosName(target) + "\r\n";
  std::string temp = ".fmtmp.XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) throw FileError("create", temp, errno);
  marker_ = Descriptor(fd);
  try {
    if (::fchmod(fd, NewFileMode()) != 0) throw FileError("chmod", temp, errno);
    // A file no one else knows yet: the lock is granted at once.
    if (!LockMarker(fd, temp)) throw FileInUse(temp);
    WriteAll(fd, reinterpret_cast<const uint8_t*>(lines.data()), lines.size(), -1, temp);
    ReplaceFile(temp, kPairMarkerFile);
  } catch (...) {
    marker_.CloseQuietly();
    ::unlink(temp.c_str());
    throw;
  }
}

PairReplace::~PairReplace() { Release(); }

void PairReplace::Complete() {
  for (const auto& [work, target] : files_) ReplaceFile(work, target);
  DeleteFile(kPairMarkerFile);
  Release();
}

void PairReplace::Cancel() {
  DeleteFile(kPairMarkerFile);
  Release();
}

void PairReplace::Release() { marker_.CloseQuietly(); }

void CompletePendingPair() {
  DeferEndingSignals signals;
  for (;;) {
    const std::string path = DosName(kPairMarkerFile);
    const int fd = OpenRetrying(path, O_RDWR | O_NOFOLLOW);
    if (fd < 0) {
      if (errno == ENOENT) return;
      throw FileError("open", path, errno);
    }
    const Descriptor marker(fd);
    if (!WaitForRangeLock(fd, kShareLockByte, 1, path)) throw FileInUse(path);
    // The writer finished (or gave up) while we waited: its marker is gone
    // or another one stands there now.
    if (!NameStillRefersTo(fd, path)) continue;
    for (const std::string& line : SplitLines(ReadWholeFile(path))) {
      const size_t blank = line.find(' ');
      if (blank == std::string::npos) continue;
      const std::string work = line.substr(0, blank);
      const std::string target = line.substr(blank + 1);
      if (IsPlainName(work) && IsPlainName(target) && FileExists(work)) ReplaceFile(work, target);
    }
    DeleteFile(path);
    return;
  }
}

}  // namespace fm

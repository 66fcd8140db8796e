#include "web/site_directory.h"

#include "common/errors.h"
#include "common/files/files.h"

namespace fm {

namespace {

// The absolute path of `dir`, links resolved; a `dir` that does not exist
// yet is resolved through its parent, which must exist.
std::string ResolveOutput(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  if (TypeOfPath(dir) != PathType::kMissing) return RealPath(dir);
  const size_t slash = dir.rfind('/');
  const std::string parent = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : dir.substr(0, slash);
  const std::string name = slash == std::string::npos ? dir : dir.substr(slash + 1);
  std::string resolved = RealPath(parent);
  if (resolved != "/") resolved += '/';
  return resolved + name;
}

}  // namespace

bool IsSiteFileName(std::string_view name) {
  if (name == "index.html" || name == "feed.xml" || name == "style.css") return true;
  constexpr std::string_view kPrefix = "category-", kSuffix = ".html";
  if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) ||
      !name.ends_with(kSuffix))
    return false;
  const std::string_view digits =
      name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  return digits.find_first_not_of("0123456789") == std::string_view::npos;
}

SiteDirectory::SiteDirectory(const std::string& dir) {
  target_ = ResolveOutput(dir);
  const std::string board = RealPath(".");
  if (target_ == board || target_ == "/" || board.starts_with(target_ + "/")) {
    throw FatalError("--out " + dir + (target_ == board ? " is" : " holds") +
                     " the board's directory; the site needs a directory of its own");
  }
  const size_t slash = target_.rfind('/');
  const std::string beside = target_.substr(0, slash + 1) + "." + target_.substr(slash + 1);
  try {
    one_run_.emplace(beside + ".fmweb-lock");
  } catch (const FileInUse&) {
    throw FatalError("--out " + dir + " is being written by another fmweb run; " +
                     "try again once it has ended");
  }
  switch (TypeOfPath(target_)) {
    case PathType::kMissing: break;
    case PathType::kOther: throw FatalError("--out " + dir + " is not a directory");
    case PathType::kDirectory:
      // Replacing the directory removes what is in it: only a site of
      // ours may be there.
      for (const DirectoryEntry& entry : ListDirectory(target_)) {
        if (!entry.plain_file || !IsSiteFileName(entry.name)) {
          throw FatalError("--out " + dir + " holds " + entry.name +
                           ", which is no file of a site fmweb wrote; "
                           "give a new or empty directory");
        }
      }
      break;
  }
  fresh_ = beside + ".fmweb-new";
  spare_ = beside + ".fmweb-old";
  if (TypeOfPath(fresh_) != PathType::kDirectory) {
    RemoveTree(fresh_);
    MakeDirectory(fresh_);
    return;
  }
  // The previous site, kept by the last run: its files are written over.
  // Whatever else is there an interrupted run or someone else left.
  for (const DirectoryEntry& entry : ListDirectory(fresh_)) {
    if (!entry.plain_file || !IsSiteFileName(entry.name)) RemoveTree(PathOf(entry.name));
  }
}

SiteDirectory::~SiteDirectory() {
  if (committed_) return;
  try {
    RemoveTree(fresh_);
  } catch (...) {
    // The run stops with its own report; a leftover goes on the next run.
  }
}

std::string SiteDirectory::PathOf(std::string_view name) const {
  return fresh_ + "/" + std::string(name);
}

void SiteDirectory::Commit(const std::set<std::string>& written) {
  // Pages of the previous site that this one has not (a category gone).
  for (const DirectoryEntry& entry : ListDirectory(fresh_)) {
    if (!written.contains(entry.name)) RemoveTree(PathOf(entry.name));
  }
  const std::string previous = SwapInDirectory(fresh_, target_, spare_);
  committed_ = true;
  // Exchanged, the previous site is where the next run writes its own:
  // written over in place, its files are neither freed nor allocated anew.
  if (!previous.empty() && previous != fresh_) RemoveTree(previous);
  RemoveTree(spare_);  // left when an earlier run stopped between its renames
}

}  // namespace fm

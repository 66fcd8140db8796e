// DOS names on a Linux file system: names are looked up without regard to
// letter case, new files get upper-case names, and wildcard searches follow
// the DOS base-name/extension rules.
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "common/files/files.h"
#include "common/files/posix_io.h"
#include "common/text/letter_case.h"

namespace fm {
namespace {

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// The entry of `directory` that `component` names: the exact spelling when
// it exists, else the upper-case spelling, else the first other spelling in
// byte order; the upper-case spelling when there is none.
std::string ResolveComponent(const std::string& directory, const std::string& component) {
  if (component == "." || component == "..") return component;
  std::string exact = directory;
  if (!exact.empty() && exact.back() != '/') exact.push_back('/');
  exact.append(component);
  struct stat info;
  if (::lstat(exact.c_str(), &info) == 0) return component;

  const std::string upper = UpperCase(component);
  DirHandle dir(::opendir(directory.empty() ? "." : directory.c_str()));
  if (!dir) return upper;
  std::string best;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view found = entry->d_name;
    if (!SameIgnoringCase(found, component)) continue;
    if (found == upper) return upper;
    if (best.empty() || found < best) best = found;
  }
  return best.empty() ? upper : best;
}

bool IsOrdinaryFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// DOS wildcard match of one name part: '*' takes the rest of any length,
// '?' one character (or none once the name part has ended).
bool MatchPart(std::string_view pattern, std::string_view text) {
  size_t p = 0, t = 0;
  size_t star = std::string_view::npos, star_text = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || UpperCase(pattern[p]) == UpperCase(text[t]))) {
      ++p;
      ++t;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_text = t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++star_text;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && (pattern[p] == '*' || pattern[p] == '?')) ++p;
  return p == pattern.size();
}

// Splits "BASE.EXT" at the last dot; a name without a dot has no extension.
std::pair<std::string_view, std::string_view> SplitExtension(std::string_view name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

// "ADS*" matches names that start with ADS and have no extension; "*.REP"
// matches by extension, whatever the base name.
bool MatchDosPattern(std::string_view pattern, std::string_view name) {
  const auto [pattern_base, pattern_ext] = SplitExtension(pattern);
  const auto [name_base, name_ext] = SplitExtension(name);
  return MatchPart(pattern_base, name_base) && MatchPart(pattern_ext, name_ext);
}

}  // namespace

std::string DosName(std::string_view name) {
  std::string resolved;
  size_t start = 0;
  if (!name.empty() && name[0] == '/') {
    resolved.push_back('/');
    start = 1;
  }
  while (start <= name.size()) {
    size_t slash = name.find('/', start);
    if (slash == std::string_view::npos) slash = name.size();
    const std::string component(name.substr(start, slash - start));
    start = slash + 1;
    if (component.empty()) continue;
    std::string directory = resolved;
    if (directory.size() > 1 && directory.back() == '/') directory.pop_back();
    const std::string found = ResolveComponent(directory, component);
    if (!resolved.empty() && resolved.back() != '/') resolved += '/';
    resolved += found;
  }
  return resolved;
}

bool FileExists(std::string_view name) { return IsOrdinaryFile(DosName(name)); }

bool EntryExists(std::string_view name) {
  struct stat info;
  return ::lstat(DosName(name).c_str(), &info) == 0;
}

int64_t FileLength(std::string_view name) {
  struct stat info;
  if (::stat(DosName(name).c_str(), &info) != 0) return -1;
  return info.st_size;
}

namespace {

std::vector<std::string> FindNames(std::string_view pattern, bool ordinary_files_only) {
  std::string directory;
  std::string prefix;
  const size_t slash = pattern.rfind('/');
  if (slash != std::string_view::npos) {
    directory = slash == 0 ? "/" : DosName(pattern.substr(0, slash));
    prefix = directory == "/" ? "/" : directory + "/";
    pattern.remove_prefix(slash + 1);
  }
  std::vector<std::string> names;
  DirHandle dir(::opendir(directory.empty() ? "." : directory.c_str()));
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string found = entry->d_name;
    if (found.empty() || found[0] == '.') continue;  // also "." and ".."
    if (!MatchDosPattern(pattern, found)) continue;
    if (ordinary_files_only && !IsOrdinaryFile(prefix + found)) continue;
    names.push_back(prefix + found);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string upper_a = UpperCase(a), upper_b = UpperCase(b);
    return upper_a != upper_b ? upper_a < upper_b : a < b;
  });
  return names;
}

}  // namespace

std::vector<std::string> FindFiles(std::string_view pattern) { return FindNames(pattern, true); }

std::vector<std::string> FindEntries(std::string_view pattern) { return FindNames(pattern, false); }

void DeleteFile(std::string_view name) {
  const std::string path = DosName(name);
  FileStep("delete");
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw FileError("delete", path, errno);
}

void RemoveLinkAt(std::string_view name) {
  const std::string path = DosName(name);
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return;
  FileStep("delete");
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw FileError("delete", path, errno);
}

void ReplaceFile(std::string_view new_name, std::string_view name) {
  const std::string source = DosName(new_name);
  const std::string target = DosName(name);
  // Still the regular file we wrote, not a link put in its place.
  const int fd = OpenRegularFile(source, O_RDONLY, Links::kNever);
  try {
    SyncDescriptor(fd, source);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  if (source == target) return;
  FileStep("rename");
  if (::rename(source.c_str(), target.c_str()) != 0) {
    throw FileError("rename", source + " to " + target, errno);
  }
  SyncDirectory(DirectoryOf(target));
}

}  // namespace fm

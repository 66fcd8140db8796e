// The file system as the programs see it: DOS names in the current
// directory, share modes, fixed-size record files, record locks and the
// atomic replace of a file.
#ifndef FM_COMMON_FILES_FILES_H_
#define FM_COMMON_FILES_FILES_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors.h"
#include "common/files/descriptor.h"

namespace fm {

// A plain open never runs beside another open of the same file by our
// programs; shared opens run beside each other. The locks behind them are
// described in posix_io.h.
enum class Share { kShared, kPlain };

constexpr int kMaxRecords = 32767;

// The name of an existing file in the current directory that matches
// `name` without regard to letter case (the exact spelling preferred, then
// the upper-case one, then the first in byte order), or `name` in upper
// case when none exists. A name with directories is resolved component by
// component. Only the letters a-z and A-Z are folded.
std::string DosName(std::string_view name);
bool FileExists(std::string_view name);  // an ordinary file
// Any directory entry of that name: a file, a directory, a link (even a
// dangling one), a pipe ... A name it gives true for is taken.
bool EntryExists(std::string_view name);
int64_t FileLength(std::string_view name);  // -1 when missing
// Ordinary files of the current directory matching a DOS pattern
// ("ADS*", "*.AXP"), without regard to case, sorted by name (byte order of
// the upper-case names). The base name and the extension (after the last
// dot) match separately, so "ADS*" takes no name with an extension.
// Hidden names (leading dot) are never found. A pattern may name a
// directory ("IN/*.AXP"); the names found then carry it.
std::vector<std::string> FindFiles(std::string_view pattern);
// As FindFiles, but every directory entry of a matching name (a pipe, a
// directory, a dangling link ...): for a reader that tells the sysop about
// a name it cannot use rather than passing it by in silence.
std::vector<std::string> FindEntries(std::string_view pattern);
// Deleting a missing file is no error.
void DeleteFile(std::string_view name);
// Removes a symbolic link found at `name` (never what it points to); any
// other file there is left alone. For work files, which only we write.
void RemoveLinkAt(std::string_view name);
// Makes `new_name` take the place of `name` atomically and durably: the new
// file is synced, renamed over the old one and the directory synced. There
// is no moment without `name`.
void ReplaceFile(std::string_view new_name, std::string_view name);

// How long an open waits for a lock another program holds (30 s; tests
// shorten it).
void SetLockWaitSeconds(double seconds);
// Called when a lock another program holds makes us wait, with the file's
// name and the longest the wait can last in seconds, and again with 0 when
// that wait is over (granted or given up); nullptr for none. The program's
// start-up shows it, so a wait does not look like a hang.
void SetLockWaitHook(void (*hook)(const std::string& name, double seconds));
// For tests that interrupt a run: `hook` is called with "write", "sync",
// "rename" or "delete" before each such step (nullptr for none).
void SetFileStepHook(void (*hook)(const char* step));

// A random-access file of fixed-size records numbered from 1. Opening a
// missing file creates it empty. Every file opened is a regular file (a
// FIFO, device or directory is a FileError naming it). A file kept as it
// is may be reached through a link of the running user only; a file
// started empty is never opened through a link. Sequential reads and appends are
// buffered; everything written is in the file after Flush, Sync, Lock,
// Unlock or Close, and a read after Lock or Unlock comes from the file.
// Reading a record beyond the end, or writing beyond Count()+1, throws
// FileError.
class RecordFile {
 public:
  enum class Start {
    kKeep,      // as it is
    kEmpty,     // truncated on open; a link at the name is refused
    kWork,      // a work file of ours (see below): a link at the name is
                // removed, then the file is started empty
    kReadOnly,  // an existing file, for reading only (a missing file is a
                // FileError, nothing is created)
  };

  // A work file (FLEAMART.NEW, PPNEW, an export copy ...) is held under
  // the plain lock whatever `share` says, from before it is emptied until
  // it has taken its place or is removed: a second purge, re-index, import
  // or conversion waits for it and then stops with "in use", and one left
  // by a killed run (no lock holder) is simply emptied and used again.
  RecordFile(std::string_view name, int record_size, Share share, Start start = Start::kKeep);
  // Closes; errors there are lost, so call Close(). A work file still open
  // here is removed (a run that stopped leaves no copy behind).
  ~RecordFile();
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Length div record size. Throws RecordLimit beyond 32,767.
  int Count();
  // Reads record n (1..Count()) into `record` (record_size bytes).
  void Read(int n, std::span<uint8_t> record);
  // Reads records n, n+1, ... straight into `block` (a whole number of
  // records long), as many as fit and the file holds whole, past the
  // read-ahead: for a scan that looks at each record once where it lies.
  // Returns how many; 0 at the end of the file.
  int ReadRecords(int n, std::span<uint8_t> block);
  // Writes record n (1..Count()+1); n = Count()+1 appends. An append beyond
  // 32,767 throws RecordLimit and writes nothing.
  void Write(int n, std::span<const uint8_t> record);
  // Writes `bytes` at `offset` within record n (1..Count()), in place and
  // at once, and nothing else of the record: a change another program made
  // to the rest of it since we read it stays.
  void WriteField(int n, int offset, std::span<const uint8_t> bytes);
  // A write lock over exactly the bytes of record n, an open-file-
  // description lock, which the door's emulators see at the same offsets.
  // Lock never hangs: it retries for the lock wait, then throws
  // RecordInUse. Never hold one while waiting for a key.
  void Lock(int n);
  void Unlock(int n);
  void Flush();
  void Sync();   // Flush, then fsync
  void Close();  // Flush and close; reports errors
  // Sync, then ReplaceFile to `target` while the file is still ours, then
  // Close: no other run can take the work file's name in between.
  void TakePlaceOf(std::string_view target);
  // Removes the file's name while it is still ours (nothing buffered is
  // written), then closes: for a work file that is not to take a place.
  void Remove();
  // A work file stays from here on, whatever happens: once a pending pair
  // names it, the next run puts it in place.
  void Keep() { work_ = false; }
  // Closes without writing what is still buffered: after a failure, for
  // records that must not reach the file.
  void Discard();

  const std::string& name() const { return name_; }
  int record_size() const { return record_size_; }

 private:
  int64_t RecordOffset(int n) const;
  int64_t WriteEnd() const;
  void FillReadBuffer(int64_t offset);
  void FlushWrites();
  void DropReadAhead();
  void CloseDescriptor();
  void CloseAtEnd();  // Close, or Remove for a work file; errors lost

  std::string name_;
  int record_size_ = 0;
  Descriptor fd_;
  bool work_ = false;  // removed when destroyed still open
  // The file length as last seen, buffered writes included; the file only
  // grows under us (other programs append), so it bounds the valid
  // record numbers from below.
  int64_t length_ = 0;
  // Read-ahead: read_length_ bytes of the file from read_start_, kept
  // equal to the file by our own writes.
  std::vector<uint8_t> read_buffer_;
  int64_t read_start_ = 0;
  int64_t read_length_ = 0;
  int64_t next_sequential_read_ = 0;  // reads here continue a scan
  // Write-behind: contiguous bytes to be written at write_start_.
  std::vector<uint8_t> write_buffer_;
  int64_t write_start_ = 0;
};

// The lock of one record, held from construction (RecordFile::Lock, which
// may throw RecordInUse) until Release or the end of the scope, so no path
// out of a change leaves the record locked. The destructor unlocks when
// Release was not called; errors there are lost, so call Release after a
// change.
class RecordLock {
 public:
  RecordLock(RecordFile& file, int n);
  ~RecordLock();
  RecordLock(const RecordLock&) = delete;
  RecordLock& operator=(const RecordLock&) = delete;
  void Release();

 private:
  RecordFile* file_;
  int n_;
};

// Records 1 to `last` of an open file in turn, read in large blocks and
// looked at where they lie, not copied out: for a scan of a whole file.
class RecordScan {
 public:
  RecordScan(RecordFile& file, int64_t last);
  // The next record, valid until the next call; empty after `last`. A file
  // that ends before `last` is a FileError.
  std::span<const uint8_t> Next();
  // When the record Next gave last began a new read: every record that read
  // brought, that one first. Else empty. A scan that looks records up in a
  // table larger than the cache fetches their places for the whole read at
  // once, instead of waiting on each in turn.
  std::span<const uint8_t> NewRead() const;

 private:
  RecordFile& file_;
  int64_t last_;
  int64_t next_ = 1;
  std::vector<uint8_t> block_;
  int block_records_ = 0;
  int block_next_ = 0;
};

// Text files. Lines end in CR LF, LF or CR alone when read (CR LF counts
// once); CR LF when written. A last line without a line end is a line.
std::string ReadWholeFile(std::string_view name);
std::vector<std::string> SplitLines(std::string_view text);
// SplitLines of the whole file: how every text file is read by lines.
std::vector<std::string> ReadTextLines(std::string_view name);
// A text file read one line at a time through a buffer of `block` bytes,
// so a file of any length takes little memory. Lines end as in SplitLines.
// A line keeps its first `longest` bytes; the rest of it is read and
// passed over.
class TextLineReader {
 public:
  TextLineReader(std::string_view name, size_t longest, size_t block = 64 * 1024);

  bool AtEnd();  // no line left
  // The next line into `line`; false when none is left.
  bool ReadLine(std::string& line);

 private:
  bool Fill();  // the next block; false at the end of the file
  void Append(std::string& line, size_t from, size_t to) const;

  std::string name_;
  Descriptor fd_;
  size_t longest_ = 0;
  std::vector<char> buffer_;
  size_t start_ = 0, end_ = 0;  // the unread part of the buffer
};
// Writes `name` anew through a temporary file and ReplaceFile.
void WriteFileAtomically(std::string_view name, std::string_view contents);
// Appends and syncs (logs, reply files); creates the file when missing.
// Follows a link only when it is the running user's own.
void AppendToFile(std::string_view name, std::string_view contents);

// Directories and files by their path as given, without the DOS name
// lookup: output that lives outside the board's directory (the web site).
enum class PathType { kMissing, kDirectory, kOther };
PathType TypeOfPath(std::string_view path);
struct DirectoryEntry {
  std::string name;
  bool plain_file;  // an ordinary file, not a link, directory or device
};
// The entries of a directory, "." and ".." left out, sorted by name.
std::vector<DirectoryEntry> ListDirectory(std::string_view path);
// Creates a directory; one already there is a FileError.
void MakeDirectory(std::string_view path);
// Removes a directory and everything in it; links inside are removed,
// never followed. A file or link at `path` is removed itself. A missing
// directory is no error.
void RemoveTree(std::string_view path);
// The absolute path with every link resolved.
std::string RealPath(std::string_view path);
// Puts the directory `fresh` in the place of `target` by renames, so
// `target` always holds one whole version: where the file system can, the
// two are exchanged in one step; otherwise `target` is renamed to `spare`
// first. Returns where the previous `target` now is (`fresh` or `spare`),
// or "" when there was none. The parent directory is synced.
std::string SwapInDirectory(std::string_view fresh, std::string_view target,
                            std::string_view spare);

// One run at a time on a place outside the board (a web site): a lock on
// the file `path`, created empty (never through a link) and removed again
// when the lock ends. Waits the lock wait while another run holds it, then
// FileInUse.
class RunLock {
 public:
  explicit RunLock(std::string path);
  ~RunLock();
  RunLock(const RunLock&) = delete;
  RunLock& operator=(const RunLock&) = delete;

 private:
  std::string path_;
  Descriptor fd_;
};

// The file system that holds `directory`, taken before files are written
// there: Sync then puts everything written to it since on disk with one
// wait for the disk, where syncing each file waits once per file, and
// reports a write the disk failed meanwhile (FileError).
class FileSystemSync {
 public:
  explicit FileSystemSync(std::string directory);
  void Sync();

 private:
  std::string path_;
  Descriptor fd_;
};

// A file written from start to end; writes are buffered, and the disk
// starts on them as they stream. Close syncs the file to disk.
class OutputFile {
 public:
  enum class Existing {
    kRefuse,     // a new file: one already there is a FileError
    kOverwrite,  // an ordinary file of no other name already there is
                 // written over in place and cut to its new length, which
                 // spares the disk freeing its blocks and finding new ones;
                 // anything else there (a link, a file with other names)
                 // is removed first and the file made anew
  };
  explicit OutputFile(std::string path, Existing existing = Existing::kRefuse);
  ~OutputFile();  // closes without syncing; errors there are lost
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  void Write(std::string_view text);
  // The file is complete: what is buffered is written and the disk starts
  // on the rest without being waited for, and the buffer's memory goes.
  // Many files ended so and then closed together wait for the disk about
  // once, not once each.
  void Finish();
  void Close();
  // Close without the sync, for files a FileSystemSync puts on disk.
  void CloseUnsynced();
  int64_t bytes_written() const { return bytes_written_; }

 private:
  void Flush();
  void Complete();
  std::string path_;
  Descriptor fd_;
  std::string buffer_;
  int64_t bytes_written_ = 0;
  int64_t bytes_flushed_ = 0;
  bool overwriting_ = false;
};

}  // namespace fm

#endif  // FM_COMMON_FILES_FILES_H_

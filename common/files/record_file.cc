// Fixed-size record files. A purge streams tens of megabytes through here,
// so sequential reads go through a read-ahead buffer and writes through a
// write-behind buffer; both are kept coherent with each other and with
// other programs at every lock, flush and close.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "common/files/files.h"
#include "common/files/posix_io.h"

namespace fm {
namespace {

constexpr int64_t kReadAheadBytes = 128 * 1024;
constexpr int64_t kWriteBehindBytes = 1024 * 1024;

bool Overlaps(int64_t start_a, int64_t end_a, int64_t start_b, int64_t end_b) {
  return start_a < end_b && start_b < end_a;
}

void CheckBufferSize(size_t size, int record_size) {
  if (size != static_cast<size_t>(record_size)) {
    throw std::invalid_argument("record buffer of " + std::to_string(size) +
                                " bytes for records of " + std::to_string(record_size));
  }
}

}  // namespace

RecordFile::RecordFile(std::string_view name, int record_size, Share share, Start start)
    : name_(DosName(name)), record_size_(record_size) {
  if (record_size <= 0) throw std::invalid_argument("record size must be positive");
  if (start == Start::kWork) {
    RemoveLinkAt(name_);
    share = Share::kPlain;  // one run at a time
  }
  const Links links = start == Start::kKeep       ? Links::kOwnOnly
                      : start == Start::kReadOnly ? Links::kFollow
                                                  : Links::kNever;
  // Opened without truncating: a work file another run holds is emptied
  // only once its lock is ours, so we never spoil a live run's copy.
  fd_ = Descriptor(
      OpenWithShare(name_, start == Start::kReadOnly ? O_RDONLY : O_RDWR | O_CREAT, links, share));
  work_ = start == Start::kWork;
  try {
    // The door never opens a work file, but it opens the file a work file
    // becomes: its share byte stays free, so the instant between our
    // replace and our close refuses none of the door's opens.
    if (work_) SetRangeLock(fd_.get(), F_UNLCK, kDoorShareByte, 1, name_);
    // Truncate only once the share lock is ours, so a refused open changes
    // nothing.
    if ((start == Start::kEmpty || work_) && ::ftruncate(fd_.get(), 0) != 0)
      throw FileError("truncate", name_, errno);
    struct stat info;
    if (::fstat(fd_.get(), &info) != 0) throw FileError("stat", name_, errno);
    length_ = info.st_size;
  } catch (...) {
    CloseAtEnd();
    throw;
  }
}

RecordFile::~RecordFile() { CloseAtEnd(); }

void RecordFile::CloseAtEnd() {
  try {
    if (work_) {
      Remove();
    } else {
      Close();
    }
  } catch (...) {
    CloseDescriptor();
  }
}

RecordFile::RecordFile(RecordFile&& other) noexcept { *this = std::move(other); }

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this == &other) return *this;
  CloseAtEnd();
  name_ = std::move(other.name_);
  record_size_ = other.record_size_;
  fd_ = std::move(other.fd_);
  work_ = std::exchange(other.work_, false);
  length_ = other.length_;
  read_buffer_ = std::move(other.read_buffer_);
  read_start_ = other.read_start_;
  read_length_ = std::exchange(other.read_length_, 0);
  next_sequential_read_ = other.next_sequential_read_;
  write_buffer_ = std::move(other.write_buffer_);
  other.write_buffer_.clear();
  write_start_ = other.write_start_;
  return *this;
}

int64_t RecordFile::RecordOffset(int n) const { return static_cast<int64_t>(n - 1) * record_size_; }

int64_t RecordFile::WriteEnd() const {
  return write_start_ + static_cast<int64_t>(write_buffer_.size());
}

int RecordFile::Count() {
  struct stat info;
  if (::fstat(fd_.get(), &info) != 0) throw FileError("stat", name_, errno);
  length_ = write_buffer_.empty() ? info.st_size : std::max<int64_t>(info.st_size, WriteEnd());
  const int64_t records = length_ / record_size_;
  if (records > kMaxRecords) {
    throw RecordLimit(
        name_, "the file holds " + std::to_string(records) + " records, more than 32,767", "read");
  }
  return static_cast<int>(records);
}

void RecordFile::Read(int n, std::span<uint8_t> record) {
  CheckBufferSize(record.size(), record_size_);
  const int64_t offset = RecordOffset(n);
  const int64_t end = offset + record_size_;
  const bool buffered =
      read_length_ > 0 && offset >= read_start_ && end <= read_start_ + read_length_;
  if (!buffered) {
    if (n < 1 || end > length_) Count();  // the file may have grown
    if (n < 1 || end > length_) {
      throw FileError("read", name_,
                      "record " + std::to_string(n) + " is beyond the end of the file");
    }
    FillReadBuffer(offset);
  }
  std::memcpy(record.data(), read_buffer_.data() + (offset - read_start_),
              static_cast<size_t>(record_size_));
  next_sequential_read_ = end;
}

int RecordFile::ReadRecords(int n, std::span<uint8_t> block) {
  if (n < 1 || block.empty() || block.size() % static_cast<size_t>(record_size_) != 0) {
    throw std::invalid_argument("block of " + std::to_string(block.size()) + " bytes from record " +
                                std::to_string(n) + " for records of " +
                                std::to_string(record_size_));
  }
  FlushWrites();
  const size_t got = ReadUpTo(fd_.get(), block.data(), block.size(), RecordOffset(n), name_);
  return static_cast<int>(got / static_cast<size_t>(record_size_));
}

RecordScan::RecordScan(RecordFile& file, int64_t last)
    : file_(file),
      last_(last),
      block_(static_cast<size_t>(std::max<int64_t>(1, kReadAheadBytes / file.record_size()) *
                                 file.record_size())) {}

std::span<const uint8_t> RecordScan::Next() {
  if (next_ > last_) return {};
  const auto size = static_cast<size_t>(file_.record_size());
  if (block_next_ == block_records_) {
    block_records_ = file_.ReadRecords(static_cast<int>(next_), block_);
    block_next_ = 0;
    if (block_records_ == 0) {
      throw FileError("read", file_.name(),
                      "record " + std::to_string(next_) + " is beyond the end of the file");
    }
  }
  ++next_;
  return std::span<const uint8_t>(block_).subspan(static_cast<size_t>(block_next_++) * size, size);
}

std::span<const uint8_t> RecordScan::NewRead() const {
  if (block_next_ != 1) return {};
  const auto size = static_cast<size_t>(file_.record_size());
  return std::span<const uint8_t>(block_).first(static_cast<size_t>(block_records_) * size);
}

// A read that continues the previous one fetches a large block; any other
// read fetches just its record, so random access stays cheap.
void RecordFile::FillReadBuffer(int64_t offset) {
  int64_t size = record_size_;
  if (offset == next_sequential_read_) {
    size = std::max<int64_t>(1, kReadAheadBytes / record_size_) * record_size_;
  }
  if (!write_buffer_.empty() && Overlaps(offset, offset + size, write_start_, WriteEnd())) {
    FlushWrites();
  }
  read_buffer_.resize(static_cast<size_t>(size));
  read_length_ = 0;
  const size_t got =
      ReadUpTo(fd_.get(), read_buffer_.data(), static_cast<size_t>(size), offset, name_);
  if (got < static_cast<size_t>(record_size_)) {
    throw FileError("read", name_, "unexpected end of file");
  }
  read_start_ = offset;
  read_length_ = static_cast<int64_t>(got);
}

void RecordFile::Write(int n, std::span<const uint8_t> record) {
  CheckBufferSize(record.size(), record_size_);
  const int64_t offset = RecordOffset(n);
  const int64_t end = offset + record_size_;
  if (n >= 1 && offset > length_ - length_ % record_size_) Count();
  if (n < 1 || offset > length_ - length_ % record_size_) {
    throw FileError("write", name_,
                    "record " + std::to_string(n) + " is beyond the end of the file");
  }
  if (n > kMaxRecords) {
    throw RecordLimit(name_,
                      "record " + std::to_string(n) + " would take the file beyond 32,767 records");
  }

  // Keep the read-ahead equal to the file.
  if (read_length_ > 0 && Overlaps(offset, end, read_start_, read_start_ + read_length_)) {
    const int64_t from = std::max(offset, read_start_);
    const int64_t to = std::min(end, read_start_ + read_length_);
    std::memcpy(read_buffer_.data() + (from - read_start_), record.data() + (from - offset),
                static_cast<size_t>(to - from));
  }

  if (!write_buffer_.empty()) {
    if (offset >= write_start_ && end <= WriteEnd()) {
      std::memcpy(write_buffer_.data() + (offset - write_start_), record.data(), record.size());
      return;
    }
    if (offset != WriteEnd() ||
        static_cast<int64_t>(write_buffer_.size()) + record_size_ > kWriteBehindBytes) {
      FlushWrites();
    }
  }
  if (write_buffer_.empty()) {
    write_buffer_.reserve(static_cast<size_t>(kWriteBehindBytes));
    write_start_ = offset;
  }
  write_buffer_.insert(write_buffer_.end(), record.begin(), record.end());
  length_ = std::max(length_, end);
}

void RecordFile::WriteField(int n, int offset, std::span<const uint8_t> bytes) {
  if (offset < 0 ||
      static_cast<int64_t>(offset) + static_cast<int64_t>(bytes.size()) > record_size_) {
    throw std::invalid_argument("field of " + std::to_string(bytes.size()) + " bytes at " +
                                std::to_string(offset) + " outside a record of " +
                                std::to_string(record_size_));
  }
  const int64_t start = RecordOffset(n) + offset;
  const int64_t end = start + static_cast<int64_t>(bytes.size());
  if (n >= 1 && RecordOffset(n) + record_size_ > length_) Count();
  if (n < 1 || RecordOffset(n) + record_size_ > length_) {
    throw FileError("write", name_,
                    "record " + std::to_string(n) + " is beyond the end of the file");
  }
  FlushWrites();  // what was written before reaches the file first
  WriteAll(fd_.get(), bytes.data(), bytes.size(), start, name_);
  if (read_length_ > 0 && Overlaps(start, end, read_start_, read_start_ + read_length_)) {
    const int64_t from = std::max(start, read_start_);
    const int64_t to = std::min(end, read_start_ + read_length_);
    std::memcpy(read_buffer_.data() + (from - read_start_), bytes.data() + (from - start),
                static_cast<size_t>(to - from));
  }
}

void RecordFile::FlushWrites() {
  if (write_buffer_.empty()) return;
  std::vector<uint8_t> pending;
  pending.swap(write_buffer_);  // a failed write is reported once, not again at Close
  WriteAll(fd_.get(), pending.data(), pending.size(), write_start_, name_);
  // When streaming (a full buffer), start writing these pages to disk now,
  // so the Sync that ends a purge waits for the last megabyte only. Not for
  // small writes: pages under writeback make the next write to them wait.
  // A hint: its failure changes nothing.
  if (pending.size() >= static_cast<size_t>(kWriteBehindBytes / 2)) {
    ::sync_file_range(fd_.get(), write_start_, static_cast<off_t>(pending.size()),
                      SYNC_FILE_RANGE_WRITE);
  }
  pending.clear();
  write_buffer_.swap(pending);  // keep the capacity
}

void RecordFile::DropReadAhead() {
  read_length_ = 0;
  next_sequential_read_ = -1;
}

void RecordFile::Lock(int n) {
  FlushWrites();
  DropReadAhead();  // what we read under the lock must come from the file
  if (!WaitForRangeLock(fd_.get(), RecordOffset(n), record_size_, name_))
    throw RecordInUse(name_, n);
}

void RecordFile::Unlock(int n) {
  FlushWrites();
  DropReadAhead();
  SetRangeLock(fd_.get(), F_UNLCK, RecordOffset(n), record_size_, name_);
}

void RecordFile::Flush() { FlushWrites(); }

RecordLock::RecordLock(RecordFile& file, int n) : file_(&file), n_(n) { file.Lock(n); }

RecordLock::~RecordLock() {
  try {
    if (file_ != nullptr) file_->Unlock(n_);
  } catch (const FileError&) {
    // The file's own close reports the failure; closing also drops the lock.
  }
}

void RecordLock::Release() {
  RecordFile* file = file_;
  file_ = nullptr;
  if (file != nullptr) file->Unlock(n_);
}

void RecordFile::Sync() {
  FlushWrites();
  SyncDescriptor(fd_.get(), name_);
}

void RecordFile::Close() {
  if (!fd_.is_open()) return;
  try {
    FlushWrites();
  } catch (...) {
    CloseDescriptor();
    throw;
  }
  DropReadAhead();
  fd_.Close(name_);
}

void RecordFile::TakePlaceOf(std::string_view target) {
  Sync();
  ReplaceFile(name_, target);
  work_ = false;  // its name is the target's now
  Close();
}

void RecordFile::Remove() {
  if (!fd_.is_open()) return;
  write_buffer_.clear();
  try {
    // Only while the lock is ours is the name surely still this file: a
    // run waiting for it finds the name gone and starts a fresh one.
    if (NameStillRefersTo(fd_.get(), name_)) DeleteFile(name_);
  } catch (...) {
    CloseDescriptor();
    throw;
  }
  CloseDescriptor();
}

void RecordFile::Discard() { CloseDescriptor(); }

void RecordFile::CloseDescriptor() {
  fd_.CloseQuietly();
  work_ = false;
  write_buffer_.clear();
  DropReadAhead();
}

}  // namespace fm

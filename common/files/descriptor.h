// The one owner of an open file descriptor in the file layer.
#ifndef FM_COMMON_FILES_DESCRIPTOR_H_
#define FM_COMMON_FILES_DESCRIPTOR_H_

#include <string>

namespace fm {

// A file descriptor owned by one object. Close reports a failure; the
// destructor closes quietly, for paths that already failed.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { CloseQuietly(); }
  Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
  Descriptor& operator=(Descriptor&& other) noexcept;
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  bool is_open() const { return fd_ >= 0; }
  int release();
  void Close(const std::string& name);
  void CloseQuietly();

 private:
  int fd_ = -1;
};

}  // namespace fm

#endif  // FM_COMMON_FILES_DESCRIPTOR_H_

// Failures that no screen handles: the program stops with a short report
// of the failing operation.
#ifndef FM_COMMON_ERRORS_H_
#define FM_COMMON_ERRORS_H_

#include <stdexcept>
#include <string>

namespace fm {

struct FatalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A file operation failed; what() reads like "write FLEAMART.NEW: No space
// left on device", and `reason` is the part after the colon, for a message
// that names the file its own way.
struct FileError : FatalError {
  FileError(const std::string& operation, const std::string& name, int error_number);
  FileError(const std::string& operation, const std::string& name, const std::string& reason);
  std::string operation, name, reason;
  int error_number = 0;

 protected:
  // For subclasses whose text leaves the operation out: "name: reason".
  struct WithoutOperation {};
  FileError(WithoutOperation, const std::string& operation, const std::string& name,
            const std::string& reason);
};

// The file could not be opened in its share mode within the retry time.
// what() reads "FLEAMART.DAT: file in use by another program".
struct FileInUse : FileError {
  explicit FileInUse(const std::string& name);
};

// A record stayed locked by another program for the whole lock wait.
// what() reads "FLEAMART.DAT: record 5 locked by another program".
struct RecordInUse : FileError {
  RecordInUse(const std::string& name, int record);
  int record = 0;
};

// An append would take a file beyond record 32,767, or a file already holds
// more records than a 16-bit record number can reach.
struct RecordLimit : FileError {
  RecordLimit(const std::string& name, const std::string& reason,
              const std::string& operation = "write");
};

}  // namespace fm

#endif  // FM_COMMON_ERRORS_H_

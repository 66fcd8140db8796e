#include "common/errors.h"

#include <cstring>

namespace fm {

FileError::FileError(const std::string& op, const std::string& file, int err)
    : FatalError(op + " " + file + ": " + std::strerror(err)),
      operation(op), name(file), error_number(err) {}

FileError::FileError(const std::string& op, const std::string& file,
                     const std::string& reason)
    : FatalError(op + " " + file + ": " + reason), operation(op), name(file) {}

FileError::FileError(WholeText text, const std::string& op, const std::string& file)
    : FatalError(text.text), operation(op), name(file) {}

FileInUse::FileInUse(const std::string& file)
    : FileError(WholeText{file + ": file in use by another program"}, "open", file) {}

RecordInUse::RecordInUse(const std::string& file, int n)
    : FileError(WholeText{file + ": record " + std::to_string(n) + " locked by another program"},
                "lock", file),
      record(n) {}

RecordLimit::RecordLimit(const std::string& file, const std::string& reason,
                         const std::string& op)
    : FileError(op, file, reason) {}

}  // namespace fm

#include "common/errors.h"

#include <cstring>

namespace fm {

FileError::FileError(const std::string& op, const std::string& file, int err)
    : FatalError(op + " " + file + ": " + std::strerror(err)),
      operation(op), name(file), error_number(err) {}

FileError::FileError(const std::string& op, const std::string& file,
                     const std::string& reason)
    : FatalError(op + " " + file + ": " + reason), operation(op), name(file) {}

FileInUse::FileInUse(const std::string& file)
    : FileError("open", file, "file in use by another program") {}

RecordLimit::RecordLimit(const std::string& file, const std::string& reason)
    : FileError("write", file, reason) {}

}  // namespace fm

/*
 * Builds the what() text of each file failure from its operation, file name and reason, keeping
 * the parts as fields for callers.
 */
#include "common/errors.h"

#include <cstring>

namespace fm {

// The reason is the system message for the errno, so error_number is set only in this form; the
// string forms leave it 0.
FileError::FileError(const std::string& op, const std::string& file, int err)
    : FatalError(op + " " + file + ": " + std::strerror(err)),
      operation(op),
      name(file),
      reason(std::strerror(err)),
      error_number(err) {}

FileError::FileError(const std::string& op, const std::string& file, const std::string& why)
    : FatalError(op + " " + file + ": " + why), operation(op), name(file), reason(why) {}

FileError::FileError(WithoutOperation, const std::string& op, const std::string& file,
                     const std::string& why)
    : FatalError(file + ": " + why), operation(op), name(file), reason(why) {}

FileInUse::FileInUse(const std::string& file)
    : FileError(WithoutOperation{}, "open", file, "file in use by another program") {}

RecordInUse::RecordInUse(const std::string& file, int n)
    : FileError(WithoutOperation{}, "lock", file,
                "record " + std::to_string(n) + " locked by another program"),
      record(n) {}

// Unlike FileInUse and RecordInUse, the text keeps the operation, "write" unless given.
RecordLimit::RecordLimit(const std::string& file, const std::string& why, const std::string& op)
    : FileError(op, file, why) {}

}  // namespace fm

// Whole-file reads and crash-safe whole-file writes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

enum class ReadStatus { Ok, NotFound, Failed };

struct FileReadResult {
    ReadStatus status = ReadStatus::Failed;
    std::string contents;  // the file's bytes when status is Ok
    std::string error;     // why, when status is Failed
    int errorNumber = 0;   // the errno behind a Failed open or read (EACCES for no permission), else 0
};

inline constexpr std::size_t kNoSizeLimit = ~std::size_t(0);

// Reads a whole regular file. A missing file is NotFound; anything else that is not a readable regular
// file of at most maxBytes (a directory, a FIFO, a device, no permission, an input/output error, a file
// too large) is Failed with a reason. Never blocks on a special file and never reads more than
// maxBytes + 1 bytes.
FileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes = kNoSizeLimit);

// Replaces the file at path with contents: writes "<path>.tmp" in the same directory, flushes it to
// disk and renames it over path, so after a crash the file holds either the old or the new contents,
// never a part. A stale "<path>.tmp" from an earlier crash is replaced. On failure returns false with a
// reason in *error and leaves the old file untouched.
bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string* error = nullptr);

// The temporary file WriteFileAtomically writes before renaming.
std::string AtomicTempPath(const std::string& path);

}  // namespace engine

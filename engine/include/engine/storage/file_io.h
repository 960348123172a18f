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

// Keeping a file that could not be used, beside it and under a name of its own, so that the copy of one
// bad file is never replaced by the next: "<path>.unreadable-<UTC date>-<time>", for example
// "saves.dat.unreadable-20250314-101502", with "-2", "-3"... added when that name is taken.
std::string FreeAsidePath(const std::string& path);
// Writes contents under a free aside name of path (crash-safe: through "<path>.unreadable.tmp", which a
// failure removes), replacing nothing. The name in *keptAs; false with a reason in *error on failure.
bool KeepCopyAside(const std::string& path, std::string_view contents, std::string* keptAs = nullptr,
                   std::string* error = nullptr);
// Renames whatever is at path (a file, a directory, a FIFO...) to a free aside name.
bool MoveAside(const std::string& path, std::string* keptAs = nullptr, std::string* error = nullptr);

}  // namespace engine

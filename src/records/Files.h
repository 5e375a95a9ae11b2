// The few file steps the store takes outside SQLite, each answering with 0
// or the errno of the step that failed; nothing here replaces or deletes a
// file that is there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace gloam::records::files {

// Whether anything (a file, a folder, a dangling link) has the name.
bool exists(const std::string& path);

// Makes folder and any missing parent, each readable by the user alone.
int makeFolders(const std::string& folder);

// Renames without ever replacing an existing file.
int renameNew(const std::string& from, const std::string& to);

// Where a damaged file goes: path.damaged-<UTC stamp>, numbered when that is
// taken already.
std::string asideName(const std::string& path, std::int64_t time);

// Takes the exclusive lock (flock) of the open file fd, waiting at most
// milliseconds for whoever holds it: a program stopped while holding it must
// not stop another.  False when it was not had.
bool lockWithin(int fd, int milliseconds);

// Writes bytes to path whole or not at all: a temporary file beside it,
// flushed to the disk, then renamed over it (readable by the user alone).
int writeWhole(const std::string& path, const std::string& bytes);

// The bytes of a regular file; ENOENT when there is none.
int readWhole(const std::string& path, std::string& bytes, std::size_t limit);

} // namespace gloam::records::files

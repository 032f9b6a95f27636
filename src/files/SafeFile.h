// Reading and replacing a small file safely on a desktop shared with other
// programs, other copies and other accounts: a bounded read of plain files
// only, and a replacement that a crash, a full disk or a second writer never
// leaves half-written. Errors are errno values.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace qm {

// How a bounded read ended.
enum class ReadEnd {
    Absent,   // nothing at all at the path, not even a dangling link
    NotRead,  // something that could not be opened, or no plain file
    Whole,    // the file's end was reached
    Cut,      // stopped early: at the bound, a read error, or by the reader
};

// Reads the plain file at `path` in pieces, handing each to `take` until it
// returns false; at most `limit` bytes. Opens without blocking, so a named pipe
// in the file's place cannot hold the caller up.
ReadEnd ReadPlainFile(const std::string& path, std::size_t limit, const std::function<bool(std::string_view)>& take);

// Makes the folder and any missing parents; 0 or the error that stopped it.
int MakeFolders(const std::string& folder);

// Replaces the content of the file at `path` with `text`; 0 or the error that
// stopped it, and then the old content stays. A crash part-way leaves the old
// content or the new. A link to a plain file is written through and stays a
// link; the file keeps its mode, and its owner and group where the writer may
// set them. Other copies replacing the same file at once never lose a save.
int ReplaceFile(const std::string& path, std::string_view text);

}  // namespace qm

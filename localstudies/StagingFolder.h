#pragma once
// The folder where objects are written before they are filed. Several programs may share a
// store, so a file there may be one that another program is writing right now: every writer
// holds an exclusive lock on its file until the file is filed or dropped, and only files that
// nobody holds are leftovers of a crash.
#include <filesystem>
#include <string>

namespace LocalStudies::StagingFolder {

// Creates a new object file in `folder` (0600, under a fresh object-file name, `name` set to it)
// and returns its descriptor, open for writing and holding the file's lock; -1 with errno on
// failure. The lock lasts as long as the descriptor stays open.
[[nodiscard]] int CreateLockedFile(const std::filesystem::path& folder, std::string& name);

// Removes the object files of `folder` that no writer holds; other files stay.
void RemoveLeftovers(const std::filesystem::path& folder);

}  // namespace LocalStudies::StagingFolder

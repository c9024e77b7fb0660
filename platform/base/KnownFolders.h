#pragma once
// The folders where the program keeps its own files: per-user data (logs, crash reports,
// dictionaries, presets) and a private temporary folder. Every level this code creates is
// made for the user alone (0700); nothing is made world-writable.
#include <filesystem>
#include <string_view>
#include <system_error>

namespace platform {

// $XDG_DATA_HOME, or ~/.local/share when it is unset or not absolute. Not created.
std::filesystem::path UserDataRoot();

// UserDataRoot()/relative, created with every missing level 0700. `relative` uses '/' or '\'
// between levels and must not climb out of the root ("..") or be absolute.
// Returns an empty path and sets `error` when the folder cannot be made.
std::filesystem::path EnsureUserDataFolder(std::string_view relative, std::error_code& error);

// A folder of this user below $TMPDIR (or /tmp), 0700, owned by the user; made on first use.
// A name that exists but is not a private directory of this user is refused, never reused.
std::filesystem::path PrivateTempFolder(std::error_code& error);

// Creates `folder` and its missing parents with mode 0700. Existing levels are left as they are.
bool CreatePrivateFolders(const std::filesystem::path& folder, std::error_code& error);

}

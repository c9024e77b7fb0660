#pragma once
// Where a file that a DICOMDIR names lies on its media. A DICOMDIR names its files by a
// Referenced File ID: folder and file names separated by a backslash, relative to the folder
// that holds the DICOMDIR. The ID comes from the media, so it is resolved inside that folder only.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace LocalStudies {

class MediaPath {
public:
    enum class Result {
        Resolved,  // the file exists inside the media folder
        Missing,   // the ID is sound but names no file
        Refused,   // the ID is malformed or leads outside the media folder
    };

    explicit MediaPath(std::filesystem::path mediaFolder) : m_folder(std::move(mediaFolder)) {}

    // Resolves fileID inside the media folder. A name that does not exist as written is matched
    // without regard to ASCII case, as media written on other systems are often mounted with
    // other case; an ambiguous match is missing. Refused: an empty ID or component, "." or "..",
    // a component with "/", a control character or a colon, and any path that leaves the folder
    // through a symbolic link. resolved is the file's canonical path when Resolved; reason tells
    // why otherwise. The folders' listings are kept for the next IDs: the media do not change
    // while they are read.
    [[nodiscard]] Result Resolve(std::string_view fileID, std::filesystem::path& resolved, std::string& reason);

    // The media folder with links resolved, as the IDs are resolved in it; empty before the first ID.
    const std::filesystem::path& CanonicalFolder() const noexcept { return m_canonicalFolder; }

private:
    // The entries of folder by their upper-case names.
    const std::multimap<std::string, std::filesystem::path>& Listing(const std::filesystem::path& folder);

    std::filesystem::path m_folder;
    std::filesystem::path m_canonicalFolder;  // empty until the first ID
    std::map<std::filesystem::path, std::multimap<std::string, std::filesystem::path>> m_listings;
};

}  // namespace LocalStudies

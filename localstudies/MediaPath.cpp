/*
 * Turns a file ID into a canonical path in two passes: the whole ID is split and checked as text
 * before the disk is touched, then its components are followed one at a time, with links resolved
 * and containment checked after each. The canonical folder and the listings are cached in the
 * object without a lock, so one MediaPath must not resolve on several threads at once.
 */
#include "localstudies/MediaPath.h"

#include <vector>

namespace LocalStudies {

namespace {

namespace fs = std::filesystem;

// Strips spaces only, so " IMG1 " becomes "IMG1"; a component of nothing but spaces becomes empty
// and is then refused.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Bytes outside a to z stay as they are, so accented letters in a UTF-8 name have to match
// exactly.
std::string UpperCase(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Why a component cannot name an entry of the media folder; empty when it can.
std::string ComponentFault(std::string_view component)
{
    if (component.empty())
        return "has an empty component";
    if (component == "." || component == "..")
        return "has a \"" + std::string(component) + "\" component";
    for (const char c : component) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/')
            return "has a component with \"/\"";
        if (c == ':')
            return "has a component with \":\"";
        if (byte < 0x20 || byte == 0x7F)
            return "has a component with a control character";
    }
    return {};
}

// Compares element by element, because a plain string prefix would take /media/cd2 for a path
// inside /media/cd. Both paths must be canonical, or a ".." or a link could hide where they lead.
bool IsInside(const fs::path& canonicalFolder, const fs::path& canonicalPath)
{
    auto folderPart = canonicalFolder.begin();
    auto pathPart = canonicalPath.begin();
    for (; folderPart != canonicalFolder.end(); ++folderPart, ++pathPart) {
        // A trailing separator of the folder shows as an empty last element.
        if (folderPart->empty() && std::next(folderPart) == canonicalFolder.end())
            return true;
        if (pathPart == canonicalPath.end() || *pathPart != *folderPart)
            return false;
    }
    return true;
}

}  // namespace

const std::multimap<std::string, fs::path>& MediaPath::Listing(const fs::path& folder)
{
    const auto known = m_listings.find(folder);
    if (known != m_listings.end())
        return known->second;
    // The entry is made before the folder is read, so a folder that cannot be opened is kept with
    // an empty listing. Later insertions into the map do not move it, so the returned reference
    // stays valid.
    std::multimap<std::string, fs::path>& listing = m_listings[folder];
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        listing.emplace(UpperCase(entry.path().filename().string()), entry.path());
    return listing;
}

MediaPath::Result MediaPath::Resolve(std::string_view fileID, fs::path& resolved, std::string& reason)
{
    resolved.clear();
    reason.clear();
    const std::string quoted = "file ID \"" + std::string(fileID) + "\"";
    std::vector<std::string> components;
    std::string_view rest = fileID;
    while (true) {
        // Without a further backslash, substr takes the whole rest and the loop ends after it. An
        // empty ID thus gives one empty component, and "A\" gives "A" and an empty one; both are
        // refused.
        const std::size_t separator = rest.find('\\');
        const std::string_view component = Trimmed(rest.substr(0, separator));
        if (const std::string fault = ComponentFault(component); !fault.empty()) {
            reason = quoted + " " + fault; // NOLINT(performance-inefficient-string-concatenation): refusals only
            return Result::Refused;
        }
        components.emplace_back(component);
        if (separator == std::string_view::npos)
            break;
        rest.remove_prefix(separator + 1);
    }

    std::error_code error;
    if (m_canonicalFolder.empty()) {
        m_canonicalFolder = fs::canonical(m_folder, error);
        if (error) {
            // Left empty on failure, so the next ID tries the folder again.
            m_canonicalFolder.clear();
            reason = "media folder " + m_folder.string() + ": " + error.message();
            return Result::Missing;
        }
    }
    const fs::path& folder = m_canonicalFolder;
    fs::path current = folder;
    for (std::size_t i = 0; i < components.size(); ++i) {
        fs::path candidate = current / components[i];
        // symlink_status looks at the link itself, so a dangling link counts as existing and fails
        // at canonical below instead of starting a search by case.
        if (!fs::exists(fs::symlink_status(candidate, error))) {
            // Look for the one entry whose name differs only in case.
            const auto& listing = Listing(current);
            // If "image1" is asked for and the folder holds "IMAGE1" and "Image1", both share one
            // key, the distance is 2 and the ID is Missing. An entry named exactly "image1" would
            // have been taken without this search.
            const auto [first, last] = listing.equal_range(UpperCase(components[i]));
            const auto matches = std::distance(first, last);
            if (matches != 1) {
                reason = quoted + (matches == 0 ? " names no file" : " names several files that differ only in case");
                return Result::Missing;
            }
            candidate = first->second;
        }
        const fs::path next = fs::canonical(candidate, error);
        if (error) {
            // A link that leads nowhere.
            reason = quoted + " names no file (" + error.message() + ")";
            return Result::Missing;
        }
        // A link that stays inside the folder is accepted, and the next component is looked up
        // below its target.
        if (!IsInside(folder, next)) {
            reason = quoted + " leads outside the media folder through a link";
            return Result::Refused;
        }
        current = next;
    }
    if (!fs::is_regular_file(current, error)) {
        reason = quoted + " names no file";
        return Result::Missing;
    }
    resolved = current;
    return Result::Resolved;
}

}  // namespace LocalStudies

/*
 * Finds the scheme of a URL and makes references absolute against a base. ResolveUrl uses
 * UrlScheme to let through what needs no base. It then cuts the base into its root (scheme and
 * host) and its folder, joins the reference on and has NormalisePath fold the dots, leaving the
 * query or fragment alone. The functions work on their arguments only and share no state.
 */
#include "platform/html/PageUrl.h"

#include <vector>

namespace platform::html {

namespace {

// Only a letter may come first, so "1a:" has no scheme while "a1:" has one.
bool IsSchemeCharacter(char c, bool first)
{
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return letter || (!first && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
}

// Drops "." parts and folds ".." parts into their parents; a ".." at the top stays at the top.
std::string NormalisePath(std::string_view path)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The end itself counts as a start, so a path ending in "/" yields a last empty part and keeps
    // its slash: "/a/" splits into "", "a", "" and joins to "/a/" again.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part == "..") {
            // The empty part before a leading "/" is the root, which stays.
            if (!parts.empty() && !(parts.size() == 1 && parts.front().empty()))
                parts.pop_back();
        } else if (part != ".") {
            parts.push_back(part);
        }
        if (end == path.size())
            break;
        start = end + 1;
    }
    // A trailing "." or ".." names the folder itself.
    if (path.ends_with("/.") || path.ends_with("/..") || path == "." || path == "..")
        parts.emplace_back();
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += '/';
        out += parts[i];
    }
    return out;
}

}

std::string_view UrlScheme(std::string_view url)
{
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return {};
    for (std::size_t i = 0; i < colon; ++i) {
        if (!IsSchemeCharacter(url[i], i == 0))
            return {};
    }
    // A view into the caller's text, valid only as long as that is.
    return url.substr(0, colon);
}

std::string ResolveUrl(std::string_view base, std::string_view reference)
{
    if (!UrlScheme(reference).empty() || base.empty())
        return std::string(reference);
    const std::size_t authority = base.find("://");
    if (UrlScheme(base).empty() || authority == std::string_view::npos)
        return std::string(reference); // an opaque base resolves nothing
    const std::size_t pathStart = std::min(base.find('/', authority + 3), base.size());
    const std::string_view root = base.substr(0, pathStart);
    std::string_view basePath = base.substr(pathStart);
    // The base's query goes first, or a slash in it would be taken for a folder.
    basePath = basePath.substr(0, std::min(basePath.find_first_of("?#"), basePath.size()));
    if (reference.empty())
        return std::string(base);
    std::string path;
    if (reference.front() == '/') {
        path = reference;
    } else {
        const std::size_t slash = basePath.rfind('/');
        path = std::string(slash == std::string_view::npos ? std::string_view("/") : basePath.substr(0, slash + 1));
        path += reference;
    }
    const std::size_t query = std::min(path.find_first_of("?#"), path.size());
    return std::string(root) + NormalisePath(path.substr(0, query)) + path.substr(query);
}

}

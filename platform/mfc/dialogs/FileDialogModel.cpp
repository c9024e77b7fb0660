/*
 * Turns what a file dialog is given as text into lists and paths, without touching a window. The
 * caller's filter string becomes file types, whose patterns then select the files listed for a
 * folder and can supply the extension for a typed name. A typed name passes through a chain of
 * checks that stops at the first refusal, so a result carries a path, a message or the pattern
 * mark. File system errors are taken as error codes and read as "not there" or as the end of a
 * listing.
 */
#include "platform/mfc/dialogs/FileDialogModel.h"

#include "platform/base/Utf8.h"
#include "platform/mfc/dialogs/CommonDialogTexts.h"

#include <algorithm>
#include <cwctype>
#include <system_error>

namespace platform {

namespace {

// Splits at ";", trims spaces and drops empty pieces: " *.jpg; *.png ;" gives "*.jpg" and "*.png".
std::vector<std::wstring> SplitPatterns(std::wstring_view text)
{
    std::vector<std::wstring> patterns;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(L';', start), text.size());
        std::wstring_view pattern = text.substr(start, end - start);
        while (!pattern.empty() && pattern.front() == L' ')
            pattern.remove_prefix(1);
        while (!pattern.empty() && pattern.back() == L' ')
            pattern.remove_suffix(1);
        if (!pattern.empty())
            patterns.emplace_back(pattern);
        // When no ";" is left, end is the text's size, so this steps past it and ends the loop.
        start = end + 1;
    }
    return patterns;
}

bool WildcardMatch(std::wstring_view pattern, std::wstring_view name)
{
    // Iterative match with one backtrack point for the last "*".
    std::size_t p = 0, n = 0, starP = std::wstring_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == L'?' || std::towlower(pattern[p]) == std::towlower(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == L'*') {
            // The star first stands for nothing; its place and the current name position are kept
            // for a retry.
            starP = p++;
            starN = n;
        } else if (starP != std::wstring_view::npos) {
            // On a mismatch the last star takes in one more character and matching resumes after
            // it. With "*ab" and "aab", the star first covers nothing, fails at the second "a",
            // then covers the first "a" and matches.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up, so what is left of the pattern may only be stars, which can match
    // nothing.
    while (p < pattern.size() && pattern[p] == L'*')
        ++p;
    return p == pattern.size();
}

bool HasWildcard(std::wstring_view text)
{
    return text.find_first_of(L"*?") != std::wstring_view::npos;
}

}

std::vector<FileTypeEntry> ParseFileDialogFilter(std::wstring_view filter)
{
    std::vector<std::wstring_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = filter.find(L'|', start);
        if (bar == std::wstring_view::npos)
            break;   // text after the last "|" is not a complete part
        parts.push_back(filter.substr(start, bar - start));
        start = bar + 1;
    }
    std::vector<FileTypeEntry> types;
    // Parts are taken in twos: "Images|*.png;*.jpg|All|*.*||" splits into five parts, giving two
    // types, and the empty fifth has no partner and is left out.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty() && parts[i + 1].empty())
            break;   // "||" ends the filter
        std::vector<std::wstring> patterns = SplitPatterns(parts[i + 1]);
        // A pair without patterns is skipped, so a type's position in the result can differ from
        // its pair's position in the filter.
        if (patterns.empty())
            continue;
        types.push_back({std::wstring(parts[i]), std::move(patterns)});
    }
    return types;
}

bool MatchesFileTypePatterns(std::wstring_view name, const std::vector<std::wstring>& patterns)
{
    if (patterns.empty())
        return true;
    return std::any_of(patterns.begin(), patterns.end(), [&](const std::wstring& pattern) {
        // "*.*" means every file, those without a dot too.
        return pattern == L"*.*" || WildcardMatch(pattern, name);
    });
}

std::vector<std::wstring> ListFileDialogFolder(const std::filesystem::path& folder,
                                               const std::vector<std::wstring>& patterns)
{
    std::vector<std::wstring> folders, files;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    // The error-code form of increment does not throw; a failure midway ends the loop and keeps
    // the names gathered so far.
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::wstring name = Utf8ToWide(entries->path().filename().string());
        if (name.empty() || name.front() == L'.')
            continue;
        // Kept apart from the loop's error, so one entry whose kind cannot be read does not end
        // the listing; it is then treated as a file.
        std::error_code kindError;
        if (entries->is_directory(kindError))
            folders.push_back(name + L"/");
        else if (MatchesFileTypePatterns(name, patterns))
            files.push_back(name);
    }
    const auto byName = [](const std::wstring& a, const std::wstring& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](wchar_t x, wchar_t y) {
            return std::towlower(x) < std::towlower(y);
        });
    };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    folders.insert(folders.end(), files.begin(), files.end());
    return folders;
}

std::wstring ExtensionForType(const FileTypeEntry* type, std::wstring_view defaultExtension)
{
    if (type != nullptr && type->patterns.size() == 1) {
        const std::wstring& pattern = type->patterns.front();
        // "*.tar.gz" gives "tar.gz", while "*.*" leaves a wildcard after the dot and falls through
        // to the default extension.
        if (pattern.size() > 2 && pattern.starts_with(L"*.") && !HasWildcard(std::wstring_view(pattern).substr(2)))
            return pattern.substr(2);
    }
    std::wstring_view extension = defaultExtension;
    // The star has to go before the dot: "*.png" becomes ".png", then "png".
    if (extension.starts_with(L"*"))
        extension.remove_prefix(1);
    if (extension.starts_with(L"."))
        extension.remove_prefix(1);
    if (HasWildcard(extension))
        return {};
    return std::wstring(extension);
}

ResolvedFileName ResolveTypedFileName(const std::filesystem::path& folder, std::wstring_view typed,
                                      const FileNameRules& rules)
{
    ResolvedFileName result;
    if (typed.empty()) {
        result.refusal = CommonDialogText(IDS_FILEDLG_NO_NAME);
        return result;
    }
    if (std::any_of(typed.begin(), typed.end(), [](wchar_t c) { return c < 0x20 || c == 0x7F; })) {
        result.refusal = CommonDialogText(IDS_FILEDLG_INVALID_NAME);
        return result;
    }
    if (HasWildcard(typed)) {
        result.isPattern = true;
        return result;
    }
    std::filesystem::path path = std::filesystem::path(WideToUtf8(typed));
    if (path.is_relative())
        path = folder / path;
    // Works on the text alone, so "a/../b.txt" becomes "b.txt" without asking the disk. A name
    // ending in "/" leaves an empty leaf, refused below.
    path = path.lexically_normal();
    // The name is held in UTF-8 here, so the length limits below count bytes, not characters: "é"
    // takes two.
    const std::string leaf = path.filename().string();
    if (leaf.empty() || leaf == "." || leaf == "..") {
        result.refusal = CommonDialogText(IDS_FILEDLG_INVALID_NAME);
        return result;
    }
    // Names beyond the file system's limits are refused, never cut.
    if (leaf.size() > 255 || path.native().size() >= 4096) {
        result.refusal = CommonDialogText(IDS_FILEDLG_NAME_TOO_LONG);
        return result;
    }
    // Added before the disk checks, so they test the final name. With "txt", "report" becomes
    // "report.txt", while "report.v2" already has an extension and stays.
    if (!path.has_extension() && !rules.extension.empty())
        path += "." + WideToUtf8(rules.extension);
    std::error_code error;
    // The error is not read: a folder that cannot be examined counts as missing.
    const bool folderExists = std::filesystem::is_directory(path.parent_path(), error);
    if (rules.pathMustExist && !folderExists) {
        result.refusal = CommonDialogText(IDS_FILEDLG_PATH_MISSING, Utf8ToWide(path.parent_path().string()));
        return result;
    }
    if (std::filesystem::is_directory(path, error)) {
        result.refusal = CommonDialogText(IDS_FILEDLG_IS_FOLDER, Utf8ToWide(path.string()));
        return result;
    }
    if (rules.fileMustExist && !std::filesystem::exists(path, error)) {
        result.refusal = CommonDialogText(IDS_FILEDLG_FILE_MISSING, Utf8ToWide(path.filename().string()));
        return result;
    }
    result.path = std::move(path);
    return result;
}

}

#pragma once
// What a file dialog does apart from its window: the type list read from the caller's filter,
// the listing of a folder for a type, and the typed name made into the path the dialog answers,
// with the checks its flags ask for.
#include "platform/window/CommonDialogAnswer.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Reads a filter of "description|patterns|" pairs (patterns split at ";"). Only complete pairs
// with at least one pattern count; whatever follows the last complete pair is dropped.
std::vector<FileTypeEntry> ParseFileDialogFilter(std::wstring_view filter);

// Whether `name` matches one of `patterns` ("*" and "?" wildcards, letters of either case). No
// patterns match everything.
bool MatchesFileTypePatterns(std::wstring_view name, const std::vector<std::wstring>& patterns);

// The names shown for `folder`: sub-folders (each with a trailing "/") sorted, then the files
// matching `patterns` sorted; names starting with "." are left out. An unreadable folder lists
// nothing.
std::vector<std::wstring> ListFileDialogFolder(const std::filesystem::path& folder,
                                               const std::vector<std::wstring>& patterns);

// The extension a name typed without one receives: the chosen type's only pattern's extension
// when it has exactly one plain "*.ext" pattern, else the default extension (without its dot;
// "*.png" counts as "png"). Empty when there is none.
std::wstring ExtensionForType(const FileTypeEntry* type, std::wstring_view defaultExtension);

// A typed name made into a path, or the message that refuses it.
struct ResolvedFileName {
    std::filesystem::path path;
    std::wstring refusal;   // empty when accepted
    bool isPattern = false; // the name held a wildcard: the dialog filters with it instead
};

struct FileNameRules {
    bool save = false;
    bool fileMustExist = false;
    bool pathMustExist = false;
    std::wstring extension;   // given to a name typed without one
};

ResolvedFileName ResolveTypedFileName(const std::filesystem::path& folder, std::wstring_view typed,
                                      const FileNameRules& rules);

}

#include "platform/html/TableNesting.h"

#include <cctype>
#include <vector>

namespace platform::html {

namespace {

// Whether the tag name at `at` is "table" (any case), ended by a space, a slash or '>'.
bool IsTableNameAt(std::string_view markup, std::size_t at)
{
    constexpr std::string_view kName = "table";
    if (markup.size() - at < kName.size() + 1)
        return false;
    for (std::size_t i = 0; i < kName.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(markup[at + i])) != kName[i])
            return false;
    }
    const char next = markup[at + kName.size()];
    return next == '>' || next == '/' || std::isspace(static_cast<unsigned char>(next));
}

}

std::string FlattenDeepTables(std::string_view markup)
{
    std::string out;
    out.reserve(markup.size());
    // For each open table, whether it was kept as a table.
    std::vector<bool> open;
    int kept = 0;
    std::size_t from = 0;
    for (std::size_t at = markup.find('<'); at != std::string_view::npos; at = markup.find('<', at + 1)) {
        if (markup.substr(at, 4) == "<!--") {
            const std::size_t end = markup.find("-->", at + 4);
            if (end == std::string_view::npos)
                break;
            at = end + 2;
            continue;
        }
        const bool closing = at + 1 < markup.size() && markup[at + 1] == '/';
        const std::size_t nameAt = at + (closing ? 2 : 1);
        if (!IsTableNameAt(markup, nameAt))
            continue;
        bool asTable = true;
        if (!closing) {
            asTable = kept < kMaxTableNesting;
            open.push_back(asTable);
            if (asTable)
                ++kept;
        } else if (!open.empty()) {
            asTable = open.back();
            open.pop_back();
            if (asTable)
                --kept;
        }
        if (asTable)
            continue;
        out.append(markup.substr(from, nameAt - from));
        out.append("div  ");   // as long as "table", so that nothing else moves
        from = nameAt + 5;
    }
    out.append(markup.substr(from));
    return out;
}

}

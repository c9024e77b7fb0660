#include "platform/base/ProcReport.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace platform {

std::optional<std::string> ReadProcReport(const char* path)
{
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr)
        return std::nullopt;
    // The kernel hands the report over in pieces of any size: read until the end.
    std::string text;
    char chunk[1024];
    std::size_t read = 0;
    while ((read = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        text.append(chunk, read);
    // A report cut short by a failed read could end inside a number.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return std::nullopt;
    return text;
}

std::optional<std::uint64_t> ProcReportBytes(std::string_view report, std::string_view key)
{
    for (std::size_t start = 0; start < report.size();) {
        const std::size_t newline = report.find('\n', start);
        const std::string_view line =
            report.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
        if (line.substr(0, key.size()) == key) {
            // The number belongs to this line: a line without one must not take the next line's.
            std::string_view value = line.substr(key.size());
            value.remove_prefix(std::min(value.find_first_not_of(" \t"), value.size()));
            std::uint64_t kibibytes = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), kibibytes);
            if (error != std::errc{} || end == value.data())
                return std::nullopt;
            return kibibytes * 1024;
        }
        if (newline == std::string_view::npos)
            break;
        start = newline + 1;
    }
    return std::nullopt;
}

}

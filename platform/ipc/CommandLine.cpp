#include "platform/ipc/CommandLine.h"

namespace platform {
namespace {

bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

}

std::vector<std::wstring> SplitCommandLine(const std::wstring& commandLine)
{
    std::vector<std::wstring> arguments;
    std::size_t at = 0;
    const std::size_t end = commandLine.size();
    while (at < end && IsBlank(commandLine[at]))
        ++at;
    if (at == end)
        return arguments;

    // The program: quotes only group, and backslashes are never escapes in it.
    std::wstring program;
    bool quoted = false;
    for (; at < end; ++at) {
        const wchar_t c = commandLine[at];
        if (c == L'"')
            quoted = !quoted;
        else if (!quoted && IsBlank(c))
            break;
        else
            program += c;
    }
    arguments.push_back(std::move(program));

    for (;;) {
        while (at < end && IsBlank(commandLine[at]))
            ++at;
        if (at == end)
            break;
        std::wstring argument;
        quoted = false;
        while (at < end && (quoted || !IsBlank(commandLine[at]))) {
            const wchar_t c = commandLine[at];
            if (c == L'\\') {
                std::size_t backslashes = 0;
                while (at < end && commandLine[at] == L'\\') {
                    ++backslashes;
                    ++at;
                }
                if (at < end && commandLine[at] == L'"') {
                    argument.append(backslashes / 2, L'\\');
                    if (backslashes % 2 == 1) {
                        argument += L'"';
                        ++at;
                    }
                } else {
                    argument.append(backslashes, L'\\');
                }
                continue;
            }
            if (c == L'"')
                quoted = !quoted;
            else
                argument += c;
            ++at;
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

}

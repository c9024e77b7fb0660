/*
 * Splits a command line into a program and its arguments. Both public overloads end in one flat
 * list of LineUnits, which SplitUnits walks once from left to right. Tagging every character with
 * its origin lets a verbatim value pass through the quoting rules as plain data.
 */
#include "platform/ipc/CommandLine.h"

namespace platform {
namespace {

// One character of the line, and whether it came from a verbatim value. An empty verbatim
// value leaves a mark without a character, so that its argument still exists.
struct LineUnit {
    wchar_t c = 0;
    bool verbatim = false;
    bool mark = false;
};

// False for a verbatim character whatever its value, so a quote, blank or backslash from a value
// has no syntactic effect.
bool IsLiteral(const LineUnit& unit, wchar_t c)
{
    return !unit.verbatim && unit.c == c;
}

bool IsLiteralBlank(const LineUnit& unit)
{
    return IsLiteral(unit, L' ') || IsLiteral(unit, L'\t');
}

void AppendVerbatim(const LineUnit& unit, std::wstring& argument)
{
    if (!unit.mark)
        argument += unit.c;
}

std::vector<std::wstring> SplitUnits(const std::vector<LineUnit>& line)
{
    std::vector<std::wstring> arguments;
    std::size_t at = 0;
    const std::size_t end = line.size();
    while (at < end && IsLiteralBlank(line[at]))
        ++at;
    // A line that is empty or all blanks gives an empty list, without even a program.
    if (at == end)
        return arguments;

    // The program: quotes only group, and backslashes are never escapes in it.
    std::wstring program;
    bool quoted = false;
    for (; at < end; ++at) {
        const LineUnit& unit = line[at];
        if (unit.verbatim)
            AppendVerbatim(unit, program);
        else if (unit.c == L'"')
            quoted = !quoted;
        else if (!quoted && IsLiteralBlank(unit))
            break;
        else
            program += unit.c;
    }
    arguments.push_back(std::move(program));

    for (;;) {
        while (at < end && IsLiteralBlank(line[at]))
            ++at;
        if (at == end)
            break;
        // Created once a non-blank unit is found, so a bare pair of quotes still yields an empty
        // argument.
        std::wstring argument;
        quoted = false;
        while (at < end && (quoted || !IsLiteralBlank(line[at]))) {
            const LineUnit& unit = line[at];
            if (unit.verbatim) {
                AppendVerbatim(unit, argument);
                ++at;
                continue;
            }
            if (unit.c == L'\\') {
                std::size_t backslashes = 0;
                while (at < end && IsLiteral(line[at], L'\\')) {
                    ++backslashes;
                    ++at;
                }
                // Three backslashes and a quote give one backslash and a literal quote. Two give
                // one backslash and leave the quote unread, so that the next pass toggles quoting.
                // A verbatim quote does not halve the run.
                if (at < end && IsLiteral(line[at], L'"')) {
                    argument.append(backslashes / 2, L'\\');
                    if (backslashes % 2 == 1) {
                        argument += L'"';
                        ++at;
                    }
                } else {
                    argument.append(backslashes, L'\\');
                }
                // The run is already consumed; advancing again would skip a character.
                continue;
            }
            if (unit.c == L'"')
                quoted = !quoted;
            else
                argument += unit.c;
            ++at;
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

}

std::vector<std::wstring> SplitCommandLine(const std::wstring& commandLine)
{
    return SplitCommandLine(std::vector<CommandLinePiece>{{commandLine, false}});
}

std::vector<std::wstring> SplitCommandLine(const std::vector<CommandLinePiece>& pieces)
{
    std::vector<LineUnit> line;
    for (const CommandLinePiece& piece : pieces) {
        // The loop below adds nothing for an empty text, so this mark alone keeps the argument in
        // existence.
        if (piece.verbatim && piece.text.empty())
            line.push_back({0, true, true});
        for (const wchar_t c : piece.text)
            line.push_back({c, piece.verbatim, false});
    }
    return SplitUnits(line);
}

}

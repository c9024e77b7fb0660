#include "app/tools/ExternalToolCommand.h"

std::wstring QuoteCommandArgument(const std::wstring& value)
{
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : value) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        if (c == L'"')
            quoted.append(backslashes * 2 + 1, L'\\');
        else
            quoted.append(backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    quoted += L'"';
    return quoted;
}

std::vector<std::wstring> CutExternalToolCommand(const std::wstring& command)
{
    std::vector<std::wstring> parts;
    std::wstring part;
    for (std::size_t at = 0; at < command.size(); ++at) {
        if (command[at] != L'%') {
            part += command[at];
            continue;
        }
        if (at + 1 < command.size() && command[at + 1] == L'%') {
            part += L'%';
            ++at;
            continue;
        }
        if (!part.empty())
            parts.push_back(std::move(part));
        part.clear();
    }
    if (!part.empty())
        parts.push_back(std::move(part));
    return parts;
}

std::wstring ComposeExternalToolCommandLine(const std::vector<ExternalToolCommandPiece>& pieces, bool quoteParams)
{
    std::wstring line;
    for (const ExternalToolCommandPiece& piece : pieces)
        line += piece.verbatim && quoteParams ? QuoteCommandArgument(piece.text) : piece.text;
    return line;
}

std::vector<std::wstring> ComposeExternalToolArguments(const std::vector<ExternalToolCommandPiece>& pieces, bool quoteParams)
{
    if (quoteParams)
        return platform::SplitCommandLine(pieces);
    // Unquoted, an empty value leaves nothing in the line, and so no argument.
    std::vector<ExternalToolCommandPiece> present;
    for (const ExternalToolCommandPiece& piece : pieces) {
        if (!piece.verbatim || !piece.text.empty())
            present.push_back(piece);
    }
    return platform::SplitCommandLine(present);
}
